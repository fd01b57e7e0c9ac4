#pragma once

#include "Common/rows/QNFile.h"

#include <QAbstractTableModel>
#include <QMultiHash>

#include <functional>

/// Whether a job that is queued or running has the row.
bool isBusy(const QNFile &row);

/// The rows of the file list, in the order in which they were added.
class FileListModel : public QAbstractTableModel
{
public:
    enum Column { NameColumn, SizeColumn, TypeColumn, PathColumn, ActionsColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    const QList<QNFile> &files() const { return m_files; }
    QList<QNFile> filesAt(const QList<int> &indexes) const;
    /// The first row that equals this one.
    std::optional<int> indexOf(const QNFile &row) const;

    /// Appends the rows of files that are not listed yet. Each other one takes the place of its file's row, unless
    /// that is busy. Returns where they all stand, ascending.
    QList<int> add(const QList<QNFile> &rows);
    /// Changes the first row that equals this one, and tells whether there is one.
    bool update(const QNFile &row, const std::function<void(QNFile &)> &change);
    /// Removes one equal row for each of these.
    void remove(const QList<QNFile> &rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    /// The first of the rows that show the same path as `row` which `accepts` takes.
    std::optional<int> find(const QNFile &row, const std::function<bool(int index)> &accepts) const;
    void replace(int index, const QNFile &row);
    void indexFrom(int first);
    /// Finds out, off the main thread, whether the row's file is one volume of a set, and then shows the set's size.
    void readSetSize(const QNFile &row);
    QString sizeText(const QNFile &row) const;

    QList<QNFile> m_files;
    QMultiHash<QString, int> m_indexesByPath;
    /// The bytes of all the volumes of each file that is one of a set.
    QHash<QString, qint64> m_setSizes;
};
