#pragma once

#include "Common/rows/QNFile.h"
#include "Common/shared/WormMessage.h"

#include <QObject>

class QNFileListViewController;

/// Where files enter the list, and what is started for them: from the user's hand, from the desktop's open requests,
/// from the download prompt and from the file manager's menu.
class FileIntake : public QObject
{
    Q_OBJECT

public:
    FileIntake(QWidget *page, QNFileListViewController &list);

    void addFiles(const QList<QUrl> &urls);
    /// Takes the task that the file manager left while nobody was listening, if there is one.
    void runPendingFinderTask();

signals:
    void extractionRequested(const QList<QNFile> &rows);
    void compressionRequested(const QList<QNFile> &rows);
    void activationRequested();

private:
    void openFiles();
    void openFilesAndExtract(const QStringList &files);
    void grantAccessThenPerform(const QList<QUrl> &urls, WormMessageAction action);
    void performFinderAction(const QList<QUrl> &urls, WormMessageAction action);
    /// Tells the user when a name cannot be used. The whole request is then refused, so that no item is missed unseen.
    bool checkNames(const QList<QUrl> &urls);
    /// The same for an item that cannot be read, which would otherwise fail later as a damaged archive.
    bool checkReadable(const QList<QUrl> &urls);
    QList<QNFile> addItems(const QList<QUrl> &urls);

    QWidget *m_page;
    QNFileListViewController &m_list;
};
