/*
 * Works the compression sheet by keys and clicks, as a user would. The fixture writes the source
 * files, puts a sheet for them on a shown window and collects each outcome in m_answers, as a
 * path, level and password when confirmed or as "cancel" when not. A sheet reads the passwords to
 * propose in the background, and present() returns only when they are in. Confirming needs a grant
 * for the target folder; without one the sheet first opens a folder panel. The last test covers
 * the names of the volumes of a split archive.
 */
#include "Common/grants/QNBookMarkCacher.h"
#include "Common/passwords/DefaultCompressionPassword.h"
#include "Common/passwords/QNPasswordManager.h"
#include "Common/settings/QNDefaults.h"
#include "View Controllers/Dialogs/ConfirmCompressionViewController.h"
#include "View Controllers/Dialogs/MaskedPasswordBox.h"
#include "View Controllers/Dialogs/VolumeNames.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Sheet.h"
#include "tests/support/Input.h"
#include "tests/support/Rows.h"
#include "tests/support/Support.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QWindow>

using testing::ElementsAre;
using testing::IsEmpty;
using Sheet = ConfirmCompressionViewController;

namespace {

class CompressionSheet : public testing::Test
{
protected:
    /// On screen first, as a sheet waits for its window to be.
    void SetUp() override
    {
        m_window.show();
        ASSERT_TRUE(waitUntil([this] { return m_window.windowHandle()->isExposed(); }));
    }

    /// Once the passwords to propose are in.
    Sheet &present(const QStringList &sources)
    {
        Sheet &sheet = presentAtOnce(sources);
        EXPECT_TRUE(waitUntil([&] { return sheet.passwordComboBox->isEnabled(); }));
        return sheet;
    }

    Sheet &presentAtOnce(const QStringList &sources)
    {
        QList<QNFile> rows;
        for (const QString &source : sources)
            rows << rowFor(writeFile(source, "content"));
        Sheet *sheet = Sheet::make(rows);
        // The save path is appended to show that it is empty after a cancel: the tests expect the
        // bare word.
        QObject::connect(sheet, &Sheet::compressionSheetDidCancel,
                         [=, this] { m_answers << "cancel" + sheet->savePath(); });
        QObject::connect(
            sheet, &Sheet::compressionSheetDidConfirm, [this](const QString &path, int level, const QString &password) {
                // Without a password the text ends in a blank, as in "a.zip 2 ".
                m_answers << QString("%1 %2 %3").arg(QDir::home().relativeFilePath(path)).arg(level).arg(password);
            });
        presentSheet(sheet, &m_window);
        return *sheet;
    }

    // An empty name grants the home folder itself, which also covers the folders below it, such as
    // "docs".
    static void grant(const QString &folder)
    {
        QNBookMarkCacher::shared().store({QUrl::fromLocalFile(homePath(folder))});
    }

    static bool isGranted(const QString &folder)
    {
        return QNBookMarkCacher::shared().accessBookMark(QUrl::fromLocalFile(homePath(folder)));
    }

    QStringList m_answers;
    QWidget m_window;
};

} // namespace

TEST_F(CompressionSheet, IsFilledInFromTheKeyboard)
{
    grant("");
    Sheet &sheet = present({"docs/a.txt"});
    EXPECT_EQ(sheet.savePathTextField->text(), homePath("docs/a.txt.zip"));
    // Typing replaces the whole proposed name "a.txt", while the folder and the ".zip" stay.
    typeInto(sheet, "Notes");
    EXPECT_EQ(sheet.savePathTextField->text(), homePath("docs/Notes.zip"));

    pressIn(sheet, QKeySequence("Tab, Tab"));
    typeInto(sheet, "pw");
    EXPECT_EQ(sheet.passwordComboBox->currentText(), "●●");
    // Two more Tabs lead to the level, which End raises to 9.
    pressIn(sheet, QKeySequence("Tab, Tab, End, Return"));
    EXPECT_THAT(m_answers, ElementsAre("docs/Notes.zip 9 pw"));
}

TEST_F(CompressionSheet, EachOfSeveralGivesItsOwnAnswer)
{
    grant("");
    QNDefaults::set(Settings::compressionLevel, 2);
    present({"a"});
    present({"b"});
    present({"c"});
    // The sources lie in different folders, so the archive goes to "docs", which holds them both,
    // and gets a general name instead of that of one source.
    present({"docs/old/d", "docs/e"});
    // The sheets are answered in the order in which they were presented, and each of the four ways
    // to leave one gives exactly one answer.
    pressIn(waitForWindow<Sheet>(), Qt::Key_Return);
    pressIn(waitForWindow<Sheet>(), Qt::Key_Escape);
    waitForWindow<Sheet>().close();
    clickButton(waitForWindow<Sheet>(), "CompressSettings.Compress"_key);
    EXPECT_THAT(m_answers, ElementsAre("a.zip 2 ", "cancel", "cancel", "docs/Archive.zip 2 "));
}

