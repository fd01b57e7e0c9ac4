/*
 * Presents one file, or several volumes laid end to end, as a single range of bytes that can be
 * read at any offset. A read finds the volume by its start offset, and a later volume is opened
 * when needed and compared with its recorded identity or size. Copies of a source share the first
 * descriptor, the recently opened volumes and the furthest position read. Later volumes come from
 * the chosen file's folder or, in a served source, from a callback. A stream can be spooled into a
 * temporary file to become a source, and SourceInput turns a stretch of a source back into chunks.
 */
#include "archive-library/engine/io/Source.h"

#include "archive-library/engine/Operation.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace engine {

namespace {

// Guards temporaryFolderOf, also while it runs, so that function must not call setTemporaryFolder
// itself.
std::mutex temporaryFolderTurn;
std::function<std::filesystem::path()> temporaryFolderOf;

std::filesystem::path temporaryFolder()
{
    const std::lock_guard turn(temporaryFolderTurn);
    if (!temporaryFolderOf)
        throw Failure{NotSupported};
    return temporaryFolderOf();
}

/// After a write to the temporary folder failed: a full one is told apart, since it is not the destination's.
ResultCode failureToWriteTemporaryFile()
{
    return errno == ENOSPC || errno == EDQUOT ? TemporaryFolderFull : OutputError;
}

Descriptor fileWithoutName(const std::filesystem::path &folder)
{
    Descriptor file(open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR));
    // Some file systems cannot make one, and then it has a name for a moment.
    if (!file && errno == EOPNOTSUPP) {
        // mkostemp writes the name it chose over the X's, so the string must be writable, and
        // unlink then uses that name.
        std::string name = (folder / "spool-XXXXXX").string();
        file = Descriptor(mkostemp(name.data(), O_CLOEXEC));
        if (file)
            unlink(name.c_str());
    }
    // errno still comes from the open that failed last.
    if (!file)
        throw Failure{failureToWriteTemporaryFile()};
    return file;
}

// Opening a pipe would otherwise wait for a writer.
constexpr int readingFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;

/// Unlike a file that went or changed, one that may not be read is for the user to mend.
void throwIfNotPermitted(const Descriptor &opened)
{
    if (!opened && (errno == EACCES || errno == EPERM))
        throw Failure{NoReadPermission};
}

Descriptor openForReading(const std::filesystem::path &file)
{
    Descriptor opened(open(file.c_str(), readingFlags));
    throwIfNotPermitted(opened);
    return opened;
}

