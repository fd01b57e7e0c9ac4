#pragma once

#include "archive-library/engine/Backend.h"
#include "archive-library/engine/Extractor.h"
#include "archive-library/engine/io/Descriptor.h"

namespace engine {

/// The one writer: every file, folder and link is made here.
///
/// A path is walked from the destination's descriptor a component at a time and never through a link, so nothing
/// outside is reached whatever is found inside. Folders are never replaced, anything else only by what is complete.
/// Trouble with one name fails the entry; trouble with the disk ends the operation with `OutputError`. An archive's
/// modes pass through the user's umask, as tar gives them to a user who is not root.
///
/// Paths are those of `Entry`. Each thread works with a copy of its own.
class Destination
{
    /// A name in an open folder.
    struct Place
    {
        std::shared_ptr<const Descriptor> folder;
        std::string name;
    };

public:
    /// A file being written. It vanishes unless it is committed.
    ///
    /// A file of no stated size must leave the file system its margin while it grows, its holes counted as written,
    /// since a copy of the file takes room for them: nothing else would stop it before the disk is full. Where it
    /// would not, writing ends with `OutputError`. A file of stated size may be as sparse as the archive made it.
    class File
    {
    public:
        File(Place place, Attributes attributes, bool hideUntilComplete, bool isSizeStated);
        ~File();

        void write(std::string_view bytes);
        void leaveHole(std::int64_t length);
        void commit();

    private:
        void requireRoom(std::uint64_t more) const;

        Place m_place;
        Attributes m_attributes;
        bool m_isSizeStated;
        /// What it is called meanwhile; empty once it is committed.
        std::string m_workingName;
        Descriptor m_descriptor;
        std::uint64_t m_holes = 0;
        /// What may be written before the room is looked at again.
        std::uint64_t m_unchecked = 0;
    };

    /// Creates the folder if it is missing.
    explicit Destination(const ExtractOptions &options);

    /// A hidden name that nothing has.
    static std::string provisionalName();

    std::unique_ptr<File> createFile(const std::string &path, const Attributes &attributes, bool isSizeStated = true);
    void makeFolder(const std::string &path);
    void makeSymbolicLink(const std::string &path, const std::string &text, const Attributes &attributes);
    void makeHardLink(const std::string &path, const std::string &existingPath);

    void publish(const std::string &provisionalName, const std::string &path);
    /// Never replaces what is at `newPath`.
    void move(const std::string &path, const std::string &newPath);
    void discard(const std::string &provisionalName) const;

    /// Last of all, and a folder after those in it: writing changes its time, and its mode may forbid writing.
    void finishFolder(const std::string &path, const Attributes &attributes);

private:
    Place placeOf(const std::string &path);
    Attributes allowed(Attributes attributes, mode_t neededWhenShared) const;

    bool m_isShared;
    /// The user's umask, which `fchmod` does not apply by itself.
    mode_t m_fileMask;
    std::shared_ptr<const Descriptor> m_root;
    /// The folder last walked to, with its closing "/". Most entries lie in it or below it.
    std::string m_folderPath;
    std::shared_ptr<const Descriptor> m_folder;
};

} // namespace engine
