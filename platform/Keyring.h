#pragma once

#include <QString>

#include <atomic>
#include <optional>

namespace QKeychain {
class Job;
}

/// The application's items in the user's keyring. A call blocks until the keyring has answered, which can take an
/// unlock prompt. It needs no event loop, so any thread may call, whatever the main thread is doing.
///
/// After the first failure or refusal the keyring is left alone, so that the user is not prompted again.
class Keyring
{
public:
    static Keyring &shared();

    /// Nothing when there is no such item, or when the keyring is unavailable.
    std::optional<QString> read(const QString &name);
    [[nodiscard]] bool write(const QString &name, const QString &secret);

    /// Whether a call has found the keyring missing or locked. Asks nothing itself.
    bool isUnavailable() const { return m_isUnavailable; }

private:
    friend void forgetKeyring();
    bool run(QKeychain::Job &job, const QString &name);

    std::atomic<bool> m_isUnavailable = false;
};

/// Forgets the shared keyring's failure and the client's session with the service, whose keyring may have gone, so
/// that each test starts afresh.
void forgetKeyring();
