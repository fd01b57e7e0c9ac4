#pragma once

class QByteArray;
class QString;

/// Makes the file, and the folders above it, readable by the user alone. A reader, or the next run after a crash,
/// finds either the old content or all of the new. A failure is logged.
bool replaceFile(const QString &path, const QByteArray &content);
