/*
 * Opens a PDF with Qt PDF and hands it over only when its first page has a size.
 */
#include "platform/preview/PdfPages.h"

#include <QFile>
#include <QPdfDocument>

namespace {

/// Qt PDF has a lock of its own around every call.
class QtPdfPages : public PdfPages
{
public:
    explicit QtPdfPages(std::unique_ptr<QFile> file) : m_file(std::move(file))
    {
        m_document.load(m_file.get());
        // On failure firstPageSize stays empty, which is how velmoOpenPdf() tells that there is
        // nothing to hand over.
        if (m_document.status() != QPdfDocument::Status::Ready)
            return;
        count = m_document.pageCount();
        firstPageSize = m_document.pagePointSize(0);
    }

    QImage render(int page, QSize bounds) override
    {
        const QSizeF size = m_document.pagePointSize(page);
        return size.isEmpty() ? QImage() : m_document.render(page, size.scaled(bounds, Qt::KeepAspectRatio).toSize());
    }

private:
    // Declared before the document, which reads from it, so that it is destroyed after it.
    const std::unique_ptr<QFile> m_file;
    QPdfDocument m_document;
};

} // namespace

void velmoOpenPdf(std::unique_ptr<QFile> file, std::shared_ptr<PdfPages> &pages)
{
    if (auto opened = std::make_shared<QtPdfPages>(std::move(file)); !opened->firstPageSize.isEmpty())
        pages = std::move(opened);
}
