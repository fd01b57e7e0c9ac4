/*
 * Joins the entry outline, the preview and the search bar of one archive, and carries out what is
 * asked of them. Opening entries and extracting a selection go through the entry extractor, which
 * reports back through signals for the progress sheet and the failure alerts, and through a
 * callback for what follows. Extracting everything bypasses it and starts a separate extraction
 * that shares the known passwords. The search text and the checked kinds are set separately but
 * reach the outline as one filter. The archive is not listed until loadArchiveItems is called.
 */
#include "browser/ArchivePreviewViewController.h"

#include "Common/utilities/ErrorSheets.h"
#include "Common/utilities/QNUtil.h"
#include "View Controllers/Dialogs/FolderAccess.h"
#include "View Controllers/Dialogs/WorkerQuestions.h"
#include "browser/SelectionExport.h"
#include "browser/WholeExtraction.h"
#include "browser/pane/ArchiveEntriesView.h"
#include "browser/pane/EntryOutline.h"
#include "browser/pane/PreviewPane.h"
#include "controls/DarkAwareView.h"
#include "controls/QNMessageHUD.h"
#include "platform/FileTree.h"
#include "platform/Localization.h"
#include "platform/ShownName.h"
#include "platform/Usage.h"
#include "platform/widgets/Workspace.h"
#include "promotion/VideoPromoteView.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

// The members depend on the order in which the class declares them: the passwords are made from
// the file, the entries from both, and makeSearchView needs the search field to exist.
ArchivePreviewViewController::ArchivePreviewViewController(QNFile previewFile)
    : m_previewFile(std::move(previewFile)), m_passwords(std::make_shared<KnownPasswords>(m_previewFile.fileObject)),
      m_entries(new ArchiveEntriesView(m_previewFile.fileObject.path,
                                       std::make_shared<BrowserPasswords>(m_previewFile, m_passwords, this))),
      m_searchField(new QLineEdit), m_searchView(makeSearchView()),
      m_progressSheet(*this, [this] { m_entries->extractor().cancel(); })
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_searchView);
    layout->addWidget(m_entries, 1);
    // Hidden explicitly, or it would appear together with its parent. isSearchSelected reads this
    // same state.
    m_searchView->hide();
    // Focus given to this widget lands on the outline, which setSearchSelected and the window rely
    // on.
    setFocusProxy(&archiveContentListView());
    setupContextMenu();

    const EntryExtractor &extractor = m_entries->extractor();
    askForEncodingOver(this, extractor.previewWrapper());
    connect(&extractor, &EntryExtractor::progressed, this,
            [this](double fraction) { m_progressSheet.updateProgress(fraction); });
    // The sheet goes first, so that an alert about the outcome does not appear while progress is
    // still shown.
    connect(&extractor, &EntryExtractor::requestEnded, this, [this](ExtractionOutcome outcome) {
        m_progressSheet.dismiss();
        showExtractionFailure(outcome);
    });
    // The signal carries no reason, so the errors are read from the wrapper that did the loading.
    connect(m_entries, &ArchiveEntriesView::loadFailed, this, [this, &wrapper = extractor.previewWrapper()] {
        showLoadFailure(wrapper, wrapper.extractError == engine::WrongPassword);
    });
    connect(&archiveContentListView(), &EntryOutline::entryDoubleClicked, this,
            &ArchivePreviewViewController::openEntry);
    connect(&previewContainerView(), &PreviewPane::fileShown, this, [this](const QUrl &file) {
        if (QNUtil::fileConforms(file, QNUtil::audiovisualContent()))
            showPlayerPromotion(file);
    });
}

EntryOutline &ArchivePreviewViewController::archiveContentListView() const
{
    return m_entries->outline();
}

PreviewPane &ArchivePreviewViewController::previewContainerView() const
{
    return m_entries->pane();
}

QWidget *ArchivePreviewViewController::makeSearchView()
{
    const QString placeholder = localized("ArchivePreviewViewController.Search.Placeholder"_key);
    m_searchField->setPlaceholderText(placeholder);
    m_searchField->setAccessibleName(placeholder);
    m_searchField->setClearButtonEnabled(true);
    m_searchField->addAction(QIcon(":/images/search_normal.svg"), QLineEdit::LeadingPosition);
    // A search starts with Return and not with every key. Emptying the field, by hand, with its
    // clear button or from code, ends the search at once.
    connect(m_searchField, &QLineEdit::returnPressed, this, [this] { search(m_searchField->text()); });
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            search({});
    });

    auto *bar = new DarkAwareView;
    bar->setBgColor(Colors::contentBackground);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(m_searchField);
    return bar;
}

void ArchivePreviewViewController::setupContextMenu()
{
    EntryOutline &outline = archiveContentListView();
    auto *menu = new QMenu(&outline);
    QAction *extractSelectedMenuItem = menu->addAction(localized("ArchivePreviewViewController.ExtractSelected"_key),
                                                       this, &ArchivePreviewViewController::pressExtractSelectedMenu);
    outline.setContextMenuPolicy(Qt::CustomContextMenu);
    // The outline is captured by reference and owns the menu, which is also the context of the
    // connection, so the handler is gone before the outline is.
    connect(&outline, &QWidget::customContextMenuRequested, menu, [=, &outline](QPoint position) {
        extractSelectedMenuItem->setEnabled(outline.selectionModel()->hasSelection());
        // A scroll area reports this position relative to its viewport, so it is the viewport that
        // has to map it.
        menu->popup(outline.viewport()->mapToGlobal(position));
    });
}

void ArchivePreviewViewController::loadArchiveItems()
{
    window()->setWindowTitle(shownName(m_previewFile.fileObject.name));
    previewContainerView().showArchive(m_previewFile.fileObject.path);
    m_entries->loadArchiveItems();
}

