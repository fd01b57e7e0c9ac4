#pragma once

#include <QStringList>

#include <optional>

/// The first folder, or the outermost of the later ones that hold it. Links are resolved for the comparison only.
QString outermostFolder(const QStringList &folders);

/// Whether the name is that of one volume of a set: "a.z01", "a.r00", "a.7z.001" or "a.part1.rar".
bool isVolumeName(const QString &name);

/// The path, or the first of "a 2.zip", "a 3.zip" and so on, that no file, no volume and no queued archive has.
QString freeArchivePath(const QString &path, const QStringList &queuedPaths);

/// The name in the path that was not UTF-8 on disk, if there is one. Qt has replaced its bytes and cannot reach the
/// item.
std::optional<QString> undecodableName(const QString &path);
