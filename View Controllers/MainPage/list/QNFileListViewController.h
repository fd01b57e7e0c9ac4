#pragma once

#include "View Controllers/MainPage/list/FileListModel.h"

#include <QStackedWidget>

class FileTable;
class PreviewPanel;
class QNDropTargeButton;

/// The list of the files that the user has handed over, or the drop target while there are none.
class QNFileListViewController : public QStackedWidget
{
    Q_OBJECT

public:
    explicit QNFileListViewController(QWidget *parent = nullptr);

    FileListModel &model() { return *m_model; }
    const QList<QNFile> &files() const { return m_model->files(); }
    FileTable &tableView() const { return *m_tableView; }
    QList<QNFile> selectedFiles() const;

    // Both skip what cannot be read, and select the rows that they return.
    /// Returns the indexes of the rows that are new to the list.
    QList<int> addFiles(const QList<QUrl> &urls);
    /// Returns the indexes of all rows that now stand for the URLs. A folder never counts as an archive.
    QList<int> addItems(const QList<QUrl> &urls);

    /// Stops the extraction of each row, queued or under way. The row of an archive that is being made stays.
    void removeFiles(const QList<QNFile> &rows);

signals:
    void showArchivePreviewWindow(const QNFile &row);
    void cancelExtraction(const QNFile &row);
    void filesDropped(const QList<QUrl> &urls);
    void dropTargetClicked();

private:
    QWidget *makeEmptyPage();
    void connectActionCell();
    void showPageForRows();
    void showContextMenu(const QPoint &position);
    void passOnDrop(const QStringList &paths);
    void preview(const QNFile &row);
    void showQuickLookPanel(const QString &path);
    void clickDeleteOriginalFile(const QNFile &row);

    FileListModel *m_model;
    FileTable *m_tableView;
    QWidget *m_emptyPage;
    PreviewPanel *m_previewPanel = nullptr;
};
