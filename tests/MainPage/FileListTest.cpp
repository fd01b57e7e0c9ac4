/*
 * Drives the file list of the main window through drops, keys, clicks and menus, then checks the
 * rows, the widgets and the files that result. The fixture adds to MainPage a reader of names and
 * a model checker that stays attached throughout each test. Tests prepare the files on disk, list
 * them and then act on the rows. Column widths, set sizes and folder contents are polled, as they
 * may settle after the call that causes them. The last test asks QNActionCell for its look
 * directly and needs no window.
 */
#include "tests/MainPage/MainPage.h"

#include "View Controllers/MainPage/list/FileTable.h"
#include "View Controllers/MainPage/list/QNActionCell.h"
#include "browser/ArchivePreviewWindowController.h"
#include "controls/MouseHoverSensitive.h"
#include "controls/QNDropTargeButton.h"
#include "platform/preview/PreviewPanel.h"
#include "platform/widgets/FileIcons.h"

#include <QAbstractItemModelTester>
#include <QFileDialog>
#include <QTest>

namespace {

class FileList : public MainPage
{
protected:
    // Reads the stored names in row order. They can differ from the displayed text, which spells
    // out direction controls.
    QStringList names() const
    {
        QStringList all;
        for (const QNFile &row : list.files())
            all << row.fileObject.name;
        return all;
    }

    // Checks the consistency of the model at each change it signals. As a member of the derived
    // class it is built after the base has opened the window, and destroyed before the application
    // that owns the list.
    QAbstractItemModelTester tester{&list.model()};
};

} // namespace

TEST_F(FileList, TakesDroppedFilesOnceEachAndShowsTheDropTargetWhileEmpty)
{
    const auto *dropTarget = list.findChild<QNDropTargeButton *>();
    // A web address names no local file, so the drop is refused and the list stays empty.
    EXPECT_FALSE(drop({QUrl("https://files.example/a.zip")}));
    EXPECT_TRUE(dropTarget->isVisible());

    // One usable file is enough for the drop to be accepted; the missing one just gets no row.
    EXPECT_TRUE(drop(urlsOf({"work/docs.zip", "missing"})));
    EXPECT_FALSE(dropTarget->isVisible());
    // The archive is already listed, so this drop adds a row for the folder alone, after the
    // existing one.
    EXPECT_TRUE(drop(urlsOf({"docs", "work/docs.zip"})));
    EXPECT_THAT(names(), ElementsAre("docs.zip", "docs"));
    EXPECT_THAT(statuses(), ElementsAre(Status::readyToPreview, Status::new_));

    // One click has to clear both rows, or the drop target would stay hidden.
    window.deleteFileButton->click();
    EXPECT_TRUE(dropTarget->isVisible());
}

TEST_F(FileList, ARowShowsTheDirectionControlsInItsNameAndPath)
{
    // U+202E makes the text after it run from right to left, so the raw name would look like
    // "piz.exe". U+2067 puts a second such control into the folder, to cover the path column too.
    const QString folder = u"work/\u2067in"_qs, pretender = u"\u202Eexe.zip"_qs;
    writeFile(folder + '/' + pretender, "");
    ASSERT_TRUE(drop(urlsOf({folder + '/' + pretender})));
    const QAbstractItemModel &model = list.model();
    EXPECT_EQ(model.index(0, FileListModel::NameColumn).data().toString(), "<U+202E>exe.zip");
    // The tooltip is read as rich text, so the angle brackets must arrive escaped or the marker
    // would be taken for a tag.
    EXPECT_THAT(model.index(0, FileListModel::NameColumn).data(Qt::ToolTipRole).toString().toStdString(),
                testing::HasSubstr("&lt;U+202E&gt;exe.zip"));
    EXPECT_THAT(model.index(0, FileListModel::PathColumn).data().toString().toStdString(),
                testing::EndsWith("work/<U+2067>in/<U+202E>exe.zip"));
    // Only the display is rewritten. The row keeps the real name, which is needed to find the file
    // on disk.
    EXPECT_THAT(names(), ElementsAre(pretender));
}

