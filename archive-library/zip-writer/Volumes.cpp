/*
 * Spreads one growing stream over numbered files in the work folder and renames them at the end.
 * New bytes gather in a buffer that belongs to the current volume; it is written out when it is
 * large, when an older position is needed, or when the volume is finished. Positions count through
 * the whole stream, and `locate` turns them into a volume and an offset.
 */
#include "archive-library/zip-writer/Volumes.h"

#include "archive-library/zip-writer/Format.h"
#include "platform/FileTree.h"

#include <algorithm>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zipwriter {

namespace {

constexpr uint64_t unlimited = std::numeric_limits<uint64_t>::max();
constexpr size_t bufferSize = 1 << 20;
constexpr uint64_t writeBehindStep = 16 << 20;

/// Makes the new names survive a crash. A folder that may be written but not read does not allow it.
void flushFolder(const fs::path &folder)
{
    if (access(folder.c_str(), R_OK) == 0)
        File(folder, O_RDONLY | O_DIRECTORY).flush();
}

/// The name of a volume other than the last, counted from 1: "name.z01" for "name.zip".
fs::path volumePath(const fs::path &zipPath, unsigned number)
{
    // The number has at least two digits: 9 gives ".z09", 10 gives ".z10" and 100 gives ".z100".
    return fs::path(zipPath).replace_extension((number < 10 ? ".z0" : ".z") + std::to_string(number));
}

} // namespace

Volumes::Volumes(fs::path workFolder, uint64_t volumeSize)
    : m_workFolder(std::move(workFolder)), m_volumeSize(volumeSize ? volumeSize : unlimited)
{
    startVolume();
}

bool Volumes::canSplit() const
{
    return m_volumeSize != unlimited;
}

bool Volumes::fitsInCurrentVolume(uint64_t byteCount) const
{
    return size() - m_starts.back() + byteCount <= m_volumeSize;
}

Volumes::Location Volumes::locate(uint64_t position) const
{
    // Finds the first start beyond the position and steps back one. With starts 0, 100 and 200,
    // position 150 lies in volume 1 at offset 50.
    const auto start = std::ranges::upper_bound(m_starts, position) - 1;
    return {static_cast<uint64_t>(start - m_starts.begin()), position - *start};
}

Volumes::Location Volumes::keepTogether(size_t byteCount)
{
    if (byteCount > m_volumeSize)
        throw std::runtime_error("the volumes are too small for a header");
    if (!fitsInCurrentVolume(byteCount)) {
        finishVolume();
        startVolume();
    }
    return locate(size());
}

void Volumes::append(std::string_view bytes)
{
    while (!bytes.empty()) {
        // Asking for one byte opens a new volume when the current one is full, so there is room
        // for at least one and the loop advances. With volumes of 100 bytes and 90 used, 25 bytes
        // are split into 10 and 15.
        const uint64_t room = m_volumeSize - keepTogether(1).offset;
        const std::string_view part = bytes.substr(0, room);
        m_buffer += part;
        bytes.remove_prefix(part.size());
        if (m_buffer.size() >= bufferSize)
            writeBuffer();
    }
}

std::string Volumes::read(uint64_t position, size_t byteCount)
{
    if (position >= m_bufferStart)
        return m_buffer.substr(position - m_bufferStart, byteCount);
    // The wanted range may run on into the buffer, so the file must hold those bytes before it is
    // read.
    writeBuffer();
    const auto [volume, offset] = locate(position);
    return File(workPath(volume), O_RDONLY).read(offset, byteCount);
}

void Volumes::overwrite(uint64_t position, std::string_view bytes)
{
    if (position >= m_bufferStart) {
        m_buffer.replace(position - m_bufferStart, bytes.size(), bytes);
        return;
    }
    writeBuffer();
    const auto [volume, offset] = locate(position);
    // The current volume is flushed when it is finished. An earlier one has had its flush already,
    // so it needs another after the change.
    if (volume + 1 == count()) {
        m_current->write(offset, bytes);
        return;
    }
    File finished(workPath(volume), O_WRONLY);
    finished.write(offset, bytes);
    finished.flush();
}

void Volumes::publish(const fs::path &zipPath)
{
    // Leaves no current file open, so nothing can be appended after this.
    finishVolume();
    std::vector<fs::path> published;
    try {
        // The ".zip" comes last, so whoever sees it finds the whole set.
        for (size_t volume = 0; volume < count(); ++volume) {
            const fs::path name = volume + 1 == count() ? zipPath : volumePath(zipPath, volume + 1);
            if (const std::error_code error = moveWithoutReplacing(workPath(volume), name))
                throw fs::filesystem_error("cannot create", name, error);
            published.push_back(name);
        }
        flushFolder(fs::absolute(zipPath).parent_path());
    } catch (...) {
        for (const fs::path &name : published)
            unlink(name.c_str());
        throw;
    }
}

fs::path Volumes::workPath(size_t volume) const
{
    return m_workFolder / std::to_string(volume);
}

void Volumes::startVolume()
{
    if (count() == max16)
        throw std::runtime_error("too many volumes");
    // The count is still the old one here, which makes the file's name equal to its index in
    // `m_starts`. An existing file of that name is an error.
    m_current.emplace(workPath(count()), O_WRONLY | O_CREAT | O_EXCL);
    m_starts.push_back(size());
}

void Volumes::finishVolume()
{
    writeBuffer();
    m_current->flush();
    m_current.reset();
}

void Volumes::writeBuffer()
{
    // The start of the buffer is a stream position, so the volume's own start is taken off to get
    // the offset in its file.
    m_current->write(m_bufferStart - m_starts.back(), m_buffer);
    m_bufferStart += m_buffer.size();
    m_buffer.clear();
    if (m_bufferStart - m_writtenBehind >= writeBehindStep) {
        m_current->writeBehind();
        m_writtenBehind = m_bufferStart;
    }
}

} // namespace zipwriter
