/*
 * Lays out the main window, a toolbar above the main page, and turns toolbar clicks into actions.
 * Adding files, removing them and showing feedback are passed on to the page, to its list or to
 * the browser. The preference window is created here on first use and is reached from two buttons,
 * one of which selects the password tab first. Requests that arise in the page, such as a click on
 * the drop target, end in the same methods as the buttons.
 */
#include "View Controllers/MainPage/MainWindowController.h"

#include "View Controllers/MainPage/ApplicationWindows.h"
#include "View Controllers/MainPage/QNViewController.h"
#include "View Controllers/MainPage/list/QNFileListViewController.h"
#include "controls/Separator.h"
#include "controls/ToolbarButtons.h"
#include "platform/Localization.h"
#include "platform/Maker.h"
#include "platform/widgets/OpenPanel.h"
#include "platform/widgets/Sheet.h"
#include "preferences/PreferenceTabViewController.h"
#include "preferences/PreferenceWindowController.h"
#include "promotion/MoreToolsViewController.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QFileDialog>

MainWindowController::MainWindowController()
    : addFileButton(new AddFileButton), deleteFileButton(new DeleteButton), tipsButton(new TipsButton),
      moreToolsButton(new MoreToolsButton), feedbackButton(new FeedbackButton), passwordButton(new PasswordButton),
      settingsButton(new SettingsButton), qnViewController(new QNViewController)
{
    setWindowTitle(localized("MainWindowController.Window.title"_key));
    setMinimumSize(720, 440);
    resize(920, 580);

    setCentralWidget(new QWidget);
    auto *layout = new QVBoxLayout(centralWidget());
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addLayout(layoutToolbar());
    layout->addWidget(makeSeparator());
    // The stretch of 1 gives the page all the spare height; the toolbar and the separator keep
    // theirs.
    layout->addWidget(qnViewController, 1);
    // Or the first toolbar button would start with a focus ring.
    qnViewController->setFocus();

    connect(addFileButton, &QPushButton::clicked, this, &MainWindowController::actionAdd);
    connect(passwordButton, &QPushButton::clicked, this, &MainWindowController::actionPassword);
    connect(settingsButton, &QPushButton::clicked, this, &MainWindowController::actionOpenPreference);
    connect(deleteFileButton, &QPushButton::clicked, this, &MainWindowController::deleteAction);
    connect(moreToolsButton, &QPushButton::clicked, this, &MainWindowController::moreToolsAction);
    connect(qnViewController, &QNViewController::feedbackRequested, this, &MainWindowController::feedbackAction);
    connect(feedbackButton, &QPushButton::clicked, this, &MainWindowController::feedbackAction);
    connect(qnViewController->fileListViewController, &QNFileListViewController::dropTargetClicked, this,
            &MainWindowController::actionAdd);
}

// Defined here because the header only declares PreferenceWindowController, and unique_ptr needs
// the complete type to delete it.
MainWindowController::~MainWindowController() = default;

void MainWindowController::actionAdd()
{
    QFileDialog *panel = makeOpenPanelForFilesAndFolders();
    // The selection is read only once the panel has been accepted, so a cancelled panel adds
    // nothing.
    connect(panel, &QDialog::accepted, this, [this, panel] { qnViewController->addFiles(panel->selectedUrls()); });
    presentSheet(panel, this);
}

void MainWindowController::actionOpenPreference()
{
    ApplicationWindows::bringToFront(preferenceWindowController());
}

void MainWindowController::actionPassword()
{
    // The tab is selected before the window comes to the front, so that it does not appear with
    // another tab first. The call also creates the window if there is none yet.
    preferenceWindowController().tabViewController().selectTab(PreferenceTabViewController::Password);
    actionOpenPreference();
}

PreferenceWindowController &MainWindowController::preferenceWindowController()
{
    // The window is kept after it has been closed. It is centred only when created, so a later
    // opening does not move it from where the user left it.
    if (!m_preferenceWindowController) {
        m_preferenceWindowController = std::make_unique<PreferenceWindowController>();
        ApplicationWindows::centerOnScreen(*m_preferenceWindowController);
    }
    return *m_preferenceWindowController;
}

QLayout *MainWindowController::layoutToolbar()
{
    // The order of this array is the order of the buttons from the leading edge.
    const std::pair<MouseHoverSensitiveButton *, TextKey> buttons[] = {
        {addFileButton, "MainWindowController.Toolbar.AddFile"_key},
        {deleteFileButton, "MainWindowController.Toolbar.RemoveFile"_key},
        {tipsButton, "MainWindowController.Toolbar.Tips"_key},
        {moreToolsButton, "MainWindowController.Toolbar.MoreTools"_key},
        {feedbackButton, "MainWindowController.Toolbar.Feedback"_key},
        {passwordButton, "MainWindowController.Toolbar.Passwords"_key},
        {settingsButton, "MainWindowController.Toolbar.Settings"_key},
    };
    auto *toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(10, 4, 10, 8);
    toolbar->setSpacing(2);
    for (const auto &[button, title] : buttons) {
        button->setButtonTitle(localized(title));
        toolbar->addWidget(button);
    }
    // At this point tipsButton has index 2, after the add and delete buttons. The stretch takes
    // that index, which leaves those two on one side and pushes the other five to the opposite
    // edge.
    toolbar->insertStretch(toolbar->indexOf(tipsButton), 1);
    return toolbar;
}

void MainWindowController::deleteAction()
{
    QNFileListViewController &list = *qnViewController->fileListViewController;
    list.removeFiles(list.selectedFiles());
}

void MainWindowController::moreToolsAction()
{
    presentSheet(new MoreToolsViewController, this);
    // The sheet opens while the pointer still rests on the button, so the highlight is taken away
    // by hand.
    moreToolsButton->setMoseHovering(false);
}

void MainWindowController::feedbackAction()
{
    // The territory decides and not the language: a zh_CN locale opens the Chinese page, zh_TW the
    // general one.
    const bool isInChina = QLocale().territory() == QLocale::China;
    QDesktopServices::openUrl(Maker::address(isInChina ? Maker::chineseSupportPage : Maker::supportPage));
    feedbackButton->setMoseHovering(false);
}
