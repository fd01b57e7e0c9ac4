#pragma once

#include "Common/basics/QNError.h"
#include "Common/rows/QNFile.h"
#include "archive-library/QNLAWrapper.h"

#include <QObject>

class FileListModel;
class QNOperationQueueManager;

/// Takes rows from the user's request to the result on screen: destination, jobs, the rows' states and what follows.
class ExtractionFlow : public QObject
{
    Q_OBJECT

public:
    ExtractionFlow(QWidget *page, FileListModel &rows, QNOperationQueueManager &queueManager);

    void extractTargetFiles(const QList<QNFile> &rows);
    void cancelExtraction(const QNFile &row);
    /// Whether something is being done for a job that is not in the queue yet, or no longer.
    bool hasStepsUnderWay() const { return m_stepsUnderWay > 0; }

signals:
    /// The last job has succeeded, and its result has been dealt with.
    void allSucceeded();

private:
    QList<QNFile> archivesAmong(const QList<QNFile> &rows);
    void start(const QList<QNFile> &archives, const QString &destination);
    void enqueueExtraction(const QNFile &row, const QString &destination, const std::optional<QString> &savedPassword,
                           const QStringList &notePasswords);
    bool setState(const QNFile &row, QNFileActionStatus status, double progress);
    void updateExtractedCount(const QNFile &row, int extracted, int parsed);

    void handleEnding(const QNFile &row, QNLAWrapper::Ending ending, const QString &resultPath,
                      const QNLAWrapper &wrapper);
    /// A result at the path: `isWhole`, or with entries left out.
    void handleSuccess(const QNFile &row, const QString &resultPath, const QNLAWrapper &wrapper, bool isWhole);
    /// `isWhole` unless entries were left out.
    void presentResult(const QString &resultPath, const std::optional<QStringList> &suspicious, bool isLast,
                       bool isWhole);
    /// Whether the row is still listed, so that the user is to hear of the failure.
    bool markFailed(const QNFile &row);

    /// For what may take long: the walks over a result, and the password store, which may wait for the keyring.
    template <typename Work, typename Done>
    void runStep(Work work, Done done);
    void runStep(const std::function<void()> &work);

    QWidget *m_page;
    FileListModel &m_rows;
    QNOperationQueueManager &m_queueManager;
    /// Of the job that ended last.
    bool m_extractSuccess = true;
    /// Whether a job since the queue was last empty delivered a result without some of its entries.
    bool m_hasLeftOutEntries = false;
    int m_stepsUnderWay = 0;
};
