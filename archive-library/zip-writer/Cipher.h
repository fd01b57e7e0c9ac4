#pragma once

#include "archive-library/zip-writer/Format.h"

#include <memory>

namespace zipwriter {

/// Encrypts one entry, whose data then is the header, the encrypted pieces in order, and the trailer.
class Cipher
{
public:
    virtual ~Cipher() = default;

    virtual std::string header() = 0;
    virtual void encrypt(std::string &piece) = 0;
    virtual std::string trailer() = 0;
};

/// A reader recognises the right password by `checkByte`.
std::unique_ptr<Cipher> makeTraditionalCipher(std::string_view password, uint8_t checkByte);

/// AES-256 with an authentication code. Deriving the keys takes milliseconds.
std::unique_ptr<Cipher> makeAesCipher(std::string_view password);

/// Tells a reader of an AES entry about the cipher and about the method beneath it.
std::string aesExtraField(Method method);

} // namespace zipwriter
