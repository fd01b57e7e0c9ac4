#pragma once

#include <QAbstractScrollArea>
#include <QCache>

#include <memory>

class PdfPages;

/// The pages of a document one below the other, as wide as the view. Each is rendered in the background once it shows.
class PagesView : public QAbstractScrollArea
{
public:
    explicit PagesView(std::shared_ptr<PdfPages> pages);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Rendering
    {
        QImage image;
        QSize bounds;
    };

    /// The room that every page gets.
    QSize pageSize() const;
    int pageStride() const;
    void paintPage(QPainter &painter, int page, const QRect &room);
    void render(int page, QSize bounds);

    const std::shared_ptr<PdfPages> m_pages;
    QCache<int, Rendering> m_renderings;
    bool m_isRendering = false;
};
