/*
 * Answers questions about paths and names, without state. Folders are resolved before they are
 * compared, so two spellings of one folder match, while the results keep the caller's spelling.
 * Names are judged by their text, and the disk is asked for what is taken or can be reached.
 */
#include "View Controllers/MainPage/flows/PathRules.h"

#include "Common/basics/FileUrls.h"
#include "platform/FileTree.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace fs = std::filesystem;

namespace {

fs::path resolved(const fs::path &path)
{
    // On an error the path counts as it was given.
    std::error_code error;
    const fs::path real = fs::weakly_canonical(path, error);
    return error ? path : real;
}

bool liesAbove(const fs::path &folder, const fs::path &other)
{
    // Whole components are compared: "/a/b" lies above "/a/b/c", but not above "/a/bc" or itself.
    const auto [inFolder, inOther] = std::mismatch(folder.begin(), folder.end(), other.begin(), other.end());
    return inFolder == folder.end() && inOther != other.end();
}

} // namespace

QString outermostFolder(const QStringList &folders)
{
    QStringList distinct = folders;
    distinct.removeDuplicates();
    QString pick = distinct.value(0);
    for (const QString &folder : std::as_const(distinct)) {
        if (liesAbove(resolved(toPath(folder)), resolved(toPath(pick))))
            pick = folder;
    }
    return pick;
}

bool isVolumeName(const QString &name)
{
    static const QRegularExpression volume(R"(.\.([zr]\d{2,}|\d{3}|part\d+\.rar)$)",
                                           QRegularExpression::CaseInsensitiveOption);
    return volume.match(name).hasMatch();
}

QString freeArchivePath(const QString &path, const QStringList &queuedPaths)
{
    static const QRegularExpression zipVolume(R"(^\.z\d{2,}$)");
    const fs::path folder = resolved(toPath(path).parent_path());
    std::set<fs::path> takenStems;
    // A volume reserves its stem: "a.z01" makes "a.zip" unavailable even if no such file exists.
    for (const fs::path &item : itemsIn(folder)) {
        if (zipVolume.match(fromPath(item.extension())).hasMatch())
            takenStems.insert(item.stem());
    }
    for (const QString &queued : queuedPaths) {
        if (resolved(toPath(queued).parent_path()) == folder)
            takenStems.insert(toPath(queued).stem());
    }
    const auto isReserved = [&](const QString &candidate) { return takenStems.contains(toPath(candidate).stem()); };
    return uniqueFileURL(QUrl::fromLocalFile(path), isReserved).toLocalFile();
}

std::optional<QString> undecodableName(const QString &path)
{
    const qsizetype position = path.lastIndexOf(QChar::ReplacementCharacter);
    // A name may really contain this character, and then the item is found under it.
    if (position < 0 || itemExists(toPath(path)))
        return std::nullopt;
    // The component around the mark, with U+FFFD as "?": "/x/b?d/c" gives "b?d".
    return path.mid(path.lastIndexOf('/', position) + 1).section('/', 0, 0);
}
