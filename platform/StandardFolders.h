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

} // namespace StandardFolders
