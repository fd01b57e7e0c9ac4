/*
 * Tries one candidate name after another against the disk and the caller's reservations, and
 * creates nothing, so the returned name is not claimed.
 */
#include "Common/basics/FileUrls.h"

#include "platform/FileTree.h"

QUrl uniqueFileURL(const QUrl &url, const std::function<bool(const QString &)> &isReserved)
{
    const auto isFree = [&](const std::filesystem::path &path) {
        return !itemExists(path) && !(isReserved && isReserved(fromPath(path)));
    };
    // With its trailing slash a folder's path would have an empty file name, and the number would
    // have no stem to follow.
    const std::filesystem::path wanted = toPath(url.adjusted(QUrl::StripTrailingSlash).toLocalFile());
    if (isFree(wanted))
        return url;
    // Counting starts at 2 because the unnumbered name stands for the first.
    for (int number = 2;; ++number) {
        const std::string name = wanted.stem().string() + ' ' + std::to_string(number) + wanted.extension().string();
        if (const std::filesystem::path path = wanted.parent_path() / name; isFree(path))
            return QUrl::fromLocalFile(fromPath(path));
    }
}
