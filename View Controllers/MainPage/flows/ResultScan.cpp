/*
 * Walks the result of an extraction, either to list files by the kind of their extension or to
 * remove hidden items. The list depends on the whole result: it is handed out when there were
 * media files and no web page. The removal reads the settings first and walks only if one of them
 * asks for it.
 */
#include "View Controllers/MainPage/flows/ResultScan.h"

#include "Common/settings/QNDefaults.h"
#include "Common/utilities/QNUtil.h"
#include "archive-library/QNFileControl.h"
#include "platform/FileTree.h"
#include "platform/TypeLists.h"

#include <QHash>

namespace fs = std::filesystem;

namespace {

enum class Kind { other, media, webPage, suspicious };

Kind kindOf(const QString &extension)
{
    static const QStringList webLinkExtensions = {"url",  "lnk",   "web", "xltd", "mht", "mhtml",
                                                  "xhtm", "xhtml", "htc", "htm",  "shtm"};
    // Has to come before the test for text/html, which would make a saved page suspicious.
    if (extension == "html")
        return Kind::webPage;
    // The checks take a file name, so "exe" is tested as "file.exe".
    const QString name = "file." + extension;
    const auto conforms = [&](const QStringList &types) {
        return QNUtil::fileConforms(QUrl::fromLocalFile(name), types);
    };
    if (webLinkExtensions.contains(extension) || conforms({"text/html"}) || QNFileControl::checkNameTypeForEXE(name))
        return Kind::suspicious;
    return conforms(QNUtil::audiovisualContent()) || conforms({"image/*"}) ? Kind::media : Kind::other;
}

bool isBundle(const fs::path &path)
{
    return path.native().ends_with(".app");
}

} // namespace

QStringList suspiciousFiles(const QString &path)
{
    const fs::path result = toPath(path);
    QHash<QString, Kind> kinds;
    QStringList found;
    walkTree(result, [&](const fs::path &item, const struct stat &status) {
        // A folder is harmless whatever its name, and would be removed with all it holds.
        if (S_ISDIR(status.st_mode))
            return Walk::Continue;
        const QString extension = pathExtension(fromPath(item)).toLower();
        // Each extension is classified once, however many files have it.
        if (!kinds.contains(extension))
            kinds.insert(extension, kindOf(extension));
        const Kind kind = kinds.value(extension);
        if (kind == Kind::suspicious)
            found << fromPath(item.lexically_relative(result));
        // One web page empties the answer, so the rest need not be read.
        return kind == Kind::webPage ? Walk::Stop : Walk::Continue;
    });
    const QList<Kind> seen = kinds.values();
    // Decided after the walk, as the media file may come after the suspicious ones.
    return seen.contains(Kind::media) && !seen.contains(Kind::webPage) ? found : QStringList();
}

void removeHiddenFiles(const QString &path)
{
    const bool removesAll = QNDefaults::value(Settings::ignoreAllHiddenFile);
    if (isBundle(toPath(path)) || (!removesAll && !QNDefaults::value(Settings::ignoreTempFile)))
        return;
    walkTree(toPath(path), [removesAll](const fs::path &item, const struct stat &) {
        if (isBundle(item))
            return Walk::Stop;
        const std::string name = item.filename();
        // With removesAll, ".git" and ".DS_Store" both go; otherwise just ".DS_Store" does.
        if (removesAll ? !name.starts_with('.') : name != ".DS_Store")
            return Walk::Continue;
        // The item is gone with its contents, so the walk must not enter it.
        removeTree(item);
        return Walk::SkipFolder;
    });
}
