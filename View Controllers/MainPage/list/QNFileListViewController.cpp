/*
 * Turns URLs into rows of the file list, swaps between the table and an empty page with a drop
 * target, and carries out what the user does to a row. Clicks in the action column, the context
 * menu and the table's own requests all end in the same few methods for previewing, revealing and
 * removing. Additions and removals go through the model, whose row signals then choose the page,
 * so no caller switches pages itself. Cancelling an extraction, opening the archive preview window
 * and adding dropped files are only announced by signals and left to whoever connects to them.
 */
#include "View Controllers/MainPage/list/QNFileListViewController.h"

#include "View Controllers/MainPage/PageMessages.h"
#include "View Controllers/MainPage/flows/PathRules.h"
#include "View Controllers/MainPage/list/FileTable.h"
#include "View Controllers/MainPage/list/QNActionCell.h"
#include "archive-library/QNFileControl.h"
#include "controls/DarkAwareView.h"
#include "controls/QNDropTargeButton.h"
#include "platform/Localization.h"
#include "platform/preview/PreviewPanel.h"
#include "platform/widgets/Workspace.h"
#include "promotion/VideoPromoteBanner.h"

#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// A URL that cannot be read gives no row, so the result may be shorter than the input and
// positions in the two need not match. The flag matters only for a folder whose name passes the
// archive check: it starts as readyToPreview when the flag is true, and as new_ otherwise.
QList<QNFile> makeRows(const QList<QUrl> &urls, bool foldersMayBeArchives)
{
    QList<QNFile> rows;
    for (const QUrl &url : urls) {
        const std::optional<FileObject> file = FileObject::read(url);
        if (!file)
            continue;
        const bool isArchive =
            QNFileControl::checkNameTypeForArchive(file->path) && (foldersMayBeArchives || !file->isDirectory);
        rows.append({.actionStatus = isArchive ? QNFileActionStatus::readyToPreview : QNFileActionStatus::new_,
                     .fileObject = *file,
                     .isPartOfVolume = isVolumeName(file->name)});
    }
    return rows;
}

void revealCompressedFile(const QNFile &row)
{
    qDebug().noquote() << "Should Reveeal Compressed File:" + row.fileObject.name;
    Workspace::reveal(row.fileObject.path);
}

void revealExtractedFiles(const QNFile &row)
{
    qDebug().noquote() << "Should Reveal Extracted File:" + row.fileObject.name;
    // A row without a result path has nothing to show, so the request ends with the log line.
    if (row.resultPath)
        Workspace::reveal(*row.resultPath);
}

/// Holds the drop target, and takes for it the drops that land beside it.
class EmptyPage : public DarkAwareView
{
public:
    EmptyPage()
    {
        setBgColor(Colors::contentBackground);
        setAcceptDrops(true);
        (new QVBoxLayout(this))->addWidget(dropTarget, 0, Qt::AlignCenter);
    }

    // Initialised before the constructor's body runs, so the button exists by the time the layout
    // takes it and makes it a child of the page.
    QNDropTargeButton *const dropTarget = new QNDropTargeButton;

protected:
    bool event(QEvent *event) override
    {
        // The cast catches entering, moving and dropping at once, since Qt derives those drag
        // events from QDropEvent. Leaving has a class outside that branch and must be tested by
        // its type.
        const bool isDrag = event->type() == QEvent::DragLeave || dynamic_cast<QDropEvent *>(event);
        // QWidget declares event() protected, while QObject has it public. The call through the
        // base is virtual, so it still reaches the button's own handler.
        return isDrag ? static_cast<QObject *>(dropTarget)->event(event) : DarkAwareView::event(event);
    }
};

PreviewPanel *makePreviewPanel(QWidget *parent)
{
    auto *panel = new PreviewPanel(parent);
    // The banner is looked up when the panel closes, so one that was added after this connection
    // is found too, and a panel without one just closes.
    QObject::connect(panel, &PreviewPanel::closed, [panel] {
        if (auto *banner = panel->findChild<VideoPromoteBanner *>(QString(), Qt::FindDirectChildrenOnly))
            banner->removeFromSuperview();
    });
    return panel;
}

} // namespace

