/*
 * Does the file system work of an extraction with calls relative to open folder descriptors.
 * `placeOf` turns a path into an open folder and a last name, makes missing folders on the way,
 * and remembers where it got to for the next path. A `File` is written under a working name and
 * gets its attributes and, where the two differ, its final name in `commit`. Where a failure
 * counts, `require` hands `errno` to `failWith`, which chooses between losing one entry and ending
 * the operation.
 */
#include "archive-library/engine/Destination.h"

#include "archive-library/engine/Failure.h"
#include "archive-library/engine/io/Source.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include <fcntl.h>

namespace engine {

namespace {

/// The most that a zip can state. Every component costs a folder, and a tar could ask for half a million.
constexpr size_t longestPath = 65535;

// The errors listed come from the name or from what stands in its way, so other entries may still
// succeed. The rest, such as `ENOSPC`, are likely to meet them too.
[[noreturn]] void failWith(int error)
{
    switch (error) {
    case EEXIST:
    case EILSEQ:
    case EINVAL:
    case EISDIR:
    case ELOOP:
    case EMLINK:
    case ENAMETOOLONG:
    case ENOENT:
    case ENOTDIR:
    case ENOTEMPTY:
    case EOPNOTSUPP:
    case EPERM:
        throw EntryFailure{OutputError};
    default:
        throw Failure{OutputError};
    }
}

void require(bool succeeded)
{
    if (!succeeded)
        failWith(errno);
}

// `O_NOFOLLOW` refuses a link even if it leads to a folder. With `O_PATH` a folder can be passed
// through without permission to read it.
Descriptor openFolder(const Descriptor &parent, const std::string &name, int access)
{
    return Descriptor(openat(parent.get(), name.c_str(), access | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

Descriptor openOrMakeFolder(const Descriptor &parent, const std::string &name)
{
    if (Descriptor folder = openFolder(parent, name, O_PATH))
        return folder;
    // `EEXIST` means that somebody else made it in between, and the second open tells whether it
    // is a folder. A file or link already there gives another error than `ENOENT` and fails the
    // entry.
    require(errno == ENOENT && (mkdirat(parent.get(), name.c_str(), 0777) == 0 || errno == EEXIST));
    Descriptor folder = openFolder(parent, name, O_PATH);
    require(bool(folder));
    return folder;
}

/// Read from the kernel: setting the mask to learn it would loosen it for every thread that creates a file meanwhile.
mode_t userFileMask()
{
    constexpr std::string_view field = "Umask:";
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field))
            return mode_t(std::strtoul(line.c_str() + field.size(), nullptr, 8)) & ACCESSPERMS;
    }
    return S_IWGRP | S_IWOTH;
}

std::array<timespec, 2> timesOf(const Attributes &attributes)
{
    constexpr timespec unchanged{0, UTIME_OMIT};
    return {unchanged, attributes.modified.value_or(unchanged)};
}

/// Not every file system keeps these, and the data matters more.
void applyAttributes(const Descriptor &item, const Attributes &attributes)
{
    if (attributes.mode)
        fchmod(item.get(), *attributes.mode);
    if (attributes.modified)
        futimens(item.get(), timesOf(attributes).data());
}

/// Calls `make` with the name, or, when that is taken, with a provisional one that then replaces it.
template <typename Make>
void makeReplacing(const Descriptor &folder, const std::string &name, Make make)
{
    if (make(name.c_str()) == 0)
        return;
    require(errno == EEXIST);
    const std::string provisional = Destination::provisionalName();
    require(make(provisional.c_str()) == 0);
    // The error is kept because `unlinkat` may overwrite `errno`. A folder under the name makes
    // the rename fail, so it stays.
    const int error = renameat(folder.get(), provisional.c_str(), folder.get(), name.c_str()) == 0 ? 0 : errno;
    // Renaming also leaves it when both names are links to one file.
    unlinkat(folder.get(), provisional.c_str(), 0);
    if (error != 0)
        failWith(error);
}

} // namespace

Destination::File::File(Place place, Attributes attributes, bool hideUntilComplete, bool isSizeStated)
    : m_place(std::move(place)), m_attributes(attributes), m_isSizeStated(isSizeStated)
{
    // A stated mode is set only by `commit`, and until then the file is the owner's alone. Without
    // one, 0666 less the umask is final.
    const auto create = [this](std::string name) {
        m_workingName = std::move(name);
        m_descriptor = Descriptor(openat(m_place.folder->get(), m_workingName.c_str(),
                                         O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, m_attributes.mode ? 0600 : 0666));
        return bool(m_descriptor);
    };
    if (!hideUntilComplete && create(m_place.name))
        return;
    // A taken name leaves the old file as it is until `commit` renames over it; any other error is
    // final.
    require((hideUntilComplete || errno == EEXIST) && create(provisionalName()));
}

Destination::File::~File()
{
    if (!m_workingName.empty())
        unlinkat(m_place.folder->get(), m_workingName.c_str(), 0);
}

void Destination::File::write(std::string_view bytes)
{
    // Looked at in stretches, as a look costs a call.
    constexpr std::uint64_t checkedStretch = 16 * 1024 * 1024;
    // With writes of 1 MiB, the first looks for 16 MiB of room and the next fifteen pass without a
    // look. A single larger write is looked at whole.
    if (!m_isSizeStated && bytes.size() > m_unchecked) {
        m_unchecked = std::max<std::uint64_t>(bytes.size(), checkedStretch);
        requireRoom(m_unchecked);
    }
    m_unchecked -= std::min<std::uint64_t>(m_unchecked, bytes.size());
    require(m_descriptor.write(bytes));
}

void Destination::File::leaveHole(std::int64_t length)
{
    // A file of stated size may be as sparse as the archive made it, as a disk image is; one of no stated size
    // could otherwise grow without end, and any copy of it would take the room.
    if (!m_isSizeStated) {
        requireRoom(std::uint64_t(length));
        m_holes += std::uint64_t(length);
    }
    // Seeking alone does not lengthen a file, so without `ftruncate` a hole at the very end would
    // be lost.
    const off_t end = lseek(m_descriptor.get(), length, SEEK_CUR);
    require(end >= 0 && ftruncate(m_descriptor.get(), end) == 0);
}

void Destination::File::requireRoom(std::uint64_t more) const
{
    // Holes take no blocks, so the free space does not show them and the earlier ones are added.
    if (!hasRoomFor(m_descriptor, m_holes + more))
        throw Failure{OutputError};
}

void Destination::File::commit()
{
    // Attributes come after the last write, which would change the time, and while the descriptor
    // is open. Closing can still report an error, so it precedes the rename over an older file.
    // The name is cleared last: if a step throws, the destructor removes the file.
    applyAttributes(m_descriptor, m_attributes);
    require(m_descriptor.close());
    const int folder = m_place.folder->get();
    require(m_workingName == m_place.name ||
            renameat(folder, m_workingName.c_str(), folder, m_place.name.c_str()) == 0);
    m_workingName.clear();
}

Destination::Destination(const ExtractOptions &options)
    : m_isShared(options.isSharedDestination), m_fileMask(userFileMask())
{
    std::error_code ignored;
    std::filesystem::create_directories(options.destination, ignored);
    m_root = std::make_shared<Descriptor>(open(options.destination.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!*m_root)
        throw Failure{OutputError};
    m_folder = m_root;
}

std::string Destination::provisionalName()
{
    // Two random halves of 32 bits give the start, once per process; from there the atomic count
    // keeps threads apart.
    static std::atomic<std::uint64_t> next = std::uint64_t(std::random_device()()) << 32 | std::random_device()();
    return ".partial-" + std::to_string(next++);
}

std::unique_ptr<Destination::File> Destination::createFile(const std::string &path, const Attributes &attributes,
                                                           bool isSizeStated)
{
    return std::make_unique<File>(placeOf(path), allowed(attributes, S_IRUSR), m_isShared, isSizeStated);
}

void Destination::makeFolder(const std::string &path)
{
    // The closing slash makes the last name a folder to walk through: for `a/b` the walk makes
    // `a`, then `b`.
    placeOf(path + '/');
}

void Destination::makeSymbolicLink(const std::string &path, const std::string &text, const Attributes &attributes)
{
    // `symlinkat` takes a C string and would cut the text short at the zero.
    if (text.find('\0') != std::string::npos)
        throw EntryFailure{IllegalData};
    const Place place = placeOf(path);
    const int folder = place.folder->get();
    makeReplacing(*place.folder, place.name, [&](const char *name) { return symlinkat(text.c_str(), folder, name); });
    utimensat(folder, place.name.c_str(), timesOf(attributes).data(), AT_SYMLINK_NOFOLLOW);
}

void Destination::makeHardLink(const std::string &path, const std::string &existingPath)
{
    // `existing` shares ownership of its folder, which therefore stays open when the second walk
    // moves on.
    const Place existing = placeOf(existingPath);
    const Place place = placeOf(path);
    makeReplacing(*place.folder, place.name, [&](const char *name) {
        return linkat(existing.folder->get(), existing.name.c_str(), place.folder->get(), name, 0);
    });
}

void Destination::publish(const std::string &provisionalName, const std::string &path)
{
    const Place place = placeOf(path);
    require(renameat(m_root->get(), provisionalName.c_str(), place.folder->get(), place.name.c_str()) == 0);
}

void Destination::move(const std::string &path, const std::string &newPath)
{
    const Place place = placeOf(path);
    const Place newPlace = placeOf(newPath);
    require(renameat2(place.folder->get(), place.name.c_str(), newPlace.folder->get(), newPlace.name.c_str(),
                      RENAME_NOREPLACE) == 0);
}

void Destination::discard(const std::string &provisionalName) const
{
    unlinkat(m_root->get(), provisionalName.c_str(), 0);
}

void Destination::finishFolder(const std::string &path, const Attributes &attributes)
{
    const Place place = placeOf(path);
    // `fchmod` and `futimens` refuse a descriptor opened with `O_PATH`, so the folder is opened
    // again for reading.
    applyAttributes(openFolder(*place.folder, place.name, O_RDONLY), allowed(attributes, S_IRWXU));
}

Destination::Place Destination::placeOf(const std::string &path)
{
    if (path.size() > longestPath)
        failWith(ENAMETOOLONG);
    // After `a/b/c` the remembered folder is `a/b/`. For `a/b/d/e` only `d` is opened, while `a/x`
    // starts from the root again. The closing slash keeps `a/bc/e` from matching.
    if (!path.starts_with(m_folderPath)) {
        m_folderPath.clear();
        m_folder = m_root;
    }
    for (size_t slash = 0; (slash = path.find('/', m_folderPath.size())) != std::string::npos;) {
        const std::string name = path.substr(m_folderPath.size(), slash - m_folderPath.size());
        // `m_folder` and `m_folderPath` must stay in step. A failed open throws before either
        // changes, so the next walk can go on from the last good folder.
        m_folder = std::make_shared<Descriptor>(openOrMakeFolder(*m_folder, name));
        m_folderPath.append(name).append("/");
    }
    return {m_folder, path.substr(m_folderPath.size())};
}

Attributes Destination::allowed(Attributes attributes, mode_t neededWhenShared) const
{
    // With a umask of 022, 04775 becomes 0755, as bits beyond the permissions are dropped. For a
    // shared destination the needed bits are then added, so a folder of 0455 becomes 0755.
    if (attributes.mode)
        attributes.mode = (*attributes.mode & ACCESSPERMS & ~m_fileMask) | (m_isShared ? neededWhenShared : 0);
    return attributes;
}

} // namespace engine
