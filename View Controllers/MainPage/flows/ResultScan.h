#pragma once

#include <QStringList>

// What is done to the result of an extraction. Both walk all of it, so they belong on a worker thread. Neither follows
// a link, not even when the result itself is one.

/// The web links and Windows programs that came with media files, relative to the result. A result with an HTML page
/// is taken for a saved web site, and has none.
QStringList suspiciousFiles(const QString &path);

/// Removes the hidden items that the settings name. Application bundles need theirs, so the first one ends the walk.
void removeHiddenFiles(const QString &path);
