/*
 * Declares a table model that keeps its own list of rated files, one per row, and the icons of the
 * two risk levels.
 */
#pragma once

#include "View Controllers/Dialogs/SuspiciousFileObject.h"

#include <QAbstractTableModel>
#include <QIcon>

/// The rows of the review sheet.
class SuspiciousFilesModel : public QAbstractTableModel
{
public:
    // The values serve as column indexes, so numberOfColumns has to stay last to equal their
    // count, here 3.
    enum Column { levelColumn, pathColumn, typeColumn, numberOfColumns };

    SuspiciousFilesModel(QList<SuspiciousFileObject> files, QObject *parent);

    int rowCount(const QModelIndex &parent) const override;
    int columnCount(const QModelIndex &parent) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<SuspiciousFileObject> m_files;
    QIcon m_highRisk{":/images/high_risk_level.svg"};
    QIcon m_lowRisk{":/images/low_risk_level.svg"};
};
