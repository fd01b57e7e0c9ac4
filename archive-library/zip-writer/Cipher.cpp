#include "archive-library/zip-writer/Cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <array>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace zipwriter {

namespace {

std::string randomHeaderBytes(size_t count)
{
    std::string bytes(count, '\0');
    if (getentropy(bytes.data(), count) != 0)
        throw std::system_error(errno, std::generic_category(), "no random bytes");
    return bytes;
}

class TraditionalCipher final : public Cipher
{
public:
    TraditionalCipher(std::string_view password, uint8_t checkByte) : m_checkByte(checkByte)
    {
        for (const char byte : password)
            m_keys.update(byte);
    }

    std::string header() override
    {
        std::string header = randomHeaderBytes(11) + static_cast<char>(m_checkByte);
        encrypt(header);
        return header;
    }

    void encrypt(std::string &piece) override
    {
        // A local copy stays in registers; members would be reloaded after every byte stored.
        Keys keys = m_keys;
        for (char &byte : piece) {
            const uint8_t plain = byte;
            byte = static_cast<char>(plain ^ keys.streamByte());
            keys.update(plain);
        }
        m_keys = keys;
    }

    std::string trailer() override { return {}; }

private:
    struct Keys
    {
        uint32_t first = 0x12345678;
        uint32_t second = 0x23456789;
        uint32_t third = 0x34567890;
        const z_crc_t *crcTable = get_crc_table();

        uint32_t crcStep(uint32_t crc, uint8_t byte) const { return crcTable[(crc ^ byte) & 0xff] ^ (crc >> 8); }

        void update(uint8_t plain)
        {
            first = crcStep(first, plain);
            second = (second + (first & 0xff)) * 134775813 + 1;
            third = crcStep(third, second >> 24);
        }

        uint8_t streamByte() const
        {
            const uint32_t low = (third & 0xffff) | 2;
            return (low * (low ^ 1)) >> 8;
        }
    };

    Keys m_keys;
    uint8_t m_checkByte;
};

void require(bool succeeded)
{
    if (!succeeded)
        throw std::runtime_error("AES encryption failed");
}

class AesCipher final : public Cipher
{
public:
    explicit AesCipher(std::string_view password) : m_header(randomHeaderBytes(saltSize))
    {
        // The key of the cipher, the key of the authentication code, and two bytes to recognise the password by.
        std::array<unsigned char, 2 * keySize + 2> keys{};
        require(PKCS5_PBKDF2_HMAC_SHA1(password.data(), password.size(),
                                       reinterpret_cast<const unsigned char *>(m_header.data()), saltSize, iterations,
                                       keys.size(), keys.data()));
        m_header.append(keys.end() - 2, keys.end());

        const std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> hmac(EVP_MAC_fetch(nullptr, "HMAC", nullptr),
                                                                     EVP_MAC_free);
        m_mac.reset(hmac ? EVP_MAC_CTX_new(hmac.get()) : nullptr);
        std::string digest = "SHA1";
        const std::array parameters{OSSL_PARAM_construct_utf8_string("digest", digest.data(), 0),
                                    OSSL_PARAM_construct_end()};
        require(m_mac && EVP_MAC_init(m_mac.get(), &keys[keySize], keySize, parameters.data()));
        require(m_aes && EVP_EncryptInit_ex(m_aes.get(), EVP_aes_256_ecb(), nullptr, keys.data(), nullptr));
        OPENSSL_cleanse(keys.data(), keys.size());
    }

    std::string header() override { return m_header; }

    void encrypt(std::string &piece) override
    {
        for (char &byte : piece) {
            if (m_used == m_stream.size())
                refillStream();
            byte = static_cast<char>(byte ^ m_stream[m_used++]);
        }
        require(EVP_MAC_update(m_mac.get(), reinterpret_cast<const unsigned char *>(piece.data()), piece.size()));
    }

    std::string trailer() override
    {
        std::array<unsigned char, EVP_MAX_MD_SIZE> code{};
        size_t size = 0;
        require(EVP_MAC_final(m_mac.get(), code.data(), &size, code.size()));
        return {code.begin(), code.begin() + codeSize};
    }

private:
    static constexpr size_t saltSize = 16;
    static constexpr size_t keySize = 32;
    static constexpr size_t blockSize = 16;
    static constexpr size_t codeSize = 10;
    static constexpr int iterations = 1000;

    /// Zip counts its blocks in little-endian order, so OpenSSL's own counter mode does not serve.
    void refillStream()
    {
        m_stream.fill(0);
        for (size_t block = 0; block < m_stream.size(); block += blockSize) {
            ++m_counter;
            for (size_t i = 0; i < sizeof m_counter; ++i)
                m_stream[block + i] = m_counter >> (8 * i);
        }
        int size = 0;
        require(EVP_EncryptUpdate(m_aes.get(), m_stream.data(), &size, m_stream.data(), m_stream.size()));
        m_used = 0;
    }

    std::string m_header;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> m_aes{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> m_mac{nullptr, EVP_MAC_CTX_free};
    std::array<unsigned char, 256 * blockSize> m_stream{};
    size_t m_used = m_stream.size();
    uint64_t m_counter = 0;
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
    return Bytes().u16(id).u16(7).u16(withoutCrc).text("AE").u8(strength256).u16(static_cast<uint16_t>(method)).str();
}

} // namespace zipwriter
