/*
 * Turns passwords into self-contained encrypted values and back. `protect` takes a usable key from
 * `currentKeyId`, lays out the value and lets `crypt` encrypt it in place; `reveal` reads the
 * key's id from the value and reverses this. Both get key bytes through `key`, which caches what
 * the keyring answered.
 */
#include "Common/passwords/PasswordCipher.h"

#include "platform/Keyring.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

// A protected value is the key's id, the nonce, the tag and the encrypted UTF-8 text.
constexpr int idSize = 8;
constexpr int nonceSize = 12;
constexpr int tagSize = 16;
// 8 + 12 + 16 = 36 bytes, so a password of five ASCII letters becomes a value of 41.
constexpr int headerSize = idSize + nonceSize + tagSize;
constexpr int keySize = 32;

// The numbers are those that `EVP_CipherInit_ex` expects for its direction.
enum Direction { Decrypt = 0, Encrypt = 1 };

uchar *bytesOf(QByteArray &array)
{
    return reinterpret_cast<uchar *>(array.data());
}

std::optional<QByteArray> secureRandom(int size)
{
    QByteArray bytes(size, '\0');
    return RAND_bytes(bytesOf(bytes), size) == 1 ? std::optional(bytes) : std::nullopt;
}

/// Converts the text of a value in place, and writes or checks its tag.
bool crypt(Direction direction, QByteArray key, QByteArray &value)
{
    uchar *nonce = bytesOf(value) + idSize;
    uchar *tag = nonce + nonceSize;
    uchar *text = tag + tagSize;
    int written = 0;

    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX *)> owner(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX *context = owner.get();
    // The chain stops at the first failure. When decrypting, the tag must be set before the final
    // call, which checks it; when encrypting, it exists only after that call.
    return context && EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, bytesOf(key), nonce, direction) == 1 &&
           EVP_CipherUpdate(context, text, &written, text, int(value.size() - headerSize)) == 1 &&
           (direction == Encrypt || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, tagSize, tag) == 1) &&
           EVP_CipherFinal_ex(context, text + written, &written) == 1 &&
           (direction == Decrypt || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, tagSize, tag) == 1);
}

QString keyringName(const QByteArray &id)
{
    return "Saved passwords key " + id.toHex();
}

} // namespace

PasswordCipher::PasswordCipher(Keyring &keyring) : m_keyring(keyring) {}

void PasswordCipher::reuseKeyOf(const QByteArray &protectedValue)
{
    // Values too short to hold an id are ignored. Earlier ids are preferred when a key is chosen.
    if (const QByteArray id = protectedValue.left(idSize); id.size() == idSize && !m_keyIds.contains(id))
        m_keyIds << id;
}

std::optional<QByteArray> PasswordCipher::protect(const QString &password)
{
    const auto id = currentKeyId();
    const auto nonce = secureRandom(nonceSize);
    if (!id || !nonce)
        return {};
    // The zero bytes only reserve the tag's place; `crypt` fills it in.
    QByteArray value = *id + *nonce + QByteArray(tagSize, '\0') + password.toUtf8();
    return crypt(Encrypt, key(*id), value) ? std::optional(value) : std::nullopt;
}

std::optional<QString> PasswordCipher::reveal(const QByteArray &protectedValue)
{
    // Without this check, a short value would give `crypt` a negative text length.
    if (protectedValue.size() < headerSize)
        return {};
    QByteArray value = protectedValue;
    const QByteArray itsKey = key(value.left(idSize));
    if (itsKey.isEmpty() || !crypt(Decrypt, itsKey, value))
        return {};
    return QString::fromUtf8(value.mid(headerSize));
}

QByteArray PasswordCipher::key(const QByteArray &id)
{
    // A miss is cached as well, so the keyring is read at most once for an id. A stored key of the
    // wrong length counts as a miss.
    if (!m_keys.contains(id)) {
        const QByteArray stored = QByteArray::fromHex(m_keyring.read(keyringName(id)).value_or("").toLatin1());
        m_keys[id] = stored.size() == keySize ? stored : QByteArray();
    }
    return m_keys[id];
}

std::optional<QByteArray> PasswordCipher::currentKeyId()
{
    for (const QByteArray &id : std::as_const(m_keyIds)) {
        if (!key(id).isEmpty())
            return id;
    }
    auto id = secureRandom(idSize);
    const auto newKey = secureRandom(keySize);
    // The key must be in the keyring before it encrypts anything; otherwise its values would be
    // unreadable in the next run.
    if (!id || !newKey || !m_keyring.write(keyringName(*id), newKey->toHex()))
        return {};
    m_keyIds << *id;
    m_keys[*id] = *newKey;
    return id;
}