// The table is built on the model, so the model has to be created first. The page added first
// becomes the current one, which is why an empty list starts with the drop target.
QNFileListViewController::QNFileListViewController(QWidget *parent)
    : QStackedWidget(parent), m_model(new FileListModel(this)), m_tableView(new FileTable(*m_model)),
      m_emptyPage(makeEmptyPage())
{
    addWidget(m_emptyPage);
    addWidget(m_tableView);
    connectActionCell();
    // Qt emits both signals after the rows have changed, so the slot can judge by the list as it
    // now is.
    connect(m_model, &FileListModel::rowsInserted, this, &QNFileListViewController::showPageForRows);
    connect(m_model, &FileListModel::rowsRemoved, this, &QNFileListViewController::showPageForRows);
    connect(m_tableView, &FileTable::previewRequested, this, [this](int row) { preview(files()[row]); });
    connect(m_tableView, &FileTable::removalRequested, this, [this] { removeFiles(selectedFiles()); });
    connect(m_tableView, &FileTable::filesDropped, this, &QNFileListViewController::passOnDrop);
    m_tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tableView, &QWidget::customContextMenuRequested, this, &QNFileListViewController::showContextMenu);
}

QList<QNFile> QNFileListViewController::selectedFiles() const
{
    return m_model->filesAt(m_tableView->selectedRows());
}

QList<int> QNFileListViewController::addFiles(const QList<QUrl> &urls)
{
    // Has to be taken before the rows are added, as it separates old from new. With 3 rows in the
    // list and {1, 3, 4} returned by the model, only {3, 4} are kept and selected; this relies on
    // new rows going to the end.
    const int oldCount = m_model->rowCount();
    QList<int> indexes = m_model->add(makeRows(urls, /*foldersMayBeArchives=*/true));
    indexes.removeIf([oldCount](int index) { return index < oldCount; });
    m_tableView->select(indexes);
    return indexes;
}

QList<int> QNFileListViewController::addItems(const QList<QUrl> &urls)
{
    const QList<int> indexes = m_model->add(makeRows(urls, /*foldersMayBeArchives=*/false));
    m_tableView->select(indexes);
    return indexes;
}

// The rows are copies that may be older than the list, so each is looked up again and skipped when
// it has gone. Of four rows, one gone and one still being made into an archive, two are cancelled
// and removed, and one warning is shown.
void QNFileListViewController::removeFiles(const QList<QNFile> &rows)
{
    QList<QNFile> removable;
    bool wasRefused = false;
    for (const QNFile &row : rows) {
        const std::optional<int> index = m_model->indexOf(row);
        if (!index)
            continue;
        if (row.tmpArchiveObject) {
            wasRefused = true;
            continue;
        }
        // Whatever its state: a queued or parsing job would still extract, and perhaps move the archive to the Trash.
        emit cancelExtraction(row);
        // Only collected here and removed together after the loop, so that each row is still in
        // the list while cancelExtraction is emitted for it.
        removable << row;
    }
    m_model->remove(removable);
    // Comes after the loop, so one message covers all refused rows and the others are not held
    // back by them.
    if (wasRefused)
        showHUDMessage(this, localized("HUD.message.CompressingCanNotRemove"_key), HudType::Warning);
}

QWidget *QNFileListViewController::makeEmptyPage()
{
    auto *page = new EmptyPage;
    connect(page->dropTarget, &QNDropTargeButton::clicked, this, &QNFileListViewController::dropTargetClicked);
    connect(page->dropTarget, &QNDropTargeButton::filesDropped, this, &QNFileListViewController::passOnDrop);
    return page;
}

// The cell reports row numbers only. Each is turned into a row at the moment of the click, so the
// number must still be valid when the signal arrives.
void QNFileListViewController::connectActionCell()
{
    auto *cell = new QNActionCell(*m_model, m_tableView);
    m_tableView->setItemDelegateForColumn(FileListModel::ActionsColumn, cell);
    connect(cell, &QNActionCell::previewArchive, this, [this](int row) { preview(files()[row]); });
    connect(cell, &QNActionCell::cancelExtraction, this, [this](int row) { emit cancelExtraction(files()[row]); });
    connect(cell, &QNActionCell::revealCompressedFile, this, [this](int row) { revealCompressedFile(files()[row]); });
    connect(cell, &QNActionCell::revealExtractedFiles, this, [this](int row) { revealExtractedFiles(files()[row]); });
}