void ArchivePreviewViewController::setSearchSelected(bool isSelected)
{
    if (isSelected) {
        m_searchView->show();
        m_searchField->setFocus();
    } else {
        // Clearing a field that has text in it runs the textChanged handler, which drops the
        // search text from the filter. The checked kinds stay in force.
        m_searchField->clear();
        // The focus moves to the outline before the bar disappears; otherwise Qt would choose
        // where it goes when the focused field is hidden.
        setFocus();
        m_searchView->hide();
    }
}

// Replaces the whole filter, so the kinds are added again here; with the text alone, a search
// would undo the choice in the popover.
void ArchivePreviewViewController::search(const QString &text)
{
    archiveContentListView().setFilter({text, checkedKinds(m_filterOptions)});
}

void ArchivePreviewViewController::setFilterOptions(const FilterRows &rows)
{
    m_filterOptions = rows;
    // The text comes from the filter in force and not from the field, so words typed without
    // Return are not applied by a click on a kind.
    search(archiveContentListView().entries().filter().searchText);
}

void ArchivePreviewViewController::showPlayerPromotion(const QUrl &mediaFile)
{
    Usage::recordEvent("VideoPromoteView_ShownFromExtracter");
    auto *promotion = new VideoPromoteView;
    promotion->mediaFileURL = mediaFile;
    previewContainerView().setCover(promotion);
}

// Opens an entry from the cache with the program the desktop has for it. A folder is opened if its
// content is completely in the cache, and is otherwise ignored.
void ArchivePreviewViewController::openEntry(const QNLAArchiveFileItem &item)
{
    const EntryCache cache = m_entries->extractor().cache();
    if (item.isDirectory() && !cache.isComplete(item))
        return;
    // The cache is captured by value for use after this method has returned. A symbolic link is
    // extracted like other entries but not opened.
    m_entries->extractor().extractEntries({&item}, [cache, &item](ExtractionOutcome outcome) {
        if (outcome == ExtractionOutcome::ready && cache.typeOf(item) != std::filesystem::file_type::symlink)
            Workspace::open(fromPath(cache.pathOf(item)));
    });
}

void ArchivePreviewViewController::pressExtractSelectedMenu()
{
    // Spares the user the question for a folder when there is nothing to extract. extractSelected
    // checks again, because it reads the selection after the answer.
    if (!archiveContentListView().selectionModel()->hasSelection())
        return;
    requestFolderAccess(this, {}, {}, {}, [this](const std::optional<QUrl> &folder) {
        if (folder)
            extractSelected(*folder);
    });
}

// Works in two steps: the entries are extracted into the cache, and from there SelectionExport
// brings them to the folder. If the first step does not end as ready, nothing is exported and
// showExtractionFailure tells the user.
void ArchivePreviewViewController::extractSelected(const QUrl &folder)
{
    const QNLAArchiveFileItem::Items items = archiveContentListView().selectedArchiveItems();
    if (items.empty())
        return;
    // The items are copied into the callback, so both steps work on the same entries even if the
    // selection changes in between.
    m_entries->extractor().extractEntries(items, [this, items, folder](ExtractionOutcome outcome) {
        if (outcome == ExtractionOutcome::ready)
            (new SelectionExport(folder.toLocalFile(), *this))->exportItems(m_entries->extractor(), items);
    });
    // This stands outside the callback, so the folder is opened whatever the outcome.
    Workspace::open(folder.toLocalFile());
}

void ArchivePreviewViewController::extractAll(const QUrl &folder)
{
    // The encoding chosen for the listing is passed on, so that names are read the same way in the
    // extraction.
    const QString encoding = m_entries->extractor().previewWrapper().selected_encoding();
    (new WholeExtraction({m_previewFile, folder.toLocalFile(), encoding, m_passwords}, *this))->start();
}

// Outcomes that are not named here, such as ready, show nothing. Of the failures, the last two
// hand the archive's URL to the alert.
void ArchivePreviewViewController::showExtractionFailure(ExtractionOutcome outcome)
{
    if (outcome == ExtractionOutcome::wrongPassword)
        showErrorConfirmAlert(QNError::extractPasswordError, this, /*showCancel=*/false);
    else if (outcome == ExtractionOutcome::notWritten)
        showErrorConfirmAlert(QNError::writeError, this, /*showCancel=*/false);
    else if (outcome == ExtractionOutcome::failed || outcome == ExtractionOutcome::incomplete)
        showErrorAlert(QNError::extractError, this, m_previewFile.fileObject.url);
}

void ArchivePreviewViewController::showLoadFailure(const QNLABaseWrapper &wrapper, bool isPasswordFailure)
{
    // When the file itself can be read, what could not be is another volume.
    const bool lacksVolumes =
        wrapper.parseError == engine::InputError && QFileInfo(m_previewFile.fileObject.path).isReadable();
    // The first cause that matches wins, and a password failure comes before the rest. For
    // example, an InputError on a readable file becomes inValidVolumeFiles, while on an unreadable
    // one it stays extractError unless the wrapper also reports an OutputError.
    QNError error = QNError::extractError;
    if (isPasswordFailure)
        error = QNError::extractPasswordError;
    else if (lacksVolumes)
        error = QNError::inValidVolumeFiles;
    else if (wrapper.parseError == engine::NoReadPermission)
        error = QNError::noreadpermission;
    else if (wrapper.parseError == engine::TemporaryFolderFull)
        error = QNError::temporaryFolderFull;
    else if (wrapper.extractError == engine::OutputError)
        error = QNError::writeError;
    showHUDMessage(this, localizedMessage(error), HudType::Error);
}
