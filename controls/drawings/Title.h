#pragma once

#include <QFont>
#include <QRectF>

class QColor;
class QPainter;

struct TitleAttributes
{
    QFont font;
    Qt::Alignment alignment = Qt::AlignHCenter;
};

/// The attributes with which toolbar titles are measured and drawn.
TitleAttributes toolbarTitleAttributes();

/// Wraps the text to the box's width, centres it vertically, moves it up by `lift` and clips it to the box.
void drawTitle(QPainter &painter, const QString &text, const TitleAttributes &attributes, const QColor &color,
               const QRectF &box, qreal lift);
