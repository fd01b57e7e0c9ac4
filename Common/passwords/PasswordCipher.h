#pragma once

#include <QHash>
#include <QStringList>

#include <optional>

class Keyring;

/// Protects passwords with AES-256-GCM under a key that lives in the keyring, and is fetched when first needed.
///
/// A protected value starts with the id of its key, and a new key gets a new id. So a key that merely seems to be
/// missing is never overwritten, and its passwords come back when it does.
class PasswordCipher
{
public:
    explicit PasswordCipher(Keyring &keyring);

    /// Names a stored value, so that its key is used again rather than a new one made. Asks the keyring nothing.
    void reuseKeyOf(const QByteArray &protectedValue);

    /// Nothing when the keyring is unavailable.
    std::optional<QByteArray> protect(const QString &password);

    /// Nothing when the key is out of reach or the value is damaged.
    std::optional<QString> reveal(const QByteArray &protectedValue);

private:
    QByteArray key(const QByteArray &id);
    std::optional<QByteArray> currentKeyId();

    Keyring &m_keyring;
    QList<QByteArray> m_keyIds;
    QHash<QByteArray, QByteArray> m_keys; ///< Empty for a key that the keyring did not give.
};
