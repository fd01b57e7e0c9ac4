/*
 * A flat, read-only table model over a list of rated files that is fixed at construction. Each
 * file is one row; the view asks data for the text, the risk icon and the tooltip of a cell, and
 * headerData for the column titles. Column numbers come from the Column enum throughout.
 */
#include "View Controllers/Dialogs/SuspiciousFilesModel.h"

#include "platform/Localization.h"
#include "platform/ShownName.h"
#include "platform/widgets/Labels.h"

namespace {

// Indexed by the Column values, so the order must match the enum: level is 0, path 1 and type 2.
constexpr TextKey columnTitles[] = {
    "SecureExtractViewController.levelColumn"_key,
    "SecureExtractViewController.pathColumn"_key,
    "SecureExtractViewController.typeColumn"_key,
};

QString cellText(const SuspiciousFileObject &file, int column)
{
    switch (column) {
    case SuspiciousFilesModel::levelColumn:
        return localized(file.riskLevel == SuspiciousRiskLevel::high ? "SuspiciousFileObject.RiskLevel.High"_key
                                                                     : "SuspiciousFileObject.RiskLevel.Low"_key);
    case SuspiciousFilesModel::typeColumn:
        return localized(file.suspiciousType == SuspiciousRiskType::executableBinary
                             ? "SuspiciousFileObject.FileType.baniry"_key
                             : "SuspiciousFileObject.FileType.weblink"_key);
    // The path column ends up here, so a string is returned for whatever column is asked for.
    default:
        return shownName(file.archivePath);
    }
}

} // namespace

SuspiciousFilesModel::SuspiciousFilesModel(QList<SuspiciousFileObject> files, QObject *parent)
    : QAbstractTableModel(parent), m_files(std::move(files))
{}

int SuspiciousFilesModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children. Without this test a tree view would
    // find the whole list again below each row.
    return parent.isValid() ? 0 : int(m_files.size());
}

int SuspiciousFilesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : numberOfColumns;
}

QVariant SuspiciousFilesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const SuspiciousFileObject &file = m_files[index.row()];
    if (role == Qt::DisplayRole)
        return cellText(file, index.column());
    if (role == Qt::DecorationRole && index.column() == levelColumn)
        return file.riskLevel == SuspiciousRiskLevel::high ? m_highRisk : m_lowRisk;
    // Gives the whole path, which the cell may show shortened.
    if (role == Qt::ToolTipRole && index.column() == pathColumn)
        return plainToolTip(shownName(file.archivePath));
    return {};
}

QVariant SuspiciousFilesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The range is tested because the section indexes the title array directly. Returning nothing
    // for the vertical header also suppresses the row numbers of the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= numberOfColumns)
        return {};
    return localized(columnTitles[section]);
}
