#pragma once

#include <QStringList>

/// The extensions in a list of `resources/data`, "SupportArchiveType" or "MonitorArchiveType", each in lower and in
/// upper case. Empty when there is no such list.
QStringList readTypeList(const QString &name);

/// What follows the last dot of the path's last component. The dot that hides a file starts no extension.
QString pathExtension(const QString &path);
