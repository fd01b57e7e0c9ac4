#pragma once

#include "archive-library/zip-writer/CentralDirectory.h"
#include "archive-library/zip-writer/Entries.h"
#include "archive-library/zip-writer/Format.h"
#include "archive-library/zip-writer/Volumes.h"

#include <exception>

namespace zipwriter {

/// The byte by which a reader of this entry recognises the password of the traditional cipher.
uint8_t passwordCheckByte(const Entry &entry);

/// Frames entries whose data comes compressed and encrypted, with minizip in raw mode. Failures are thrown.
class Container
{
public:
    Container(Volumes &volumes, const std::filesystem::path &workFolder);
    ~Container();
    Container(const Container &) = delete;
    Container &operator=(const Container &) = delete;

    void beginEntry(const Entry &entry, Method method, Encryption encryption);
    void write(std::string_view data);
    void endEntry(uint64_t plainSize, uint32_t crc);

    void finish();

private:
    struct OpenEntry
    {
        uint64_t position = 0;
        size_t headerSize = 0;
        bool isZip64 = false;
        Encryption encryption = Encryption::None;
    };

    void openMinizip();
    void closeMinizip();
    void check(int minizipResult);
    bool receive(std::string_view bytes) noexcept;
    void completeLocalHeader(uint64_t plainSize, uint64_t packedSize, uint32_t crc);
    void markAsSplit();

    Volumes &m_volumes;
    CentralDirectory m_directory;
    OpenEntry m_entry;

    void *m_minizip = nullptr;
    uint64_t m_cursor = 0;                 ///< Where minizip believes it is.
    std::optional<std::string> m_diverted; ///< While set, takes what minizip writes.
    std::exception_ptr m_writeFailure;     ///< Carries an exception past minizip's C frames.
    size_t m_directoryBytesInMemory = 0;
    std::vector<std::optional<uint64_t>> m_packedSizes; ///< Of the entries since minizip was opened.
};

} // namespace zipwriter
