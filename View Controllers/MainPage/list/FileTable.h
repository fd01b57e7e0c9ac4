#pragma once

#include <QTreeView>

class FileListModel;

/// The table of the file list: its columns, and the keys, double clicks and drops that it takes.
class FileTable : public QTreeView
{
    Q_OBJECT

public:
    explicit FileTable(FileListModel &model, QWidget *parent = nullptr);

    /// Ascending.
    QList<int> selectedRows() const;
    /// Adds the rows, given ascending, to the selection and scrolls to the last.
    void select(const QList<int> &rows);

signals:
    void previewRequested(int row);
    void removalRequested();
    void filesDropped(const QStringList &paths);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    /// Until the user drags one, the columns share the width among themselves, as far as their texts let them.
    void layOutColumns();
};
