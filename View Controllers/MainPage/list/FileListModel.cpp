/*
 * Keeps the rows of the file list and serves them to a view as a flat table. A hash from shown
 * path to row numbers makes lookups quick, and has to be kept in step with the rows: changes to a
 * listed row go through replace, and additions and removals update the hash themselves. A second
 * hash holds the total size of multi-volume sets, which is computed in the background and shown in
 * place of the single file's size once it arrives.
 */
#include "View Controllers/MainPage/list/FileListModel.h"

#include "archive-library/QNFileControl.h"
#include "platform/Background.h"
#include "platform/Localization.h"
#include "platform/ShownName.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/FileIcons.h"
#include "platform/widgets/Labels.h"

#include <QFileInfo>

#include <set>

namespace {

// In the order of FileListModel::Column, because headerData picks a title by its section number.
constexpr TextKey columnTitles[] = {
    "QNFileListViewController.NameColumn.Title"_key,         "QNFileListViewController.FilePathTableColumn.Title"_key,
    "QNFileListViewController.SizeTableColumn.Title"_key,    "QNFileListViewController.PathTableColumn.Title"_key,
    "QNFileListViewController.ActionsTableColumn.Title"_key,
};

// This is the key of m_indexesByPath, so entries must be stored, looked up and removed with the
// same function.
const QString &shownPath(const QNFile &row)
{
    return row.tmpArchiveObject ? row.tmpArchiveObject->path : row.fileObject.path;
}

QString textOf(const QNFile &row, int column)
{
    const auto &placeholder = row.tmpArchiveObject;
    switch (column) {
    case FileListModel::NameColumn:
        return shownName(placeholder ? placeholder->name : row.fileObject.name);
    case FileListModel::TypeColumn:
        return placeholder ? placeholder->type : row.localizedTypeDescription();
    case FileListModel::PathColumn:
        return shownName(shownPath(row));
    default:
        return {};
    }
}

QIcon iconOf(const QNFile &row)
{
    const QIcon icon = row.tmpArchiveObject ? row.tmpArchiveObject->icon : row.effectiveIcon();
    // An archive that went to the Trash after its extraction keeps its row.
    return icon.isNull() ? iconForMimeType(mimeTypeForName(row.fileObject.name)) : icon;
}

QVariant alignmentOf(int column)
{
    switch (column) {
    case FileListModel::SizeColumn:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case FileListModel::ActionsColumn:
        return int(Qt::AlignCenter);
    default:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

} // namespace

bool isBusy(const QNFile &row)
{
    using enum QNFileActionStatus;
    const QNFileActionStatus status = row.actionStatus;
    // While one of these holds, add leaves the row as it is, so a job's progress is not
    // overwritten.
    return status == pending || status == extractionParsing || status == extracting || status == compressing;
}

QList<QNFile> FileListModel::filesAt(const QList<int> &indexes) const
{
    QList<QNFile> rows;
    for (const int index : indexes)
        rows << m_files[index];
    return rows;
}

std::optional<int> FileListModel::indexOf(const QNFile &row) const
{
    return find(row, [&](int index) { return m_files[index] == row; });
}

QList<int> FileListModel::add(const QList<QNFile> &rows)
{
    const int oldCount = rowCount();
    std::set<int> indexes;
    QList<QNFile> appended;
    for (const QNFile &row : rows) {
        // The path alone does not decide: a placeholder and a plain file that show the same path
        // are different rows.
        const auto listed =
            find(row, [&](int index) { return m_files[index].tmpArchiveObject == row.tmpArchiveObject; });
        // A new row's place is known before it is inserted. With three rows listed, the one at 1
        // and two new ones given, the result is 1, 3 and 4.
        indexes.insert(listed.value_or(oldCount + appended.size()));
        if (!listed)
            appended << row;
        else if (!isBusy(m_files[*listed]))
            replace(*listed, row);
    }
    if (!appended.isEmpty()) {
        beginInsertRows({}, oldCount, oldCount + int(appended.size()) - 1);
        m_files << appended;
        indexFrom(oldCount);
        endInsertRows();
    }
    for (const QNFile &row : std::as_const(appended))
        readSetSize(row);
    return {indexes.begin(), indexes.end()};
}

bool FileListModel::update(const QNFile &row, const std::function<void(QNFile &)> &change)
{
    const std::optional<int> index = indexOf(row);
    if (!index)
        return false;
    // The change is made on a copy, since replace needs the old row to find its hash entry and to
    // see whether the file is another one.
    QNFile changed = m_files[*index];
    change(changed);
    replace(*index, changed);
    return true;
}

void FileListModel::remove(const QList<QNFile> &rows)
{
    std::set<int, std::greater<>> indexes;
    for (const QNFile &row : rows) {
        // An index that is already taken is passed over, so two equal rows in the argument remove
        // two rows of the list and not the same one twice. Rows that are not listed are ignored.
        if (const auto found = find(row, [&](int index) { return m_files[index] == row && !indexes.contains(index); }))
            indexes.insert(*found);
    }

    // From the bottom up, so that the indexes still to come hold, and neighbours at once.
    for (auto next = indexes.begin(); next != indexes.end();) {
        // For 7, 4 and 3 this removes row 7 first and then rows 3 to 4 in one step.
        const int last = *next;
        int first = last;
        while (++next != indexes.end() && *next == first - 1)
            --first;
        beginRemoveRows({}, first, last);
        m_files.remove(first, last - first + 1);
        endRemoveRows();
    }
    // The rows below a removed one have moved up, and indexFrom only adds entries, so the old ones
    // must go first.
    m_indexesByPath.clear();
    indexFrom(0);
}

int FileListModel::rowCount(const QModelIndex &parent) const
{
    // A cell has no children, and Qt expects a table model to report none for a valid parent.
    return parent.isValid() ? 0 : int(m_files.size());
}

int FileListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    // The index must be a valid one of this model, as the row is not checked.
    const QNFile &row = m_files[index.row()];
    const bool isName = index.column() == NameColumn;
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == SizeColumn ? sizeText(row) : textOf(row, index.column());
    case Qt::ToolTipRole:
        return isName || index.column() == PathColumn ? plainToolTip(textOf(row, index.column())) : QVariant();
    case Qt::DecorationRole:
        return isName ? iconOf(row) : QVariant();
    case Qt::ForegroundRole:
        return isName ? QVariant() : Colors::secondaryText.color();
    case Qt::TextAlignmentRole:
        return alignmentOf(index.column());
    default:
        return {};
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role == Qt::DisplayRole)
        return localized(columnTitles[section]);
    return role == Qt::TextAlignmentRole ? alignmentOf(section) : QVariant();
}

