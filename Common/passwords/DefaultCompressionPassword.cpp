#include "Common/passwords/DefaultCompressionPassword.h"

#include "Common/settings/QNDefaults.h"
#include "platform/Keyring.h"

#include <mutex>

namespace {

constexpr auto itemName = "Default compression password";

std::mutex mutex;

/// What this run has read or written last. It stands in once the keyring is unavailable.
std::optional<QString> lastKnown;

QString currentPassword()
{
    Keyring &keyring = Keyring::shared();
    if (const auto stored = keyring.read(itemName))
        return *(lastKnown = stored);
    if (keyring.isUnavailable() && lastKnown)
        return *lastKnown;

    const auto legacy = QNDefaults::stored(Settings::legacyCompressionPassword);
    if (legacy && keyring.write(itemName, *legacy))
        QNDefaults::remove(Settings::legacyCompressionPassword);
    return legacy.value_or(QString());
}

} // namespace

QString DefaultCompressionPassword::read()
{
    const std::lock_guard lock(mutex);
    return currentPassword();
}

void DefaultCompressionPassword::write(const QString &password)
{
    const std::lock_guard lock(mutex);
    // Storing "no password" once more is not worth an unlock prompt.
    if (password == currentPassword())
        return;
    if (!Keyring::shared().write(itemName, password))
        qWarning("The default compression password lasts for this run only");
    lastKnown = password;
}

void DefaultCompressionPassword::forget()
{
    const std::lock_guard lock(mutex);
    lastKnown.reset();
}
