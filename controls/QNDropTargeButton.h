#pragma once

#include "controls/MouseHoverSensitive.h"

#include <QStringList>

class QDropEvent;

/// Accepts a drag of local files and returns their paths; ignores any other drag and returns none. It is never
/// accepted as a move, after which the source would delete the files.
QStringList acceptLocalFiles(QDropEvent &event);

/// The invitation to drop files or click, shown while the file list is empty.
class QNDropTargeButton : public MouseHoverSensitiveButton
{
    Q_OBJECT

public:
    explicit QNDropTargeButton(QWidget *parent = nullptr);

    bool isReceivingDrag() const { return m_isReceivingDrag; }
    void setReceivingDrag(bool isReceiving);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void filesDropped(const QStringList &paths);

protected:
    void draw(QPainter &painter) const override;
    void drawFocus(QPainter &painter) const override;

    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool m_isReceivingDrag = false;
};
