/*
 * Wraps a file descriptor that is opened by the constructor and closed by the destructor. Reads
 * and writes take explicit offsets, so no file position is shared between calls. A failed system
 * call ends in `fail`, which turns `errno` into an exception.
 */
#include "archive-library/zip-writer/File.h"

#include <fcntl.h>
#include <unistd.h>

namespace zipwriter {

File::File(std::filesystem::path path, int openFlags)
    : m_path(std::move(path)), m_descriptor(open(m_path.c_str(), openFlags | O_CLOEXEC | O_NOCTTY, 0666))
{
    // When this throws, the destructor does not run, so an invalid descriptor is never closed.
    if (m_descriptor < 0)
        fail("cannot open");
}

File::~File()
{
    close(m_descriptor);
}

struct stat File::status() const
{
    struct stat status = {};
    if (fstat(m_descriptor, &status) != 0)
        fail("cannot examine");
    return status;
}

std::string File::read(uint64_t offset, size_t size) const
{
    std::string bytes(size, '\0');
    size_t done = 0;
    while (done < size) {
        // One call may deliver less than asked, so the loop goes on from `done`; a signal just
        // repeats the call, and zero means the end of the file.
        const ssize_t count = pread(m_descriptor, &bytes[done], size - done, offset + done);
        if (count == 0)
            break;
        if (count > 0)
            done += count;
        else if (errno != EINTR)
            fail("cannot read");
    }
    bytes.resize(done);
    return bytes;
}

void File::write(uint64_t offset, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = pwrite(m_descriptor, &bytes[done], bytes.size() - done, offset + done);
        if (count >= 0)
            done += count;
        else if (errno != EINTR)
            fail("cannot write");
    }
}

void File::writeBehind()
{
    // The kernel reports a failed write only once, so `flush` would not hear of one that is seen here.
    if (sync_file_range(m_descriptor, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE) != 0 &&
        errno != ENOSYS && errno != EINVAL)
        fail("cannot write");
}

void File::flush()
{
    // EINVAL comes from a file system that has no such operation.
    if (fsync(m_descriptor) != 0 && errno != EINVAL)
        fail("cannot flush");
}

void File::fail(const char *action) const
{
    // Must come right after the failed call, before anything else can change `errno`.
    const std::error_code error(errno, std::generic_category());
    throw std::filesystem::filesystem_error(action, m_path, error);
}

} // namespace zipwriter
