/*
 * A dialog that lists the rated files of an extracted folder and removes them when confirmed. The
 * constructor rates the paths once, and both the table and the later removal work from that list.
 * Accepting starts the removal in the background and closes the dialog at once, while rejecting
 * leaves the files alone and runs the caller's callback, if there is one.
 */
#include "View Controllers/Dialogs/SecureExtractViewController.h"

#include "Common/settings/QNDefaults.h"
#include "View Controllers/Dialogs/SuspiciousFilesModel.h"
#include "archive-library/Dispatch.h"
#include "controls/PlateButtons.h"
#include "controls/QNNSTableRowView.h"
#include "platform/Localization.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Sheet.h"
#include "platform/widgets/SheetLayout.h"
#include "platform/widgets/Workspace.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QTreeView>

SecureExtractViewController *SecureExtractViewController::show(QWidget *presenter, const QStringList &relativePaths,
                                                               const QString &folderPath, bool asModalWindow,
                                                               const std::function<void()> &onCancelAction)
{
    auto *review = new SecureExtractViewController(relativePaths, folderPath);
    // Connected only for a callback that is set, as calling an empty std::function throws.
    if (onCancelAction)
        connect(review, &QDialog::rejected, onCancelAction);
    review->setModal(asModalWindow);
    presentSheet(review, asModalWindow ? nullptr : presenter);
    return review;
}

SecureExtractViewController::SecureExtractViewController(const QStringList &relativePaths, const QString &folderPath)
    : tableview(new QTreeView), m_suspiciousFiles(suspiciousFileObjects(relativePaths, folderPath)),
      m_folderPath(folderPath)
{
    setUpTable();
    auto *body = new QVBoxLayout;
    body->addWidget(tableview);
    layOutSheet(*this, {.image = "sheet-review",
                        .heading = headingLabel(localized("SecureExtractViewController.pageTitle"_key)),
                        .detail = secondaryLabel(localized("SecureExtractViewController.pageSubTitle"_key)),
                        .body = body,
                        .cancelButton = new CancelSecureExtractButton,
                        .confirmButton = new SecureExtractButton,
                        .width = 580});
    // Or the first cell would start with a focus ring.
    setFocus();
}

// The closure takes copies of the list and the folder, so it does not depend on the dialog, which
// may be gone before the removal ends. The folder can therefore be revealed while files are still
// being removed.
void SecureExtractViewController::accept()
{
    // On the library's threads, which quitting waits for.
    dispatchInBackground([files = m_suspiciousFiles, folder = m_folderPath] { removeSuspiciousFiles(files, folder); });
    QDialog::accept();
    if (QNDefaults::value(Settings::openTargetExtractFolder))
        Workspace::reveal(m_folderPath);
}

void SecureExtractViewController::setUpTable()
{
    // Comes before the header is adjusted, because the header has no sections to size until there
    // is a model. The view does not own its model, so the dialog is made its parent.
    tableview->setModel(new SuspiciousFilesModel(m_suspiciousFiles, this));
    tableview->setItemDelegate(new QNNSTableRowView(tableview));
    tableview->setAccessibleName(localized("SecureExtractViewController.pageTitle"_key));
    tableview->setRootIsDecorated(false);
    tableview->setAllColumnsShowFocus(true);
    tableview->setUniformRowHeights(true);
    tableview->setAlternatingRowColors(true);
    // Cuts long paths in the middle, so that both their start and the file name stay readable.
    tableview->setTextElideMode(Qt::ElideMiddle);
    tableview->setFixedHeight(210);

    QHeaderView *header = tableview->header();
    // The path column in the middle stretches in place of the last one, so level and type start at
    // 88 and 140 pixels and the path takes the rest.
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->resizeSection(SuspiciousFilesModel::levelColumn, 88);
    header->resizeSection(SuspiciousFilesModel::typeColumn, 140);
    header->setSectionResizeMode(SuspiciousFilesModel::pathColumn, QHeaderView::Stretch);
}
