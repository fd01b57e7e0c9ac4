/*
 * Sets up the application for each test and offers the gestures and queries that the tests share.
 * The constructor creates the archives, grants the folder and opens the window; the destructor
 * shuts the application down. Gestures work out a position from the table's model and send real
 * events there, so the widgets' own event handling is covered as well. Queries read the rows and
 * banners as they are at that moment, so a test has to wait first if work is still going on.
 */
#include "tests/MainPage/MainPage.h"

#include "Common/grants/QNBookMarkCacher.h"
#include "View Controllers/Dialogs/MaskedPasswordBox.h"
#include "View Controllers/MainPage/QNFooterViewController.h"
#include "View Controllers/MainPage/list/FileTable.h"
#include "View Controllers/MainPage/list/QNActionCell.h"
#include "controls/QNMessageHUD.h"
#include "platform/widgets/Workspace.h"

#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

// Lets googletest name a status in a failure message instead of printing its bytes.
void PrintTo(Status status, std::ostream *stream)
{
    *stream << rawValue(status).toStdString();
}

QList<QUrl> urlsOf(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(homePath(path));
    return urls;
}

MainPage::MainPage()
{
    writeFile("docs/a.txt", "first text");
    writeFile("docs/b.txt", "second text");
    // The grant is stored before the window opens. "docs" is left out of it, and some tests rely
    // on that.
    QNBookMarkCacher::shared().store({QUrl::fromLocalFile(makeFolder("work"))});
    // Option 0 stores the files of docs.zip uncompressed; locked.zip is encrypted. Both hold their
    // entries under "docs/".
    shell("zip -qr0 work/docs.zip docs; zip -qr -P secret work/locked.zip docs");
    application.openMainWindow();
}

MainPage::~MainPage()
{
    // Runs while the window and its page still exist, as the members are destroyed after this
    // body.
    application.applicationWillTerminate();
}

void MainPage::select(const QStringList &paths)
{
    // Added rows join the selection, including those already listed, so earlier ones have to be
    // deselected first.
    list.tableView().clearSelection();
    list.addItems(urlsOf(paths));
}

bool MainPage::drop(const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    // Five pixels inside the lower left corner of the list, in window coordinates.
    const QPoint corner = list.mapTo(&window, list.rect().bottomLeft() + QPoint(5, -5));
    QDragEnterEvent enter(corner, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(window.windowHandle(), &enter);
    QDropEvent drop(corner, enter.possibleActions(), &data, Qt::LeftButton, {});
    QApplication::sendEvent(window.windowHandle(), &drop);
    return drop.isAccepted();
}

void MainPage::extract(const QStringList &paths)
{
    select(paths);
    clickExtract();
}

void MainPage::clickExtract()
{
    QTest::mouseClick(page.footerViewController->extractButton, Qt::LeftButton);
}

void MainPage::clickActionButton(int row)
{
    const QRect cell = list.tableView().visualRect(list.model().index(row, FileListModel::ActionsColumn));
    // Uses the same look as the cell itself, so the button is found wherever the row's state puts
    // it. An empty rectangle means that this row has no button.
    const QRect button = QNActionCell::buttonRect(QNActionCell::lookOf(list.files()[row]), cell);
    ASSERT_FALSE(button.isEmpty());
    QTest::mouseClick(list.tableView().viewport(), Qt::LeftButton, {}, button.center());
}

void MainPage::chooseInContextMenu(int row, TextKey title)
{
    const QPoint position = list.tableView().visualRect(list.model().index(row, 0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, list.tableView().mapToGlobal(position));
    QApplication::sendEvent(list.tableView().viewport(), &event);
    auto &menu = waitForWindow<QMenu>();
    const QList<QAction *> items = menu.actions();
    // Items are found by their translated text, so the test does not depend on their order.
    const auto item = std::ranges::find(items, localized(title), &QAction::text);
    ASSERT_NE(item, items.end());
    menu.setActiveAction(*item);
    QTest::keyClick(&menu, Qt::Key_Return);
}

void MainPage::waitForJobs()
{
    // Checks both the page's jobs and the rows, so that an idle page with a row still marked busy
    // does not end the wait.
    ASSERT_TRUE(waitUntil([this] { return !page.hasJobs() && std::ranges::none_of(list.files(), isBusy); }));
}

ConfirmCompressionViewController &MainPage::compressionSheet()
{
    auto &sheet = waitForWindow<ConfirmCompressionViewController>();
    EXPECT_TRUE(waitUntil([&] { return sheet.passwordComboBox->isEnabled(); }));
    return sheet;
}

QList<Status> MainPage::statuses() const
{
    QList<Status> all;
    for (const QNFile &row : list.files())
        all << row.actionStatus;
    return all;
}

QString MainPage::message() const
{
    // Lets pending events run first, so that a banner already asked for is there to be found.
    // Without any banner the result is an empty string.
    QApplication::processEvents();
    const QList<QNMessageHUD *> banners = page.findChildren<QNMessageHUD *>();
    return banners.isEmpty() ? QString() : banners.last()->text;
}

QStringList MainPage::revealed()
{
    // The bus keeps the order, so all earlier requests have arrived when this one has.
    const QString last = "/last";
    Workspace::reveal(last);
    // Takes the marker out again, which leaves just the requests of the application in the result.
    EXPECT_TRUE(waitUntil([&] { return desktop.revealed.removeOne(last); }));
    return desktop.revealed;
}