/// Where the siblings of a file are looked for: the folder of its path as given, not of a link's target.
Descriptor folderOf(const std::filesystem::path &file)
{
    const std::filesystem::path folder = file.parent_path();
    // O_PATH gives a handle that serves openat without read permission on the folder. A bare file
    // name has an empty parent, which stands for the current folder.
    return Descriptor(open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

/// None unless the descriptor is open on a regular file.
std::optional<struct stat> statusOfRegularFile(const Descriptor &file)
{
    struct stat status = {};
    if (!file || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return status;
}

struct stat statusOfFile(const Descriptor &file)
{
    const std::optional<struct stat> status = statusOfRegularFile(file);
    return status ? *status : throw Failure{InputError};
}

/// Enough for a reader that goes back and forth between a few volumes, as to a directory at the end.
constexpr size_t keptOpen = 8;

} // namespace

// Shared by all copies of a source. The lock covers recent, while furthest is atomic and needs
// none. The first volume is never listed, since m_first holds it open.
struct Source::OpenVolumes
{
    std::mutex turn;
    struct Volume
    {
        size_t index;
        // Shared, so a thread still reading keeps the file open after another thread has dropped
        // it from the list.
        std::shared_ptr<const Descriptor> file;
    };
    /// The most recently read first.
    std::vector<Volume> recent;
    std::atomic<std::uint64_t> furthest = 0;
};

void allowAllDescriptors()
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

void setTemporaryFolder(std::function<std::filesystem::path()> folder)
{
    const std::lock_guard turn(temporaryFolderTurn);
    temporaryFolderOf = std::move(folder);
}

Source::Source(const std::filesystem::path &file) : Source(file, openForReading(file), folderOf(file)) {}

Source::Source(const Source &chosen, const std::filesystem::path &sibling) : Source(sibling, chosen.openBeside(sibling))
{
    // The delegated constructor made the sibling its own chosen file, without a folder. Taking
    // over the first source's choice lets later volumes be found in that folder.
    m_chosen = chosen.m_chosen;
}

Source::Source(const std::filesystem::path &file, Descriptor descriptor, Descriptor folder)
    : m_first(std::make_shared<Descriptor>(std::move(descriptor))), m_open(std::make_shared<OpenVolumes>()),
      m_chosen(std::make_shared<Chosen>(Chosen{file, m_first, std::move(folder)})), m_files{file}
{
    const struct stat status = statusOfFile(*m_first);
    m_identities.push_back({status.st_dev, status.st_ino, std::uint64_t(status.st_size)});
    // m_starts already holds 0, so a file of 100 bytes gives {0, 100}: one start for each volume,
    // then the end.
    m_starts.push_back(status.st_size);
    m_modified = status.st_mtim;
}

Source Source::spool(Input &input, const std::function<double()> &fraction, const Operation &operation)
{
    constexpr std::uint64_t checkedStretch = 16 * 1024 * 1024;
    Descriptor file = fileWithoutName(temporaryFolder());
    std::uint64_t unchecked = 0;
    double reported = 0;
    for (std::string_view chunk; !(chunk = input.next()).empty();) {
        // The size is not known beforehand, so the room is looked at as the file grows.
        if (unchecked == 0) {
            if (!hasRoomFor(file, checkedStretch))
                throw Failure{TemporaryFolderFull};
            // The room is looked at again after each 16 MiB written, which is every 128 chunks of
            // 128 KiB. A chunk larger than what is left of the stretch brings the count to 0
            // instead of wrapping.
            unchecked = checkedStretch;
        }
        if (!file.write(chunk))
            throw Failure{failureToWriteTemporaryFile()};
        unchecked -= std::min<std::uint64_t>(unchecked, chunk.size());
        operation.poll();
        if (const double done = std::min(fraction(), 1.0); done > reported) {
            reported = done;
            operation.delegate().progress(done);
        }
    }
    // The file has no name, so its path goes through the descriptor. Moving the descriptor into
    // the source keeps its number, and the path holds for as long as the source keeps it open.
    const std::string path = "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(file.get());
    return {path, std::move(file)};
}

bool leavesMargin(std::uint64_t more, std::uint64_t available, std::uint64_t total)
{
    constexpr std::uint64_t largestMargin = 1024 * 1024 * 1024;
    // The first comparison keeps the unsigned subtraction from wrapping. A file system of 5 GiB
    // must keep 512 MiB free, and one of 100 GiB only 1 GiB, as its tenth is above the cap.
    return available >= more && available - more >= std::min(total / 10, largestMargin);
}

bool hasRoomFor(const Descriptor &file, std::uint64_t more)
{
    struct statvfs space = {};
    return fstatvfs(file.get(), &space) == 0 && leavesMargin(more, std::uint64_t(space.f_bavail) * space.f_frsize,
                                                             std::uint64_t(space.f_blocks) * space.f_frsize);
}

Descriptor Source::openVolume(size_t index) const
{
    if (index >= m_files.size())
        throw Failure{InputError};
    if (index == 0) {
        // The duplicate shares its file offset with m_first, which does not disturb read, since
        // pread takes its own position.
        Descriptor first(fcntl(m_first->get(), F_DUPFD_CLOEXEC, 0));
        return first ? std::move(first) : throw Failure{InputError};
    }
    Descriptor volume;
    if (!m_ask)
        volume = openBeside(m_files[index]);
    else if (std::vector<Descriptor> asked = m_ask(index, 1); asked.size() == 1)
        volume = std::move(asked.front());
    // An answer with other than one descriptor leaves volume empty, which fails here like a file
    // that was replaced.
    return isAsMeasured(index, volume) ? std::move(volume) : throw Failure{InputError};
}

bool Source::isAsMeasured(size_t volume, const Descriptor &file) const
{
    const std::optional<struct stat> status = statusOfRegularFile(file);
    // The other side of a process knows the size only; this side checked the file before it passed it on.
    const Identity &measured = m_identities[volume];
    return status && std::uint64_t(status->st_size) == measured.size &&
           (m_ask || (status->st_dev == measured.device && status->st_ino == measured.node));
}

std::vector<std::uint64_t> Source::laterSizes() const
{
    std::vector<std::uint64_t> sizes;
    for (size_t volume = 1; volume < m_identities.size(); ++volume)
        sizes.push_back(m_identities[volume].size);
    return sizes;
}

Source Source::served(Descriptor first, std::uint64_t lead, const std::vector<std::uint64_t> &laterSizes, Asking ask)
{
    // Taken before the move, since first gives up its descriptor to the source.
    const int number = first.get();
    Source source("/proc/self/fd/" + std::to_string(number), std::move(first));
    if (lead > source.size())
        throw Failure{InputError};
    source.m_lead = lead;
    // With a first file of 100 bytes, a lead of 10 and a later volume of 50, m_starts becomes {0,
    // 90} here and {0, 90, 140} after the loop.
    source.m_starts.back() -= lead;
    source.m_ask = std::move(ask);
    for (const std::uint64_t size : laterSizes) {
        source.m_starts.push_back(source.size() + size);
        source.m_identities.push_back({.size = size});
        source.m_files.push_back("volume " + std::to_string(source.m_files.size() + 1));
    }
    return source;
}

std::shared_ptr<const Descriptor> Source::openLater(size_t volume) const
{
    // Held while a volume is opened or asked for, so threads that need later volumes wait for one
    // another, and no volume is opened twice at once.
    const std::lock_guard turn(m_open->turn);
    auto &recent = m_open->recent;
    const auto find = [&](size_t index) { return std::ranges::find(recent, index, &OpenVolumes::Volume::index); };
    const auto keep = [&](size_t index, Descriptor file) {
        // The last entry is the one unused for longest, as each use moves a volume to the front.
        if (recent.size() == keptOpen)
            recent.pop_back();
        recent.insert(recent.begin(), {index, std::make_shared<const Descriptor>(std::move(file))});
    };
    if (const auto found = find(volume); found != recent.end()) {
        std::rotate(recent.begin(), found, found + 1);
    } else if (!m_ask) {
        keep(volume, openVolume(volume));
    } else {
        // Each question waits for the other process, so the volumes that a reader most likely comes to next come
        // along with the one that it needs, which is kept last and so comes first.
        const size_t count = std::min(keptOpen, m_files.size() - volume);
        std::vector<Descriptor> asked = m_ask(volume, count);
        // Only the volume needed now must be right. A neighbour that is missing or differs is left
        // out below, and fails only if it is read later.
        if (asked.size() != count || !isAsMeasured(volume, asked.front()))
            throw Failure{InputError};
        // Going backwards puts the needed volume in last, at the front that the return reads. As
        // count is at most keptOpen, it cannot be pushed out.
        for (size_t i = count; i-- > 0;) {
            if (i == 0 || (find(volume + i) == recent.end() && isAsMeasured(volume + i, asked[i])))
                keep(volume + i, std::move(asked[i]));
        }
    }
    return recent.front().file;
}

Source Source::after(std::uint64_t count) const
{
    Source rest = *this;
    // Starts {0, 100, 150} less 10 bytes become {0, 90, 140}, with the lead grown by 10. The count
    // must lie within the first volume, or the later starts would wrap. The copy still shares
    // m_open, where positions include the lead and so stay comparable.
    rest.m_lead += count;
    for (size_t volume = 1; volume < m_starts.size(); ++volume)
        rest.m_starts[volume] -= count;
    return rest;
}

Descriptor Source::openBeside(const std::filesystem::path &file) const
{
    Descriptor opened;
    // The chosen file may be a link, so it is duplicated from its open descriptor and not opened
    // by name, which O_NOFOLLOW would refuse.
    if (file == m_chosen->path) {
        opened = Descriptor(fcntl(m_chosen->file->get(), F_DUPFD_CLOEXEC, 0));
    } else if (m_chosen->folder && file.parent_path() == m_chosen->path.parent_path()) {
        // Only the file name is used, looked up in the folder opened at the start, so the same
        // folder is searched even if its path has since come to mean another.
        opened = Descriptor(openat(m_chosen->folder.get(), file.filename().c_str(), readingFlags | O_NOFOLLOW));
        throwIfNotPermitted(opened);
    }
    return statusOfRegularFile(opened) ? std::move(opened) : Descriptor();
}

void Source::append(const std::filesystem::path &volume)
{
    // The descriptor closes again once the file is measured. openLater opens the volume anew and
    // compares it with the identity stored here.
    const struct stat status = statusOfFile(openBeside(volume));
    m_identities.push_back({status.st_dev, status.st_ino, std::uint64_t(status.st_size)});
    m_starts.push_back(size() + status.st_size);
    m_files.push_back(volume);
}

std::uint64_t Source::startOfVolume(std::uint64_t index) const
{
    // Checked against m_files, because m_starts has one entry more, and the end would otherwise
    // pass for a start.
    if (index >= m_files.size())
        throw Failure{IllegalData};
    return m_starts[index];
}

size_t Source::read(std::uint64_t offset, char *data, size_t count) const
{
    size_t done = 0;
    while (done < count && offset < size()) {
        // The last start not above offset: in {0, 100, 150}, offset 100 belongs to volume 1. An
        // empty volume shares its start with the next one and is passed over.
        const size_t volume = std::ranges::upper_bound(m_starts, offset) - m_starts.begin() - 1;
        const std::shared_ptr<const Descriptor> file = volume == 0 ? m_first : openLater(volume);
        // Stops at the volume's end, and the loop goes on in the next one.
        const size_t wanted = std::min<std::uint64_t>(count - done, m_starts[volume + 1] - offset);
        const std::uint64_t position = volume == 0 ? m_lead + offset : offset - m_starts[volume];
        const ssize_t got = TEMP_FAILURE_RETRY(pread(file->get(), data + done, wanted, position));
        // Getting 0 bytes fails too, as it means that the file has become shorter than its
        // measured size.
        if (got <= 0)
            throw Failure{InputError};
        done += got;
        offset += got;
    }
    const std::uint64_t end = m_lead + offset;
    // A failed exchange loads the current value into furthest, so the loop ends once this end is
    // stored or another thread has gone as far.
    for (std::uint64_t furthest = m_open->furthest;
         end > furthest && !m_open->furthest.compare_exchange_weak(furthest, end);) {
    }
    return done;
}

std::uint64_t Source::furthestRead() const
{
    return m_open->furthest;
}

std::string Source::read(std::uint64_t offset, size_t count) const
{
    // Sized to what is left, so hasAt near the end compares a shorter string and gives false.
    std::string bytes(offset < size() ? std::min<std::uint64_t>(count, size() - offset) : 0, '\0');
    read(offset, bytes.data(), bytes.size());
    return bytes;
}

SourceInput::SourceInput(const Source &source, std::uint64_t offset, std::uint64_t length)
    : m_source(source), m_position(std::min(offset, source.size())),
      m_end(m_position + std::min(length, source.size() - m_position)), m_buffer(m_end - m_position)
{}

std::string_view SourceInput::next()
{
    // Kept first, because skip moves m_position on while the arguments of read are worked out. At
    // the end skip gives 0, and the view is empty.
    const std::uint64_t position = m_position;
    return {m_buffer.data(), m_source.read(position, m_buffer.data(), skip(m_buffer.size()))};
}

void SourceInput::seek(std::uint64_t position)
{
    // Leaves m_covered as it is, so bytes read again after going back are counted again.
    m_position = std::min(position, m_end);
}

std::uint64_t SourceInput::skip(std::uint64_t count)
{
    count = std::min(count, m_end - m_position);
    m_position += count;
    m_covered += count;
    return count;
}

double SourceInput::fraction() const
{
    // Rereading can take m_covered past m_end, which counts as done. An m_end of 0 also gives 1,
    // without a division by zero.
    return m_covered < m_end ? double(m_covered) / double(m_end) : 1;
}

} // namespace engine
