#pragma once

#include "Common/operations/QNOperationQueueManager.h"
#include "View Controllers/MainPage/flows/CompressionFlow.h"
#include "View Controllers/MainPage/flows/ExtractionFlow.h"
#include "View Controllers/MainPage/flows/FileIntake.h"

#include <QWidget>

class QNFooterViewController;
enum class RatingResponse;

/// The main page: the file list above the footer. It joins them to the three objects that do its work.
class QNViewController : public QWidget
{
    Q_OBJECT

public:
    explicit QNViewController(QWidget *parent = nullptr);

    void addFiles(const QList<QUrl> &urls) { m_intake.addFiles(urls); }
    void runPendingFinderTask() { m_intake.runPendingFinderTask(); }
    void extractTargetFiles(const QList<QNFile> &rows) { m_extraction.extractTargetFiles(rows); }
    void compressFiles(const QList<QNFile> &rows) { m_compression.compressFiles(rows); }

    bool hasJobs();

    QNOperationQueueManager operationQueueManager;
    QNFileListViewController *const fileListViewController;
    QNFooterViewController *const footerViewController;

signals:
    void activationRequested();
    /// The extractions are over and nothing waits for the user, who wants the application out of the way then.
    void hideRequested();
    void feedbackRequested();
    void compressionStarted();
    void compressionEnded();

private:
    void actionCompress();
    void actionExtract();
    void hideIfWanted();

    // In QNViewController+Promote.cpp
    bool showRatingIfNeeded();
    void showRatingView();
    void handleRatingResponse(RatingResponse response);
    static void requestStoreReview();
    static void handleServerConfigLoaded();

    FileIntake m_intake;
    ExtractionFlow m_extraction;
    CompressionFlow m_compression;
};
