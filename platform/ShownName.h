#pragma once

#include <QString>

/// A name from a file or an archive as it may be shown. Characters that would mislead or vanish become visible escapes
/// such as "<U+202E>": direction controls, which would make "\u202Etxt.exe" read as "exe.txt", and the C0 and C1
/// controls and DEL, which fonts draw as empty boxes or not at all. Only for showing: the name itself stays as it is.
QString shownName(const QString &name);
