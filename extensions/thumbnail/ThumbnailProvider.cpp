#include "extensions/thumbnail/ThumbnailProvider.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

bool ThumbnailProvider::provideThumbnailForFileRequest(int size, const QString &outputPath)
{
    QSvgRenderer icon(QString(":/qn_archive_icon.svg"));
    QImage thumbnail(size, size, QImage::Format_RGB32);
    if (!icon.isValid() || thumbnail.isNull())
        return false;

    // GNOME Files would show a chequerboard through whatever is transparent.
    thumbnail.fill(QColor(0xf1f8f1));
    const qreal margin = size / 12.0;
    QPainter painter(&thumbnail);
    icon.render(&painter, QRectF(thumbnail.rect()).adjusted(margin, margin, -margin, -margin));
    painter.end();

    // Unbuffered, or a full disk would go unnoticed.
    QFile output(outputPath);
    return output.open(QFile::WriteOnly | QFile::Unbuffered) && thumbnail.save(&output, "PNG");
}