TEST_F(FileList, AKindIsShownWholeWhileTheNamesHaveRoomForIt)
{
    writeFile("work/photos.tar.gz", "");
    writeFile("work/a long name for an archive of holiday photos and more.tar.gz", "");
    const FileTable &table = list.tableView();
    // Width of the cell's text in the table's font plus 10 pixels of room.
    const auto needs = [&](int column, int row) {
        return table.fontMetrics().horizontalAdvance(list.model().index(row, column).data().toString()) + 10;
    };
    const auto fits = [&](int column, int row) { return table.columnWidth(column) >= needs(column, row); };

    ASSERT_TRUE(drop(urlsOf({"work/photos.tar.gz"})));
    // Guards the setup: if the kind fitted into a fifth of the table, the test would pass without
    // any width being shifted.
    ASSERT_GT(needs(FileListModel::TypeColumn, 0), table.width() / 5) << "the kind should need more than its share";
    EXPECT_TRUE(waitUntil([&] { return fits(FileListModel::TypeColumn, 0); }));
    EXPECT_TRUE(fits(FileListModel::NameColumn, 0));
    // Width of the name column after it has given room to the kind, kept to show that it grows
    // again below.
    const int narrowedName = table.columnWidth(FileListModel::NameColumn);

    // A name that needs all its room takes it back from the kind.
    ASSERT_TRUE(drop(urlsOf({"work/a long name for an archive of holiday photos and more.tar.gz"})));
    EXPECT_TRUE(waitUntil([&] { return table.columnWidth(FileListModel::NameColumn) > narrowedName; }));
    // The long name is too wide even for the enlarged column, which is why it leaves nothing over
    // for the kind.
    EXPECT_FALSE(fits(FileListModel::NameColumn, 1));

    // With the long name gone, the kind gets its full width back.
    list.removeFiles({list.files()[1]});
    EXPECT_TRUE(waitUntil([&] { return fits(FileListModel::TypeColumn, 0); }));
}

