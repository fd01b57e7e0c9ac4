#pragma once

#include <QImage>
#include <QMimeType>

#include <memory>
#include <variant>

class PdfPages;

/// What to do when the previewed file is a symbolic link. One that came out of an archive is never followed.
enum class Links { Follow, DoNotFollow };

/// What there is to show of a file.
struct PreviewContent
{
    /// Reads and decodes, so it is for a worker thread. It opens nothing but a regular file.
    static PreviewContent load(const QString &path, Links links);

    QString name;
    QMimeType type;
    /// Negative for what is not a regular file.
    qint64 size = -1;

    /// Nothing when the file is of another kind, damaged or too large to decode.
    std::variant<std::monostate, QImage, QString, std::shared_ptr<PdfPages>> body;
    /// The body is only the start of the text.
    bool isCutShort = false;
};
