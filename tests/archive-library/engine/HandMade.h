#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

// Archives that no tool would write, all without compression.

struct Member
{
    std::string name;
    /// For a link, its target.
    std::string content = "data";
    mode_t mode = S_IFREG | 0644;
    bool isHardLink = false;
};

inline Member symbolicLink(std::string name, std::string target)
{
    return {std::move(name), std::move(target), S_IFLNK | 0777};
}

inline Member hardLink(std::string name, std::string target)
{
    return {std::move(name), std::move(target), S_IFREG | 0644, true};
}

inline Member folder(std::string name, mode_t mode = 0755)
{
    return {std::move(name) + '/', "", S_IFDIR | mode};
}

using Members = std::vector<Member>;

QByteArray tarOf(const Members &members);
QByteArray zipOf(const Members &members);

/// The kind of cpio that states sums.
QByteArray summedCpioOf(const Members &members);

/// A RAR 5 of one small file "f", with this BLAKE2sp hash in place of a CRC.
QByteArray hashedRarOf(const std::string &content, const QByteArray &hash);

/// These hold plain files only, and their paths are parted by backslashes.
QByteArray windowsZipOf(const Members &members);
QByteArray cabOf(const Members &members);
QByteArray lhaOf(const Members &members);

/// How an lha names its members, from the level of its headers on. The names of `Member` are UTF-8 here.
struct LhaStyle
{
    int level = 0;
    /// Of the names in the plain headers, and of the folders of a path, which levels 1 to 3 keep apart; none keeps
    /// the bytes as they are.
    std::string encoding;
    /// Names in UTF-16 besides, in headers of their own, as archivers on Windows add them.
    bool hasUtf16 = false;
    std::optional<std::uint32_t> codePage;
};
QByteArray lhaOf(const Members &members, const LhaStyle &style);
