#pragma once

#include <QIcon>
#include <QMimeType>

/// The type that the name's extension stands for; the file need not exist.
QMimeType mimeTypeForName(const QString &fileName);

/// The kind of file in the language that the user has chosen, starting with a capital. For any thread.
QString kindText(const QMimeType &type);

/// The icon theme's picture for the type, else one of our own. Main thread only.
QIcon iconForMimeType(const QMimeType &type);
QIcon iconForFolder();

/// In powers of 1000, as file managers count. Empty for a negative size.
QString fileSizeText(qint64 bytes);
