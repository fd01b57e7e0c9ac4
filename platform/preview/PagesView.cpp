/*
 * Shows a document as a column of equal rooms, each as wide as the view, with one rendering at a
 * time in the background. Painting draws what the cache holds and asks for a page that is missing
 * or was rendered for other bounds. When a rendering arrives, the repaint that follows asks for
 * the next one still wanted.
 */
#include "platform/preview/PagesView.h"

#include "platform/Background.h"
#include "platform/preview/PdfPages.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Painting.h"

#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int gap = 10;

} // namespace

PagesView::PagesView(std::shared_ptr<PdfPages> pages) : m_pages(std::move(pages))
{
    setFrameShape(NoFrame);
    // Otherwise the bar would narrow the pages until they fit without it, for ever.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(40);
}

QSize PagesView::pageSize() const
{
    const int width = std::max(viewport()->width(), 40);
    // No division by zero: velmoOpenPdf() passes on no document whose first page is empty. A page
    // of 595 by 842 has shape 1.415, so a width of 600 gives a height of 849.
    const qreal shape = std::clamp(m_pages->firstPageSize.height() / m_pages->firstPageSize.width(), 0.25, 4.0);
    return {width, qRound(width * shape)};
}

int PagesView::pageStride() const
{
    return pageSize().height() + gap;
}

void PagesView::resizeEvent(QResizeEvent *)
{
    const int height = viewport()->height();
    // No gap follows the last page: 3 pages with a stride of 859 are 2567 long. The product is
    // taken in 64 bits and capped at what a scroll bar can hold.
    const qint64 length = std::min<qint64>(qint64(m_pages->count) * pageStride() - gap, INT_MAX);
    verticalScrollBar()->setRange(0, std::max(0, int(length) - height));
    verticalScrollBar()->setPageStep(height);
    // The pages in view, and a few to go back to.
    m_renderings.setMaxCost(height / pageStride() + 4);
}

void PagesView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const int scrolled = verticalScrollBar()->value();
    QRect room({0, -(scrolled % pageStride())}, pageSize());
    for (int page = scrolled / pageStride(); page < m_pages->count && room.top() < viewport()->height(); ++page) {
        paintPage(painter, page, room);
        room.translate(0, pageStride());
    }
}

void PagesView::paintPage(QPainter &painter, int page, const QRect &room)
{
    const Rendering *known = m_renderings.object(page);
    const QImage image = known ? known->image : QImage();
    const QSize size = image.isNull() ? room.size() : image.size().scaled(room.size(), Qt::KeepAspectRatio);
    const QRect paper = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, size, room);
    painter.fillRect(paper, Qt::white);
    painter.drawImage(paper, image);
    strokeRounded(painter, paper, 0, Colors::controlBorder);

    // A failed rendering is cached as a null image with its bounds, so it is not tried again at
    // the same size while it stays cached.
    if (const QSize bounds = room.size() * devicePixelRatio(); !known || known->bounds != bounds)
        render(page, bounds);
}

void PagesView::render(int page, QSize bounds)
{
    // One at a time: the repaint after it asks for whichever page is in view by then.
    if (std::exchange(m_isRendering, true))
        return;
    // The task shares ownership of the document, which thus outlives a view that is closed
    // meanwhile.
    runInBackground(
        this, [pages = m_pages, page, bounds] { return pages->render(page, bounds); },
        [this, page, bounds](const QImage &image) {
            m_isRendering = false;
            m_renderings.insert(page, new Rendering{image, bounds});
            viewport()->update();
        });
}
