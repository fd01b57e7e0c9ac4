#pragma once

#include <QString>

/// Where the programs keep their files. None of these creates a folder, except `temporary`.
namespace StandardFolders {

QString configuration();
QString applicationSupport();
QString caches();
QString groupContainer(const QString &applicationGroup);

/// The running program's own scratch folder, readable by the user alone. It gets emptied, so it is never /tmp.
QString temporary();

/// For a program that can run several times at once: takes another scratch folder, at start-up.
void setTemporary(const QString &folder);

} // namespace StandardFolders
