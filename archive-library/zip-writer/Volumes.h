#pragma once

#include "archive-library/zip-writer/File.h"

#include <optional>
#include <vector>

namespace zipwriter {

/// The archive's bytes as one stream, cut into files of at most the volume size.
class Volumes
{
public:
    struct Location
    {
        uint64_t volume; ///< Counted from 0.
        uint64_t offset;
    };

    /// The files are made in `workFolder`. A `volumeSize` of 0 means a single file.
    Volumes(std::filesystem::path workFolder, uint64_t volumeSize);

    uint64_t size() const { return m_bufferStart + m_buffer.size(); }
    size_t count() const { return m_starts.size(); }
    bool canSplit() const;
    bool fitsInCurrentVolume(uint64_t byteCount) const;
    Location locate(uint64_t position) const;

    /// Starts a new volume unless a header of this size fits in the current one, and tells where the header goes.
    Location keepTogether(size_t byteCount);
    void append(std::string_view bytes);

    /// These two work within one header.
    std::string read(uint64_t position, size_t byteCount);
    void overwrite(uint64_t position, std::string_view bytes);

    /// Flushes the files and gives them their final names: all of them or, when a name is taken, none.
    void publish(const std::filesystem::path &zipPath);

private:
    std::filesystem::path workPath(size_t volume) const;
    void startVolume();
    void finishVolume();
    void writeBuffer();

    std::filesystem::path m_workFolder;
    uint64_t m_volumeSize;
    std::vector<uint64_t> m_starts; ///< The position of each volume in the stream.
    std::optional<File> m_current;
    std::string m_buffer; ///< The end of the current volume.
    uint64_t m_bufferStart = 0;
    uint64_t m_writtenBehind = 0;
};

} // namespace zipwriter
