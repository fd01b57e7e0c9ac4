#pragma once

#include "View Controllers/Dialogs/SuspiciousFileObject.h"

#include <QDialog>

#include <functional>

class QTreeView;

/// Lists the suspicious files of an extraction, which the user either removes or keeps.
class SecureExtractViewController : public QDialog
{
    Q_OBJECT

public:
    /// Presents a new review and returns it. After removing the files it reveals the folder, if the settings ask for
    /// that; after Cancel it only runs `onCancelAction`.
    static SecureExtractViewController *show(QWidget *presenter, const QStringList &relativePaths,
                                             const QString &folderPath, bool asModalWindow,
                                             const std::function<void()> &onCancelAction = {});
    using QDialog::show;

    void accept() override;

    QTreeView *const tableview;

private:
    SecureExtractViewController(const QStringList &relativePaths, const QString &folderPath);

    void setUpTable();

    QList<SuspiciousFileObject> m_suspiciousFiles;
    QString m_folderPath;
};