TEST_F(FileList, AVolumeShowsTheSizeOfItsWholeSet)
{
    // Random bytes hardly compress. At 100k, or 102,400 bytes, a volume, the 300,000 bytes fill
    // two volumes and part of a third: tg.z01, tg.z02 and tg.zip.
    writeFile("work/set/data.bin", randomBytes(300'000));
    shell("cd work/set && zip -q -s 100k tg.zip data.bin && rm data.bin");
    qint64 total = 0;
    for (const char *volume : {"tg.z01", "tg.z02", "tg.zip"})
        total += QFileInfo(homePath(QString("work/set/") + volume)).size();
    // Lists the last and the first volume as two rows. Both must show the sum of all three,
    // although tg.z02 is not listed.
    ASSERT_TRUE(drop(urlsOf({"work/set/tg.zip", "work/set/tg.z01"})));

    const QAbstractItemModel &model = list.model();
    const auto sizeAt = [&](int row) { return model.index(row, FileListModel::SizeColumn).data().toString(); };
    EXPECT_TRUE(waitUntil([&] { return sizeAt(0) == fileSizeText(total) && sizeAt(1) == fileSizeText(total); }))
        << sizeAt(0).toStdString();
}

TEST_F(FileList, TheAddPanelTakesFilesAndFoldersTogether)
{
    makeFolder("work/folder");
    window.addFileButton->click();
    auto &panel = waitForWindow<QFileDialog>();
    panel.setDirectory(homePath("work"));
    auto *items = panel.findChild<QTreeView *>();
    // The panel reads the folder in the background, so selecting too early would miss items. The
    // three are docs.zip, locked.zip and the new folder.
    ASSERT_TRUE(waitUntil([items] { return items->model()->rowCount(items->rootIndex()) == 3; }));
    items->selectAll();
    // Moves the current item to the last row without changing the selection, so that Return still
    // applies to all three.
    items->selectionModel()->setCurrentIndex(items->model()->index(2, 0, items->rootIndex()),
                                             QItemSelectionModel::NoUpdate);
    QTest::keyClick(items, Qt::Key_Return);
    EXPECT_THAT(names(), testing::UnorderedElementsAre("docs.zip", "folder", "locked.zip"));
}

TEST_F(FileList, RemovesAScatteredSelectionAndStillFindsTheOtherRows)
{
    shell("mkdir many; cd many; touch {0..4999}");
    QStringList paths;
    QList<int> doomed;
    for (int number = 0; number < 5000; ++number) {
        paths << "many/" + QString::number(number);
        // Spares 7, 107, 207 and so on up to 4907, which leaves 50 rows spread over the whole
        // list.
        if (number % 100 != 7)
            doomed << number;
    }
    select(paths);
    list.tableView().clearSelection();
    list.tableView().select(doomed);
    QTest::keyClick(&list.tableView(), Qt::Key_Delete);

    // Row 48 of those left is 48 * 100 + 7 = 4807, and the one after it is the last.
    EXPECT_EQ(names().mid(48), QStringList({"4807", "4907"}));
    // "many/107" is still listed and is found at its new row 1. "many/0" was removed, so it is
    // added again at the end, as row 50.
    EXPECT_THAT(list.addItems(urlsOf({"many/107", "many/0"})), ElementsAre(1, 50));
}

TEST_F(FileList, PreviewsAnArchiveInTheBrowserAndAnythingElseInThePanel)
{
    // With this value, adding an archive opens it in the browser.
    QNDefaults::set(Settings::addFileBehavior, 1);
    page.addFiles(urlsOf({"work/docs.zip"}));
    page.addFiles(urlsOf({"work/docs.zip"}));
    page.addFiles(urlsOf({"work/locked.zip", "docs/a.txt"}));
    clickActionButton(1);
    select({"work/docs.zip"});
    QTest::keyClick(&list.tableView(), Qt::Key_Space);
    chooseInContextMenu(1, "QNFileListViewController.contextualMenu.contextualMenuPreview"_key);
    const QPoint name = list.tableView().visualRect(list.model().index(0, FileListModel::NameColumn)).center();
    // A plain click on the name comes first and is expected to open nothing.
    QTest::mouseClick(list.tableView().viewport(), Qt::LeftButton, {}, name);
    QTest::mouseDClick(list.tableView().viewport(), Qt::LeftButton, {}, name);
    QStringList browsed;
    for (QWidget *browser : QApplication::topLevelWidgets()) {
        if (qobject_cast<ArchivePreviewWindowController *>(browser)) {
            browsed << browser->windowTitle();
            browser->close();
        }
    }
    // The button and the menu each open locked.zip; Space and the double click each open docs.zip.
    // That leaves one docs.zip for the three adds together, so neither adding it again nor adding
    // two files at once may open more.
    EXPECT_THAT(browsed, testing::UnorderedElementsAre("docs.zip", "locked.zip", "docs.zip", "locked.zip", "docs.zip"));

    select({"docs/a.txt"});
    QTest::keyClick(&list.tableView(), Qt::Key_Space);
    EXPECT_EQ(waitForWindow<PreviewPanel>().windowTitle(), "a.txt");
}

TEST_F(FileList, ARowGoesWithItsFileToTheTrashOrStays)
{
    constexpr TextKey moveToTrash =
        "QNFileListViewController.contextualMenu.PrevcontextualMenuDeleteOrignalFileiew"_key;
    select({"docs/a.txt", "docs/b.txt"});
    // The file disappears after it was listed, so moving it to the trash has to fail and its row
    // has to stay.
    shell("rm docs/b.txt");
    chooseInContextMenu(1, moveToTrash);
    EXPECT_EQ(message(), localized("HUD.message.deleteFailed"_key));
    chooseInContextMenu(0, moveToTrash);
    EXPECT_EQ(readFile(".local/share/Trash/files/a.txt"), "first text");
    EXPECT_THAT(names(), ElementsAre("b.txt"));
}

TEST(ActionCell, ShowsProgressAsFarAsItIsKnown)
{
    using Progress = QNCancellableProgressView;
    const QString compressing = localized("QNActionCell.Status.Compressing"_key);
    // The fraction is shown with one decimal, so 0.4567 becomes "45.7%". A negative or NaN
    // progress counts as unknown: there is no fraction, and the status text takes the place of the
    // percentage.
    const std::pair<QNFile, Progress> cases[] = {
        {{.actionStatus = Status::extracting, .progress = 0.4567, .secondaryProgressText = "5 of 20"},
         {0.4567, "45.7%", "5 of 20", true}},
        {{.actionStatus = Status::compressing, .progress = 0.2}, {0.2, "20.0%"}},
        {{.actionStatus = Status::compressing, .progress = -1}, {std::nullopt, compressing}},
        {{.actionStatus = Status::compressing, .progress = qQNaN()}, {std::nullopt, compressing}},
    };
    for (const auto &[row, progress] : cases)
        EXPECT_TRUE(QNActionCell::lookOf(row) == QNActionCell::Look(progress)) << row.progress;
}
