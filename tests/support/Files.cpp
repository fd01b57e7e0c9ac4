/*
 * Writes, reads and lists files for tests, with each path resolved by homePath, which leaves
 * absolute paths where they are. Failures are reported to the running test through gtest rather
 * than thrown, so a caller goes on after one.
 */
#include "tests/support/Files.h"

#include "platform/FileTree.h"

#include <QDir>
#include <QRandomGenerator>

#include <gtest/gtest.h>

QString homePath(const QString &relativePath)
{
    return QDir::cleanPath(QDir::home().absoluteFilePath(relativePath));
}

QString writeFile(const QString &path, const QByteArray &content)
{
    QFile file(homePath(path));
    makeFolder(QFileInfo(file).path());
    EXPECT_TRUE(file.open(QFile::WriteOnly) && file.write(content) == content.size()) << path.toStdString();
    return file.fileName();
}

QString makeFolder(const QString &path)
{
    EXPECT_TRUE(QDir().mkpath(homePath(path))) << path.toStdString();
    return homePath(path);
}

QByteArray readFile(const QString &path)
{
    QFile file(homePath(path));
    EXPECT_TRUE(file.open(QFile::ReadOnly)) << path.toStdString();
    return file.isOpen() ? file.readAll() : QByteArray();
}

QStringList namesIn(const QString &folder)
{
    return QDir(homePath(folder))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList treeOf(const QString &folder)
{
    const QString root = homePath(folder);
    QStringList paths;
    walkTree(toPath(root), [&](const auto &path, const struct stat &status) {
        // Cuts off the root and the slash after it: below "/h/x", of size 4, "/h/x/d/f" from
        // position 5 on is "d/f".
        paths << fromPath(path).mid(root.size() + 1) + (S_ISDIR(status.st_mode) ? "/" : "");
        return Walk::Continue;
    });
    return paths;
}

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = static_cast<char>(generator.generate());
    return bytes;
}

void patchFile(const QString &path, const QByteArray &before, const QByteArray &after)
{
    QByteArray bytes = readFile(path);
    // Equal lengths keep all other bytes at their offsets. If the bytes are not found, the file
    // stays as it was; otherwise each occurrence is replaced.
    ASSERT_TRUE(before.size() == after.size() && bytes.contains(before));
    writeFile(path, bytes.replace(before, after));
}
