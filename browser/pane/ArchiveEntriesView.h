#pragma once

#include "browser/entries/EntryExtractor.h"

#include <QSplitter>

class EntryOutline;
class PreviewPane;

/// The outline of an archive beside the preview of the selected entry. Entries can be dragged out.
class ArchiveEntriesView : public QSplitter
{
    Q_OBJECT

public:
    ArchiveEntriesView(const QString &archivePath, std::shared_ptr<PasswordSource> passwords);

    EntryOutline &outline() const { return *m_outline; }
    PreviewPane &pane() const { return *m_pane; }
    EntryExtractor &extractor() { return m_extractor; }

    void loadArchiveItems();

signals:
    void loadFailed();
    void folderSelected();
    /// Copies in the cache have been offered to other programs, which may read them at any later time.
    void draggedOut();
    /// The copies for the latest drag could not all be made, so nothing was offered.
    void dragFailed(ExtractionOutcome outcome);

private:
    void previewSelection(const QNLAArchiveFileItem &item);
    void retryPreview(const QModelIndex &clicked);
    void extractForDrag();
    void drag(const QNLAArchiveFileItem::Items &items);

    EntryExtractor m_extractor;
    EntryOutline *m_outline;
    PreviewPane *m_pane;
    /// The selected entry, when its preview was cancelled or its password was wrong.
    const QNLAArchiveFileItem *m_retryable = nullptr;
    /// Counts the drags asked for, since only the last can still be in the user's hand.
    int m_lastDrag = 0;
};
