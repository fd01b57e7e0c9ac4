#pragma once

#include <QStringList>

// Relative paths start at the test's own home, which is also its working folder.

QString homePath(const QString &relativePath = {});

/// Writes the file, with the folders above it, and returns its absolute path.
QString writeFile(const QString &path, const QByteArray &content);
QString makeFolder(const QString &path);
QByteArray readFile(const QString &path);

/// The names directly inside the folder, hidden ones included, sorted.
QStringList namesIn(const QString &folder);

/// Every path below the folder, relative to it and in walking order; folders end in "/".
QStringList treeOf(const QString &folder);

/// Bytes that do not compress, the same for the same seed.
QByteArray randomBytes(qsizetype size, quint32 seed = 1);

/// Rewrites bytes of the file in place, to damage it or to give an entry a name that no tool would write.
void patchFile(const QString &path, const QByteArray &before, const QByteArray &after);
