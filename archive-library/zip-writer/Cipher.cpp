/*
 * Makes the two ZIP ciphers behind one interface, and the extra field that goes with AES. A cipher
 * object holds the state of a single entry: call header once, then encrypt for each piece in
 * order, then trailer, because what each call yields depends on the bytes before it.
 */
#include "archive-library/zip-writer/Cipher.h"

#include "archive-library/engine/formats/ZipCiphers.h"

#include <system_error>

#include <unistd.h>

namespace zipwriter {

namespace {

std::string randomHeaderBytes(size_t count)
{
    std::string bytes(count, '\0');
    // getentropy gives at most 256 bytes in a call, which bounds count.
    if (getentropy(bytes.data(), count) != 0)
        throw std::system_error(errno, std::generic_category(), "no random bytes");
    return bytes;
}

class TraditionalCipher final : public Cipher
{
public:
    TraditionalCipher(std::string_view password, uint8_t checkByte) : m_cipher(password), m_checkByte(checkByte) {}

    std::string header() override
    {
        // The check byte comes last, and the header passes through the same cipher as the data, so
        // it must be encrypted before the first piece.
        std::string header =
            randomHeaderBytes(engine::TraditionalZipCipher::headerSize - 1) + static_cast<char>(m_checkByte);
        encrypt(header);
        return header;
    }

    void encrypt(std::string &piece) override { m_cipher.encrypt(piece); }
    std::string trailer() override { return {}; }

private:
    engine::TraditionalZipCipher m_cipher;
    uint8_t m_checkByte;
};

class AesCipher final : public Cipher
{
public:
    explicit AesCipher(std::string_view password) : m_salt(randomHeaderBytes(saltSize)), m_cipher(password, m_salt) {}

    std::string header() override { return m_salt + m_cipher.verifier(); }
    void encrypt(std::string &piece) override { m_cipher.encrypt(piece); }
    std::string trailer() override { return m_cipher.authenticationCode(); }

private:
    static constexpr size_t saltSize = 16;

    // Must stay declared before m_cipher, whose constructor reads it: members are initialised in
    // the order of declaration.
    std::string m_salt;
    engine::AesZipCipher m_cipher;
};

} // namespace

std::unique_ptr<Cipher> makeTraditionalCipher(std::string_view password, uint8_t checkByte)
{
    return std::make_unique<TraditionalCipher>(password, checkByte);
}

std::unique_ptr<Cipher> makeAesCipher(std::string_view password)
{
    return std::make_unique<AesCipher>(password);
}

std::string aesExtraField(Method method)
{
    constexpr uint16_t id = 0x9901;
    constexpr uint16_t withoutCrc = 2;
    constexpr uint8_t strength256 = 3;
    // The 7 is the length of what follows it: 2 for the version, 2 for the text, 1 for the
    // strength and 2 for the method.
    return Bytes().u16(id).u16(7).u16(withoutCrc).text("AE").u8(strength256).u16(static_cast<uint16_t>(method)).str();
}

} // namespace zipwriter
