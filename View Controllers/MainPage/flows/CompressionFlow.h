#pragma once

#include "Common/rows/QNFile.h"

#include <QObject>

class QNFileListViewController;
class QNOperationQueueManager;

/// Takes rows from the compression sheet to a new zip archive, for which a placeholder row stands meanwhile.
class CompressionFlow : public QObject
{
    Q_OBJECT

public:
    CompressionFlow(QWidget *page, QNFileListViewController &list, QNOperationQueueManager &queueManager);

    void compressFiles(const QList<QNFile> &rows);

signals:
    void started();
    /// After every job, even while another still runs.
    void ended();

private:
    void applyCompressionSheet(const QList<QNFile> &rows, const QString &savePath, int level, const QString &password);
    void startCompression(const QList<QNFile> &rows, const QString &archivePath, int level, const QString &password);
    QNFile addPlaceholder(const FileObject &firstSource, const QString &archivePath);
    QStringList queuedArchivePaths() const;
    void showProgress(const QNFile &placeholder, double fraction);
    void handleCompressionResult(const QNFile &placeholder, bool success, const QStringList &paths);
    void handleCompressionFailure();

    QWidget *m_page;
    QNFileListViewController &m_list;
    QNOperationQueueManager &m_queueManager;
};
