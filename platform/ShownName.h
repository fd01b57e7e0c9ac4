#pragma once

#include <QString>

/// A name from a file or an archive as it may be shown. Direction controls, which would make "\u202Etxt.exe" read
/// as "exe.txt", become visible escapes such as "<U+202E>". Only for showing: the name itself stays as it is.
QString shownName(const QString &name);
