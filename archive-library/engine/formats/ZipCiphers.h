#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// The two ciphers of the zip format, for reading and for writing. An object serves one entry.

namespace engine {

class TraditionalZipCipher
{
public:
    /// Encrypted like the data that follows it; the right password is recognised by its last byte.
    static constexpr size_t headerSize = 12;

    explicit TraditionalZipCipher(std::string_view password);

    void encrypt(std::span<char> bytes);
    void decrypt(std::span<char> bytes);

private:
    struct Keys
    {
        std::uint32_t first = 0x12345678;
        std::uint32_t second = 0x23456789;
        std::uint32_t third = 0x34567890;

        void update(std::uint8_t plain);
        std::uint8_t streamByte() const;
    };

    Keys m_keys;
};

/// An entry is the salt, the verifier, the encrypted data and the authentication code.
class AesZipCipher
{
public:
    static constexpr size_t verifierSize = 2;
    static constexpr size_t codeSize = 10;

    /// The key is twice as long as the salt. Deriving it takes milliseconds.
    AesZipCipher(std::string_view password, std::string_view salt);
    ~AesZipCipher();

    const std::string &verifier() const { return m_verifier; }

    void encrypt(std::span<char> bytes);
    void decrypt(std::span<char> bytes);

    /// Once, after the last of the data.
    std::string authenticationCode();

private:
    static constexpr size_t blockSize = 16;
    struct Contexts;

    void authenticate(std::span<const char> bytes);
    void applyStream(std::span<char> bytes);
    void refillStream();

    std::unique_ptr<Contexts> m_contexts;
    std::string m_verifier;
    std::array<unsigned char, 256 * blockSize> m_stream{};
    size_t m_used = m_stream.size();
    std::uint64_t m_counter = 0;
};

} // namespace engine
