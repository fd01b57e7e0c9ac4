/*
 * Ties an outline of entries, a preview pane and an extractor together. Selecting a file or
 * starting a drag asks the extractor for copies in its cache, and a callback then shows the copy
 * or offers the copies to other programs. The extractor's progress goes straight to the pane.
 * Entries are passed around as pointers and references into the listing, which must outlive the
 * requests made for them.
 */
#include "browser/pane/ArchiveEntriesView.h"

#include "archive-library/PreviewCache.h"
#include "browser/entries/Logging.h"
#include "browser/pane/EntryOutline.h"
#include "browser/pane/PreviewPane.h"
#include "controls/QNMessageHUD.h"
#include "platform/FileTree.h"
#include "platform/Localization.h"
#include "platform/x11/FileDrag.h"

ArchiveEntriesView::ArchiveEntriesView(const QString &archivePath, std::shared_ptr<PasswordSource> passwords)
    : m_extractor(archivePath, std::move(passwords)), m_outline(new EntryOutline), m_pane(new PreviewPane)
{
    m_outline->setMinimumWidth(400);
    // The splitter takes ownership of both widgets here, and their order puts the outline first.
    addWidget(m_outline);
    addWidget(m_pane);
    setChildrenCollapsible(false);
    setHandleWidth(1);
    setSizes({600, 400});

    connect(m_outline, &EntryOutline::entrySelected, this, &ArchiveEntriesView::previewSelection);
    connect(m_outline, &EntryOutline::clicked, this, &ArchiveEntriesView::retryPreview);
    connect(m_outline, &EntryOutline::dragRequested, this, &ArchiveEntriesView::extractForDrag);
    connect(&m_extractor, &EntryExtractor::extractionStarted, m_pane, &PreviewPane::startProgress);
    connect(&m_extractor, &EntryExtractor::progressed, m_pane, &PreviewPane::setProgress);
    connect(&m_extractor, &EntryExtractor::requestEnded, m_pane, &PreviewPane::endProgress);
}

void ArchiveEntriesView::loadArchiveItems()
{
    m_outline->setLoading(true);
    m_extractor.loadArchiveItems([this](const QNLAPreviewWrapper::Listing &listing) {
        m_outline->setLoading(false);
        if (!listing)
            return emit loadFailed();
        m_outline->setListing(listing);
        if (!listing->isWhole())
            m_pane->setNote(localized("ArchiveEntriesView.ListIncomplete"_key));
    });
}

void ArchiveEntriesView::previewSelection(const QNLAArchiveFileItem &item)
{
    // Forgets the last failure first, so that a click can repeat only the latest preview.
    m_retryable = nullptr;
    const QString path = fromPath(m_extractor.cache().pathOf(item));
    qCDebug(browserLog) << "Preview Temp Path:" << path;
    if (item.isDirectory()) {
        m_extractor.abandonPreview();
        emit folderSelected();
        return;
    }
    m_extractor.extractForPreview(item, [this, path, &item](ExtractionOutcome outcome) {
        if (outcome == ExtractionOutcome::ready)
            m_pane->showCopy(path);
        else if (outcome == ExtractionOutcome::cancelled || outcome == ExtractionOutcome::wrongPassword)
            m_retryable = &item;
    });
}

// The click must also leave the entry selected: a Ctrl-click that deselects it starts nothing.
void ArchiveEntriesView::retryPreview(const QModelIndex &clicked)
{
    // A click on the selected entry changes no selection, and the archive may have no other entry to go to.
    if (m_retryable && m_retryable == m_outline->entries().itemAt(clicked) &&
        m_outline->selectionModel()->isSelected(clicked))
        previewSelection(*m_retryable);
}

void ArchiveEntriesView::extractForDrag()
{
    const QNLAArchiveFileItem::Items items = m_outline->selectedArchiveItems();
    // The receiver copies whatever it finds, so the drag begins only once the copies are complete.
    m_extractor.extractEntries(items, [this, items, number = ++m_lastDrag](ExtractionOutcome outcome) {
        // If a second drag is asked for while the first is being extracted, the first returns with
        // 1 against a count of 2 and is dropped, even if it failed.
        if (number != m_lastDrag)
            return;
        if (outcome != ExtractionOutcome::ready) {
            if (outcome != ExtractionOutcome::cancelled)
                emit dragFailed(outcome);
            return;
        }
        // The button may have been released during the extraction. No drag can begin then, so the
        // user gets a message instead.
        if (m_outline->isAwaitingDrag())
            drag(items);
        else
            showHUDMessage(parentWidget(), localized("ArchiveEntriesView.DragAgain"_key), HudType::Info);
    });
}

void ArchiveEntriesView::drag(const QNLAArchiveFileItem::Items &items)
{
    const EntryCache cache = m_extractor.cache();
    QList<QUrl> copies;
    for (const QNLAArchiveFileItem *item : items) {
        // Each copy is marked before it is offered, as a receiver may read it long after the drop.
        PreviewCache::keepUntilNextStart(cache.pathOf(*item));
        copies << QUrl::fromLocalFile(fromPath(cache.pathOf(*item)));
    }

    auto *drag = new FileDrag(m_outline, copies);
    // Only the name column has an icon. Without a current entry the value is empty, and so is the
    // pixmap.
    const auto icon = m_outline->currentIndex().siblingAtColumn(EntryModel::NameColumn).data(Qt::DecorationRole);
    drag->setPixmap(icon.value<QIcon>().pixmap({32, 32}, devicePixelRatio()));
    // Listeners hear of the copies before `exec` lets a receiver have them.
    emit draggedOut();
    drag->exec(Qt::CopyAction);
}