std::optional<int> FileListModel::find(const QNFile &row, const std::function<bool(int)> &accepts) const
{
    std::optional<int> first;
    for (const int index : m_indexesByPath.values(shownPath(row))) {
        // The hash does not return the indexes in list order, so the lowest accepted one is
        // searched for. Indexes above the best so far are not tested.
        if ((!first || index < *first) && accepts(index))
            first = index;
    }
    return first;
}

void FileListModel::replace(int index, const QNFile &row)
{
    // Has to be determined before the row is overwritten, as does the old path for the hash entry
    // below.
    const bool isOtherFile = !(m_files[index].fileObject == row.fileObject);
    m_indexesByPath.remove(shownPath(m_files[index]), index);
    m_indexesByPath.insert(shownPath(row), index);
    m_files[index] = row;
    emit dataChanged(this->index(index, NameColumn), this->index(index, ActionsColumn));
    // As when a compression ends and its row becomes the new archive.
    if (isOtherFile)
        readSetSize(row);
}

void FileListModel::readSetSize(const QNFile &row)
{
    const FileObject &file = row.fileObject;
    // Only a file whose name or volume flag suggests an archive is worth a look at its folder.
    if (row.tmpArchiveObject || file.isDirectory ||
        !(row.isPartOfVolume || QNFileControl::checkNameTypeForArchive(file.path)))
        return;
    // Holds a copy of the path and nothing of the model, because it runs on another thread.
    const auto sumOfSet = [path = file.path]() -> std::optional<qint64> {
        const QStringList volumes = QNFileControl::volumesOf(path);
        // A single volume is no set, and its own size is already right.
        if (volumes.size() < 2)
            return std::nullopt;
        qint64 total = 0;
        for (const QString &volume : volumes)
            total += QFileInfo(volume).size();
        return total;
    };
    // The rows may have moved or gone by the time the total arrives, so it is stored by path and
    // the rows are looked up again. No total drops an earlier one, and if there was none, nothing
    // needs repainting.
    runInBackground(this, sumOfSet, [this, path = file.path](std::optional<qint64> total) {
        if (total)
            m_setSizes.insert(path, *total);
        else if (!m_setSizes.remove(path))
            return;
        for (const int index : m_indexesByPath.values(path))
            emit dataChanged(this->index(index, SizeColumn), this->index(index, SizeColumn));
    });
}

QString FileListModel::sizeText(const QNFile &row) const
{
    const FileObject &file = row.fileObject;
    if (row.tmpArchiveObject)
        return row.tmpArchiveObject->size;
    // Until a set's total is known, or if there is none, the file's own size is shown.
    return file.isDirectory ? "--" : fileSizeText(m_setSizes.value(file.path, file.size));
}

// Adds entries from this row to the end without removing any, so these rows must not be in the
// hash yet.
void FileListModel::indexFrom(int first)
{
    for (int index = first; index < rowCount(); ++index)
        m_indexesByPath.insert(shownPath(m_files[index]), index);
}