TEST_F(CompressionSheet, IsNotConfirmedWithoutAName)
{
    grant("");
    Sheet &sheet = present({"docs/a.txt"});
    const auto retype = [&](const char *name) {
        // Clearing comes first because typing an empty name presses no key and would leave the old
        // one in place.
        sheet.nameTextField->selectAll();
        pressIn(sheet, Qt::Key_Backspace);
        typeInto(sheet, name);
    };
    // A slash would leave the archive without a name, or put it in a folder that nobody chose.
    for (const char *name : {"", "   ", "/", "foo/", "a/b"}) {
        retype(name);
        // Both ways to confirm are tried, as each of them has to be turned down.
        pressIn(sheet, Qt::Key_Return);
        clickButton(sheet, "CompressSettings.Compress"_key);
        EXPECT_TRUE(sheet.isVisible()) << "name: '" << name << "'";
    }
    EXPECT_THAT(m_answers, IsEmpty());

    retype("   Notes");
    pressIn(sheet, Qt::Key_Return);
    EXPECT_THAT(m_answers, ElementsAre("docs/   Notes.zip 5 ")) << "a name with blanks around it is kept as typed";
}

TEST_F(CompressionSheet, ProposesTheDefaultPasswordOnlyWhenEnabledAndOffersRecentOnes)
{
    grant("");
    DefaultCompressionPassword::write("default");
    for (const char *password : {"older", "newer"})
        QNPasswordManager::shared().insertCompressPasswordWithPassword(password);
    // A default password is stored, but the setting is still off, so the first answer carries
    // none.
    pressIn(present({"a"}), Qt::Key_Return);

    QNDefaults::set(Settings::enablePassword, true);
    present({"b"});
    EXPECT_EQ(waitForWindow<Sheet>().passwordComboBox->currentText(), "●●●●●●●");
    pressIn(waitForWindow<Sheet>(), Qt::Key_Return);

    present({"c"});
    // The recent passwords start with the newest, and the one picked takes the place of the
    // proposed default.
    pickItem(*waitForWindow<Sheet>().passwordComboBox, 0);
    pressIn(waitForWindow<Sheet>(), Qt::Key_Return);
    EXPECT_THAT(m_answers, ElementsAre("a.zip 5 ", "b.zip 5 default", "c.zip 5 newer"));
}

TEST_F(CompressionSheet, ReadsThePasswordsOffTheMainThreadAndWaitsForThemBeforeCompressing)
{
    grant("");
    QNDefaults::set(Settings::enablePassword, true);
    DefaultCompressionPassword::write("default");

    // No event has been handled yet, so whatever the sheet has read so far was read on this thread.
    Sheet &sheet = presentAtOnce({"a"});
    EXPECT_FALSE(sheet.passwordComboBox->isEnabled());
    // Accepted too early, the sheet gives no answer yet but remembers the request. It confirms by
    // itself once the default password has arrived, instead of compressing without one.
    sheet.accept();
    EXPECT_THAT(m_answers, IsEmpty());
    EXPECT_TRUE(waitUntil([&] { return !m_answers.isEmpty(); }));
    EXPECT_THAT(m_answers, ElementsAre("a.zip 5 default"));
}

TEST_F(CompressionSheet, AsksForAFolderThatHasNoGrant)
{
    Sheet &sheet = present({"docs/a"});
    pressIn(sheet, Qt::Key_Return);
    auto &panel = waitForWindow<QFileDialog>();
    EXPECT_EQ(panel.directory().path(), homePath("docs"));
    // Leaving the panel only returns to the sheet; it neither confirms nor cancels it.
    pressIn(panel, Qt::Key_Escape);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_THAT(m_answers, IsEmpty());

    pressIn(sheet, Qt::Key_Return);
    // The chosen folder replaces "docs" as the target and is the only one to get a grant. The
    // sheet is confirmed without another key press.
    chooseInFolderPanel(makeFolder("elsewhere"));
    EXPECT_THAT(m_answers, ElementsAre("elsewhere/a.zip 5 "));
    EXPECT_TRUE(isGranted("elsewhere"));
    EXPECT_FALSE(isGranted("docs"));
}

TEST_F(CompressionSheet, AFolderChosenFromThePopUpIsNotAskedForAgain)
{
    Sheet &sheet = present({"docs/a"});
    // The last entry of the pop-up opens the folder panel.
    pickItem(*sheet.saveLocationPopupBtn, sheet.saveLocationPopupBtn->count() - 1);
    chooseInFolderPanel(makeFolder("elsewhere"));
    EXPECT_EQ(sheet.saveLocationPopupBtn->currentText(), homePath("elsewhere"));
    EXPECT_THAT(m_answers, IsEmpty());

    // The choice in the panel already brought the grant, so the answer comes at once, with no
    // second panel.
    clickButton(sheet, "CompressSettings.Compress"_key);
    EXPECT_THAT(m_answers, ElementsAre("elsewhere/a.zip 5 "));
}

TEST(VolumeNames, AreThoseOfTheZipWriter)
{
    // The volumes count from z01, and the last one bears the archive's own name.
    const std::pair<QString, QString> cases[] = {
        {"tg.zip", "tg.z01, tg.z02 … tg.zip"},
        {"tg 2.zip", "tg 2.z01, tg 2.z02 … tg 2.zip"},
        // Only the last extension gives way.
        {"photos.tar.zip", "photos.tar.z01, photos.tar.z02 … photos.tar.zip"},
        // A name that is all extension keeps it, as a hidden file would.
        {".zip", ".zip.z01, .zip.z02 … .zip"},
    };
    for (const auto &[zip, volumes] : cases)
        EXPECT_EQ(volumeSetNames(zip), volumes) << zip.toStdString();
}
