/*
 * Implements both zip ciphers as stateful streams that change buffers in place, so an entry may
 * come in chunks of any length, provided they come in order. The traditional cipher advances three
 * keys with each plain byte. The AES cipher derives its keys from password and salt, XORs the data
 * with encrypted counter blocks and authenticates the encrypted bytes. A failing OpenSSL call
 * surfaces as a `std::runtime_error`.
 */
#include "archive-library/engine/formats/ZipCiphers.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// OpenSSL's clean-up at exit would race with a job's thread that is still ending. Only its first call can turn it off.
[[maybe_unused]] const int withoutCleanUpAtExit = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);

// The CRC-32 table, built at compile time by shifting each byte out bit by bit. Byte 128 shows the
// pattern: seven shifts bring it to 1, and the eighth drops that bit and leaves 0xedb88320.
constexpr auto crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        table[byte] = byte;
        for (int bit = 0; bit < 8; ++bit)
            table[byte] = (table[byte] >> 1) ^ (table[byte] & 1 ? 0xedb88320 : 0);
    }
    return table;
}();

// The bare step, without the inversion before and after that a CRC-32 checksum has; the cipher's
// keys need it so.
std::uint32_t crcStep(std::uint32_t crc, std::uint8_t byte)
{
    return crcTable[(crc ^ byte) & 0xff] ^ (crc >> 8);
}

void require(bool succeeded)
{
    if (!succeeded)
        throw std::runtime_error("AES is not available");
}

const unsigned char *unsignedBytes(const char *bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes);
}

// ECB, because `refillStream` builds the counter blocks itself and wants each one encrypted on its
// own.
const EVP_CIPHER *aesWithKeyOf(size_t size)
{
    require(size == 16 || size == 24 || size == 32);
    if (size == 32)
        return EVP_aes_256_ecb();
    return size == 24 ? EVP_aes_192_ecb() : EVP_aes_128_ecb();
}

} // namespace

void TraditionalZipCipher::Keys::update(std::uint8_t plain)
{
    // The order matters: the second key takes in the new first one, and the third takes in the new
    // second one. The arithmetic wraps at 32 bits by design of the cipher.
    first = crcStep(first, plain);
    second = (second + (first & 0xff)) * 134775813 + 1;
    third = crcStep(third, second >> 24);
}

std::uint8_t TraditionalZipCipher::Keys::streamByte() const
{
    // The initial third key, 0x34567890, gives low = 0x7892, and bits 8 to 15 of 0x7892 * 0x7893
    // are 0xab. Both factors stay below 65536, so the product fits 32 bits.
    const std::uint32_t low = (third & 0xffff) | 2;
    return (low * (low ^ 1)) >> 8;
}

TraditionalZipCipher::TraditionalZipCipher(std::string_view password)
{
    for (const char byte : password)
        m_keys.update(byte);
}

void TraditionalZipCipher::encrypt(std::span<char> bytes)
{
    // A local copy stays in registers; members would be reloaded after every byte stored.
    Keys keys = m_keys;
    for (char &byte : bytes) {
        // Kept because the keys advance with the plain byte, which the next line overwrites.
        // Decryption has the plain byte only after its XOR, so it updates from the result.
        const std::uint8_t plain = byte;
        byte = char(plain ^ keys.streamByte());
        keys.update(plain);
    }
    m_keys = keys;
}

void TraditionalZipCipher::decrypt(std::span<char> bytes)
{
    Keys keys = m_keys;
    for (char &byte : bytes) {
        byte = char(byte ^ keys.streamByte());
        keys.update(byte);
    }
    m_keys = keys;
}

// `mac` is created from `hmac`, so it must be declared after it. Failed allocations leave null
// pointers, which the constructor of the cipher checks.
struct AesZipCipher::Contexts
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> aes{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
    std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> hmac{EVP_MAC_fetch(nullptr, "HMAC", nullptr), EVP_MAC_free};
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> mac{hmac ? EVP_MAC_CTX_new(hmac.get()) : nullptr,
                                                                  EVP_MAC_CTX_free};
};

