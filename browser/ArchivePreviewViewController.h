#pragma once

#include "Common/rows/QNFile.h"
#include "browser/FilterOptions.h"
#include "browser/ProgressSheet.h"
#include "browser/entries/EntryExtractor.h"

#include <QWidget>

class ArchiveEntriesView;
class EntryOutline;
class KnownPasswords;
class PreviewPane;
class QLineEdit;

/// The content of the archive browser: the search bar over the outline and the preview, and what can be done there.
class ArchivePreviewViewController : public QWidget
{
    Q_OBJECT

public:
    explicit ArchivePreviewViewController(QNFile previewFile);

    const QNFile &previewFile() const { return m_previewFile; }
    EntryOutline &archiveContentListView() const;
    PreviewPane &previewContainerView() const;
    QLineEdit &searchField() const { return *m_searchField; }

    void loadArchiveItems();

    /// Whether the search bar is shown. Hiding it ends the search.
    bool isSearchSelected() const { return !m_searchView->isHidden(); }
    void setSearchSelected(bool isSelected);

    const FilterRows &filterOptions() const { return m_filterOptions; }
    void setFilterOptions(const FilterRows &rows);

    /// Asks for a folder and extracts into it; does nothing without a selection.
    void pressExtractSelectedMenu();
    void extractSelected(const QUrl &folder);
    void extractAll(const QUrl &folder);

private:
    QWidget *makeSearchView();
    void setupContextMenu();
    void search(const QString &text);
    void showPlayerPromotion(const QUrl &mediaFile);
    void openEntry(const QNLAArchiveFileItem &item);
    void showExtractionFailure(ExtractionOutcome outcome);
    void showLoadFailure(const QNLABaseWrapper &wrapper, bool isPasswordFailure);

    const QNFile m_previewFile;
    const std::shared_ptr<KnownPasswords> m_passwords;
    ArchiveEntriesView *m_entries;
    QLineEdit *m_searchField;
    QWidget *m_searchView;
    FilterRows m_filterOptions = defaultFilterRows();
    /// For extractions into the cache.
    ProgressSheet m_progressSheet;
};
