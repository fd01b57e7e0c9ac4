#pragma once

#include <QImage>

#include <memory>

class QFile;

/// An open PDF document, for any thread.
class PdfPages
{
public:
    virtual ~PdfPages() = default;

    /// At least 1.
    int count = 0;
    QSizeF firstPageSize;

    /// The page, as large as fits the bounds. It is transparent where the paper shows.
    virtual QImage render(int page, QSize bounds) = 0;
};

/// The entry of the module VelmoPdf. It leaves `pages` alone when the document is damaged or locked.
extern "C" void velmoOpenPdf(std::unique_ptr<QFile> file, std::shared_ptr<PdfPages> &pages);
