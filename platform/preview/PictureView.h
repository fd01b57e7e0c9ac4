#pragma once

#include <QImage>
#include <QWidget>

/// A picture in the middle, shrunk to fit and never enlarged.
class PictureView : public QWidget
{
public:
    explicit PictureView(QImage picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QImage m_picture;
    QImage m_fitted;
};
