/*
 * Puts a toolbar above the archive pane and turns clicks and shortcuts into calls on that pane.
 * The pane keeps the state of the search and the filter rows; this window adds the filter popover,
 * whose pointer doubles as the record of whether it is shown. After either is switched, the
 * toolbar images are chosen anew from these two sources. The window is made through open, and
 * closing it destroys it along with the pane.
 */
#include "browser/ArchivePreviewWindowController.h"

#include "Common/basics/ExtractionFolder.h"
#include "View Controllers/Dialogs/FolderAccess.h"
#include "browser/ArchivePreviewViewController.h"
#include "browser/FilterViewController.h"
#include "controls/Separator.h"
#include "controls/ToolbarButtons.h"
#include "platform/Localization.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The button shows nothing but an image, so its name is given as a tooltip and to screen readers.
// With TabFocus a click leaves the focus where it was, for instance in the search field, whose
// focus decides what Escape does.
QAbstractButton *makeImageButton(TextKey name)
{
    auto *button = new QToolButton;
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setFixedSize(36, 36);
    button->setIconSize({20, 20});
    button->setToolTip(localized(name));
    button->setAccessibleName(localized(name));
    return button;
}

// The name and the state make up the resource path: "search" when selected gives
// :/images/search_selected.svg, and otherwise :/images/search_normal.svg.
void setImage(QAbstractButton &button, const QString &name, bool isSelected)
{
    button.setIcon(QIcon(":/images/" + name + (isSelected ? "_selected.svg" : "_normal.svg")));
}

} // namespace

// Nobody has to delete the window, as it does so itself on closing. The returned reference must
// therefore not be used after that.
ArchivePreviewWindowController &ArchivePreviewWindowController::open(const QNFile &archive)
{
    auto *window = new ArchivePreviewWindowController(archive);
    window->archiverPreviewViewController->loadArchiveItems();
    window->show();
    // Or a main window that is being restored at this moment would end up in front.
    window->activateWindow();
    return *window;
}

// The pane and the buttons are made without a parent and become children of the window through the
// layouts. They exist before setupToolbar runs, which connects them and reads the pane's state.
ArchivePreviewWindowController::ArchivePreviewWindowController(const QNFile &archive)
    : archiverPreviewViewController(new ArchivePreviewViewController(archive)), extractAllButton(new ExtractAllButton),
      extractSelectedButton(new ExtractSelectedButton),
      searchToolbarItem(makeImageButton("ArchivePreviewWindowController.toolbar.search"_key)),
      filterToolbarItem(makeImageButton("ArchivePreviewWindowController.toolbar.filter"_key))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Or the previewed files would stay in the cache.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
    setMinimumHeight(360);
    resize(960, 580);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addLayout(setupToolbar());
    layout->addWidget(makeSeparator());
    layout->addWidget(archiverPreviewViewController, 1);
    // The pane passes the focus on to its outline, so the keyboard works there from the start.
    archiverPreviewViewController->setFocus();

    new QShortcut(QKeySequence::Find, this, this, &ArchivePreviewWindowController::toggleSearch);
    new QShortcut(Qt::Key_Escape, this, this, &ArchivePreviewWindowController::escape);
}

QLayout *ArchivePreviewWindowController::setupToolbar()
{
    extractAllButton->setButtonTitle(localized("ArchivePreviewWindowController.toolbar.extractAll"_key));
    extractSelectedButton->setButtonTitle(localized("ArchivePreviewWindowController.toolbar.extractSelected"_key));
    updateToolbarImages();

    connect(extractAllButton, &QAbstractButton::clicked, this, &ArchivePreviewWindowController::extractAll);
    // Goes straight to the pane, while extracting everything takes a detour through this window,
    // which works out a folder to suggest.
    connect(extractSelectedButton, &QAbstractButton::clicked, archiverPreviewViewController,
            &ArchivePreviewViewController::pressExtractSelectedMenu);
    connect(searchToolbarItem, &QAbstractButton::clicked, this, &ArchivePreviewWindowController::toggleSearch);
    connect(filterToolbarItem, &QAbstractButton::clicked, this, &ArchivePreviewWindowController::toggleFilter);

    auto *toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(10, 6, 10, 6);
    toolbar->setSpacing(2);
    toolbar->addWidget(extractAllButton);
    toolbar->addWidget(extractSelectedButton);
    toolbar->addStretch();
    toolbar->addWidget(searchToolbarItem);
    toolbar->addWidget(filterToolbarItem);
    return toolbar;
}

// Has to be called after each change to the search bar or the popover, since the images do not
// follow by themselves.
void ArchivePreviewWindowController::updateToolbarImages()
{
    setImage(*searchToolbarItem, "search", archiverPreviewViewController->isSearchSelected());
    setImage(*filterToolbarItem, "filter_list", isFilterSelected());
}

void ArchivePreviewWindowController::toggleSearch()
{
    // The search bar and the popover are not switched on together from here: an open popover is
    // closed first.
    if (m_filterView)
        m_filterView->closePopover();
    archiverPreviewViewController->setSearchSelected(!archiverPreviewViewController->isSearchSelected());
    updateToolbarImages();
}

void ArchivePreviewWindowController::toggleFilter()
{
    // A second click closes the popover. The pointer is not cleared here but in the handler for
    // filterPopoverDidClose, which also serves when the popover is closed in another way.
    if (m_filterView)
        return m_filterView->closePopover();

    // A new view is made for each showing and starts from the rows the pane holds, so earlier
    // choices are still there.
    m_filterView = new FilterViewController(archiverPreviewViewController->filterOptions());
    connect(m_filterView, &FilterViewController::filterOptionsDidChange, archiverPreviewViewController,
            &ArchivePreviewViewController::setFilterOptions);
    connect(m_filterView, &FilterViewController::filterPopoverDidClose, this, [this] {
        // The popover is deleted later than it closes, so the pointer would still be set at this
        // point. It has to be cleared before the images are updated, or the filter button would
        // stay selected.
        m_filterView.clear();
        updateToolbarImages();
    });
    m_filterView->showPopover(*filterToolbarItem);
    updateToolbarImages();
}

void ArchivePreviewWindowController::extractAll()
{
    ArchivePreviewViewController *pane = archiverPreviewViewController;
    // A suggestion made from the archive's path and the user's settings for extraction places;
    // what counts is the folder that comes back.
    const QUrl archiveFolder =
        QUrl::fromLocalFile(extractionFolderFor(pane->previewFile().fileObject.path, ExtractionPlaces::ofUser()));
    requestFolderAccess(pane, archiveFolder, localized("OpenPanel.SelectExtractLocation.Message"_key),
                        localized("OpenPanel.ExtractHere"_key), [pane](const std::optional<QUrl> &folder) {
                            // No folder means that access was not given, and nothing is extracted.
                            if (folder)
                                pane->extractAll(*folder);
                        });
}

// The search field can have the focus only while its bar is shown, so toggling the search here
// hides it. With the focus elsewhere, Escape closes the window even if the bar is visible.
void ArchivePreviewWindowController::escape()
{
    if (archiverPreviewViewController->searchField().hasFocus())
        toggleSearch();
    else
        close();
}
