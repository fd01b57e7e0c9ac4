#include "extensions/thumbnail/ThumbnailProvider.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

bool ThumbnailProvider::provideThumbnailForFileRequest(int size, const QString &outputPath)
{
    QSvgRenderer icon(QString(":/qn_archive_icon.svg"));
    QImage thumbnail(size, size, QImage::Format_ARGB32_Premultiplied);
    if (!icon.isValid() || thumbnail.isNull())
        return false;

    thumbnail.fill(Qt::transparent);
    QPainter painter(&thumbnail);
    icon.render(&painter);
    painter.end();

    // Unbuffered, or a full disk would go unnoticed.
    QFile output(outputPath);
    return output.open(QFile::WriteOnly | QFile::Unbuffered) && thumbnail.save(&output, "PNG");
}
