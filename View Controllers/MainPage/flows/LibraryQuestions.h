#pragma once

#include "Common/rows/QNFile.h"
#include "archive-library/QNLAWrapper.h"

#include <QPointer>
#include <QWidget>

/// Answers the archive library for one extraction, on its worker thread.
class LibraryQuestions : public QNLAWrapperDelegate, public std::enable_shared_from_this<LibraryQuestions>
{
public:
    /// Runs on the main thread while the page lives, with the latest counts and far less often than once an entry.
    using CountHandler = std::function<void(int extracted, int parsed)>;

    LibraryQuestions(QNFile row, QWidget *page, CountHandler showCounts);

    QString unarchiverNeedPassword(QNLAWrapper &wrapper) override;
    bool unarchiverContinueWithError(QNLAWrapper &wrapper, const QString &entry) override;
    void unarchiverDidExtracted(QNLAWrapper &, int numberOfItemsExtracted, int numberOfParsedItems) override;

private:
    const QNFile m_row;
    const QPointer<QWidget> m_page;
    const CountHandler m_showCounts;
    std::atomic<int> m_extractedCount = 0;
    std::atomic<bool> m_isReportOnItsWay = false;
};