void QNFileListViewController::showPageForRows()
{
    setCurrentWidget(files().isEmpty() ? m_emptyPage : m_tableView);
    // The table takes the keyboard only when it is the page on show. This happens after each
    // insertion or removal that leaves rows behind.
    if (!files().isEmpty())
        m_tableView->setFocus();
}

void QNFileListViewController::showContextMenu(const QPoint &position)
{
    const QModelIndex clicked = m_tableView->indexAt(position);
    // A click on the blank area below the rows opens no menu, since each action needs a row.
    if (!clicked.isValid())
        return;
    // A copy, since rows may move or finish while the menu is open.
    const QNFile row = files()[clicked.row()];
    auto *menu = new QMenu(this);
    // popup() returns at once, so the menu has to outlive this function and delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(localized("QNFileListViewController.contextualMenu.contextualMenuPreview"_key), this,
                    [this, row] { preview(row); });
    menu->addAction(localized("QNFileListViewController.contextualMenu.contextualMenuShowInFinder"_key), this,
                    [row] { Workspace::reveal(row.fileObject.path); });
    menu->addSeparator();
    menu->addAction(localized("QNFileListViewController.contextualMenu.contextualMenuRemoveFromList"_key), this,
                    [this, row] { removeFiles({row}); });
    menu->addAction(localized("QNFileListViewController.contextualMenu.PrevcontextualMenuDeleteOrignalFileiew"_key),
                    this, [this, row] { clickDeleteOriginalFile(row); });
    // A scroll area reports the position in the coordinates of its viewport, not of the whole
    // table with its header, so it is mapped from there.
    menu->popup(m_tableView->viewport()->mapToGlobal(position));
}

// Serves the table and the drop target alike, so a drop is announced in the same way on either
// page. Nothing is added to the list here.
void QNFileListViewController::passOnDrop(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths) {
        urls << QUrl::fromLocalFile(path);
        qDebug().noquote() << "tableView(_:acceptDrop:row:dropOperation:): pboard url:" << urls.last().toString();
    }
    emit filesDropped(urls);
}

// The placeholder test has to come first: the path of such a row is the user's source, and the
// name check would otherwise open that instead of saying that the archive is still being made.
void QNFileListViewController::preview(const QNFile &row)
{
    if (row.tmpArchiveObject) {
        replaceMessage(this, QNError::stillInProcessing, HudType::Warning);
    } else if (QNFileControl::checkNameTypeForArchive(row.fileObject.path)) {
        emit showArchivePreviewWindow(row);
    } else {
        showQuickLookPanel(row.fileObject.path);
    }
}

void QNFileListViewController::showQuickLookPanel(const QString &path)
{
    // Made on first use and kept, so later files are shown in the same panel.
    if (!m_previewPanel)
        m_previewPanel = makePreviewPanel(this);
    m_previewPanel->showFile(path);
}

void QNFileListViewController::clickDeleteOriginalFile(const QNFile &row)
{
    // The file of a placeholder row is the user's source, not the archive that the row shows.
    if (!row.tmpArchiveObject) {
        // A file that cannot be moved keeps its row, so the user can try again. The row goes only
        // after the move has worked.
        if (QFile file(row.fileObject.path); !file.moveToTrash()) {
            qWarning() << "remove Original File failed" << file.errorString();
            showHUDMessage(this, localized("HUD.message.deleteFailed"_key), HudType::Error);
            return;
        }
        showHUDMessage(this, localized("HUD.message.deleteSuccessfully"_key), HudType::Info);
    }
    // Also cancels the row's extraction. For a placeholder nothing was moved above, and this call
    // only brings up the warning, since removeFiles keeps such rows.
    removeFiles({row});
}