AesZipCipher::AesZipCipher(std::string_view password, std::string_view salt) : m_contexts(std::make_unique<Contexts>())
{
    constexpr int iterations = 1000;
    const size_t keySize = 2 * salt.size();
    // This also bounds the salt: a size other than 8, 12 or 16 throws before anything is written
    // to `keys`.
    const EVP_CIPHER *aes = aesWithKeyOf(keySize);

    // The key of the cipher, the key of the authentication code, and the verifier.
    std::array<unsigned char, 2 * 32 + verifierSize> keys{};
    require(PKCS5_PBKDF2_HMAC_SHA1(password.data(), password.size(), unsignedBytes(salt.data()), salt.size(),
                                   iterations, 2 * keySize + verifierSize, keys.data()));
    // With a salt of 16 bytes the cipher key is bytes 0 to 31, the authentication key 32 to 63 and
    // the verifier 64 and 65, which fills the array exactly.
    m_verifier.assign(keys.begin() + 2 * keySize, keys.begin() + 2 * keySize + verifierSize);

    // The parameters point into this string, so it has to live until `EVP_MAC_init` has returned.
    std::string digest = "SHA1";
    const std::array parameters{OSSL_PARAM_construct_utf8_string("digest", digest.data(), 0),
                                OSSL_PARAM_construct_end()};
    require(m_contexts->mac && EVP_MAC_init(m_contexts->mac.get(), &keys[keySize], keySize, parameters.data()));
    require(m_contexts->aes && EVP_EncryptInit_ex(m_contexts->aes.get(), aes, nullptr, keys.data(), nullptr));
    OPENSSL_cleanse(keys.data(), keys.size());
}

// Defined here because `Contexts` is incomplete in the header.
AesZipCipher::~AesZipCipher() = default;

// The authentication code covers encrypted bytes, so it comes after the XOR here and before it in
// `decrypt`.
void AesZipCipher::encrypt(std::span<char> bytes)
{
    applyStream(bytes);
    authenticate(bytes);
}

void AesZipCipher::decrypt(std::span<char> bytes)
{
    authenticate(bytes);
    applyStream(bytes);
}

std::string AesZipCipher::authenticationCode()
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> code{};
    size_t size = 0;
    require(EVP_MAC_final(m_contexts->mac.get(), code.data(), &size, code.size()));
    // HMAC-SHA1 yields 20 bytes, of which zip stores the first 10.
    return {code.begin(), code.begin() + codeSize};
}

void AesZipCipher::authenticate(std::span<const char> bytes)
{
    require(EVP_MAC_update(m_contexts->mac.get(), unsignedBytes(bytes.data()), bytes.size()));
}

void AesZipCipher::applyStream(std::span<char> bytes)
{
    while (!bytes.empty()) {
        // `m_used` carries over between calls, so chunks may end in mid-block. A first chunk of
        // 5000 bytes uses up 4096, refills, and takes 904; the next chunk goes on at 904.
        if (m_used == m_stream.size())
            refillStream();
        const auto part = bytes.first(std::min(bytes.size(), m_stream.size() - m_used));
        std::transform(part.begin(), part.end(), m_stream.begin() + m_used, part.begin(), std::bit_xor<char>());
        m_used += part.size();
        bytes = bytes.subspan(part.size());
    }
}

/// Zip counts its blocks in little-endian order, so OpenSSL's own counter mode does not serve.
void AesZipCipher::refillStream()
{
    // The buffer still holds the last key stream, and the upper eight bytes of each counter block
    // must be zero.
    m_stream.fill(0);
    for (size_t block = 0; block < m_stream.size(); block += blockSize) {
        // The first block has counter 1, not 0. Counter 258 is stored as the bytes 2, 1, 0 and so
        // on.
        const std::uint64_t counter = ++m_counter;
        for (size_t i = 0; i < sizeof counter; ++i)
            m_stream[block + i] = counter >> (8 * i);
    }
    int size = 0;
    require(EVP_EncryptUpdate(m_contexts->aes.get(), m_stream.data(), &size, m_stream.data(), m_stream.size()));
    m_used = 0;
}

} // namespace engine
