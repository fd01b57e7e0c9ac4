#include "archive-library/QNLAWrapper.h"

#include "archive-library/Dispatch.h"
#include "archive-library/FreeNames.h"
#include "archive-library/HiddenFolder.h"
#include "archive-library/Logging.h"
#include "archive-library/QNFileControl.h"
#include "archive-library/zip-writer/ZipWriter.h"
#include "platform/FileTree.h"

#include <algorithm>
#include <set>

namespace fs = std::filesystem;

namespace {

enum class Layout { SingleFolder, EnclosedItems, PlainFiles };

Layout layoutOf(const QStringList &files)
{
    if (std::ranges::none_of(files, QNFileControl::checkIsDir))
        return Layout::PlainFiles;
    return files.size() == 1 ? Layout::SingleFolder : Layout::EnclosedItems;
}

/// The name that the item has in its folder, even when it is called "." or "photos/".
fs::path nameOf(fs::path item)
{
    if (!item.has_filename())
        item = item.parent_path();
    if (item.filename() == "." || item.filename() == "..")
        item = fs::canonical(item);
    return item.has_filename() ? item.filename() : asFolderName({});
}

zipwriter::Contents contentsOf(const QNLAWrapper::Compression &job, Layout layout)
{
    if (job.files.isEmpty())
        throw std::runtime_error("there is nothing to compress");
    zipwriter::Contents contents;
    if (layout == Layout::EnclosedItems)
        contents.enclosingFolder = asFolderName(toPath(job.desName).filename());

    std::set<fs::path> taken;
    for (const QString &file : job.files) {
        const fs::path path = toPath(file);
        const auto name = firstFreeName(nameOf(path), Numbering::BeforeExtension,
                                        [&](const fs::path &candidate) { return taken.insert(candidate).second; });
        if (!name)
            throw std::runtime_error("too many items have the same name");
        // Whoever compresses just a link to a folder means the folder.
        contents.items.push_back({layout == Layout::SingleFolder ? fs::canonical(path) : path, *name});
    }
    return contents;
}

bool compress(const QNLAWrapper::Compression &job, QNLAWrapper &wrapper)
{
    const auto report = [&](double fraction) {
        if (job.progressBlock)
            job.progressBlock(fraction, wrapper);
    };
    const Layout layout = layoutOf(job.files);
    report(layout == Layout::PlainFiles && job.files.size() == 1 ? -1.0 : 0.0);

    const zipwriter::Options options{
        .level = job.level,
        .password = job.pwd.toStdString(),
        .useAES = job.useAES && layout != Layout::PlainFiles,
        .volumeSize = static_cast<uint64_t>(std::max<qint64>(job.volumeSize, 0)),
    };
    const zipwriter::Observer observer{
        .progress = [&](uint64_t number, uint64_t total) { report(static_cast<double>(number) / total); },
        .shouldStop = isArchiveLibraryShuttingDown,
    };
    try {
        const fs::path zipPath = toPath(job.desPath);
        const HiddenFolder hidden(zipPath.parent_path());
        zipwriter::writeZip(zipPath, hidden.path(), contentsOf(job, layout), options, observer);
        return true;
    } catch (const std::exception &failure) {
        qCWarning(archiveLog, "%s was not written: %s", qUtf8Printable(job.desPath), failure.what());
        return false;
    }
}

} // namespace

void QNLAWrapper::archiveZipFile(Compression job)
{
    // A queued job is on a thread of the library already, which then does the work itself.
    safe_dispatch_async_global([self = retain(this), job = std::move(job)]() mutable {
        const bool success = compress(job, *self);
        if (!job.compeleteBlock)
            return;
        safe_dispatch_async_main([self = std::move(self), job = std::move(job), success] {
            // After a failure, whatever is at that path is not ours to touch.
            if (std::error_code ignored; success)
                fs::last_write_time(toPath(job.desPath), fs::file_time_type::clock::now(), ignored);
            job.compeleteBlock(success, /*cancelled=*/false, job.desPath, *self);
        });
    });
}
