/*
 * Checks when the browser asks for a password, which stored ones it tries, and what it remembers
 * afterwards. Listing, preview and extraction each have a worker that can wait for an answer, and
 * the tests reply through the dialog that appears. The passwords live in a shared manager, so a
 * test fills it before opening the browser and reads it after settle().
 */
#include "Common/passwords/QNPasswordManager.h"
#include "Common/settings/QNDefaults.h"
#include "View Controllers/Dialogs/MaskedPasswordBox.h"
#include "View Controllers/Dialogs/PasswordInputViewController.h"
#include "View Controllers/Dialogs/QNPasswordAlert.h"
#include "tests/browser/Browser.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Passwords : public BrowserTest
{
protected:
    // In x.zip only the contents are encrypted, so it lists without a password and asks at the
    // first preview or extraction. The -mhe switch encrypts the headers of x.7z as well, so that
    // one asks before it can list anything.
    Passwords() { shell("zip -qr -P right x.zip docs top.txt; 7zz a -pright -mhe x.7z top.txt"); }

    // The password is filed with the archive's URL, name and size as found on disk, so the archive
    // must already exist.
    void store(const QString &archive, const QString &password)
    {
        const FileObject file = rowFor(archive).fileObject;
        manager.updatePasswordWithUrl(file.url, file.name, file.size, password);
    }

    QNPasswordManager &manager = QNPasswordManager::shared();
};

// Clears the box first so that the typed text is the whole password. An empty password submits a
// blank box, which makes an extraction try the password notes.
template <typename Sheet>
void answer(const QString &password)
{
    QDialog &sheet = waitForWindow<Sheet>();
    sheet.findChild<MaskedPasswordBox *>()->setRealPassword({});
    typeInto(sheet, password);
    pressIn(sheet, Qt::Key_Return);
}

bool comesToExtract(const QString &path)
{
    return waitUntil([&] { return QFile::exists(homePath(path)); });
}

} // namespace

TEST_F(Passwords, APreviewAsksUntilThePasswordIsRightAndThenNobodyAsksAgain)
{
    QNDefaults::set(Settings::rememberUnarchivePassword, true);
    const Browser browser("x.zip");
    browser.doubleClick("top.txt");
    // Cancelling must bring neither an error nor a second question.
    waitForWindow<QNPasswordAlert>().reject();
    settle();
    EXPECT_EQ(visibleWindow<QDialog>(), nullptr);

    browser.click("top.txt");
    answer<QNPasswordAlert>("wrong");
    EXPECT_EQ(dismissAlert(), localized("Error.Password"_key));

    browser.click("top.txt");
    answer<QNPasswordAlert>("right");
    EXPECT_TRUE(browser.comesToShow("top.txt"));
    settle();
    // With remembering switched on, only the password that worked is kept; "wrong" leaves no
    // trace.
    EXPECT_THAT(manager.retrievePasswords(), ElementsAre("right"));
    EXPECT_THAT(manager.retrievePasswordNotes(), ElementsAre("right"));
}

TEST_F(Passwords, ThePasswordOfTheListingServesForTheExtraction)
{
    {
        const Browser browser("x.7z", Browser::notAtAll);
        answer<QNPasswordAlert>("wrong");
        EXPECT_EQ(browser.message(), localized("Error.Password"_key));
    }
    const Browser browser("x.7z", Browser::notAtAll);
    answer<QNPasswordAlert>("right");
    browser.waitForListing();
    // No dialog is answered here, so the extraction has to reuse the password given for the
    // listing. Remembering is off, so nothing is stored at the end.
    browser.extractAll();
    EXPECT_TRUE(comesToExtract("out/top.txt"));
    settle();
    EXPECT_THAT(manager.retrievePasswords(), IsEmpty());
}

TEST_F(Passwords, AStoredPasswordIsUsedWithoutAsking)
{
    store("x.zip", "right");
    const Browser browser("x.zip");
    browser.click("top.txt");
    EXPECT_TRUE(browser.comesToShow("top.txt"));
}

TEST_F(Passwords, AfterAStoredPasswordIsRejectedTheUserIsAskedAndItIsForgotten)
{
    // Neither the stale password nor the right one just typed may remain, as remembering is not
    // switched on.
    const auto expectForgotten = [&] {
        settle();
        EXPECT_THAT(manager.retrievePasswords(), IsEmpty());
    };
    store("x.7z", "stale");
    const Browser listed("x.7z", Browser::notAtAll);
    answer<QNPasswordAlert>("right");
    listed.waitForListing();
    EXPECT_THAT(listed.rows(), ElementsAre("top.txt"));
    expectForgotten();

    // The stale password is stored again for each stage, because the stage before has made the
    // manager forget it.
    store("x.zip", "stale");
    const Browser previewed("x.zip");
    previewed.click("top.txt");
    answer<QNPasswordAlert>("right");
    EXPECT_TRUE(previewed.comesToShow("top.txt"));
    expectForgotten();

    store("x.zip", "stale");
    const Browser extracted("x.zip");
    extracted.extractAll();
    answer<PasswordInputViewController>("right");
    EXPECT_TRUE(comesToExtract("out/x/top.txt"));
    expectForgotten();
}

TEST_F(Passwords, TryingTheNotesEndsInSuccessOrInThePasswordError)
{
    QNDefaults::set(Settings::rememberUnarchivePassword, true);
    // This note does not fit the archive, so the blank answer further down runs through the notes
    // and ends in the password error.
    manager.addPasswordNote("other");
    const Browser browser("x.zip");
    browser.extractAll();
    // Cancelling is not a failure, so no message appears.
    waitForWindow<PasswordInputViewController>().reject();
    settle();
    EXPECT_EQ(browser.window->findChild<QNMessageHUD *>(), nullptr);

    browser.extractAll();
    answer<PasswordInputViewController>({});
    EXPECT_EQ(browser.message(), localized("Error.Password"_key));

    manager.addPasswordNote("right");
    browser.extractAll();
    answer<PasswordInputViewController>({});
    EXPECT_TRUE(comesToExtract("out/x/top.txt"));
    settle();
    // Of the three attempts only the last one succeeded, so one result is revealed.
    EXPECT_THAT(opened.urls, testing::SizeIs(1)) << "the result is revealed";
    // A password found among the notes is remembered like a typed one.
    EXPECT_THAT(manager.retrievePasswords(), ElementsAre("right"));
}

// Closes a browser at each of the four points where work waits for the user: the password for a
// listing, the one for a preview, the encoding of names and the password for an extraction.
// Afterwards no dialog may be left and nothing may have been extracted.
TEST_F(Passwords, ClosingTheBrowserReleasesTheWorkerThatWaitsForAnAnswer)
{
    Browser listing("x.7z", Browser::notAtAll);
    waitForWindow<QNPasswordAlert>();
    listing.close();

    Browser previewing("x.zip");
    previewing.click("top.txt");
    waitForWindow<QNPasswordAlert>();
    previewing.close();

    shell(
        "mkdir legacy; printf text > \"legacy/$(printf 表.txt | iconv -t BIG5)\"; LC_ALL=C zip -qr legacy.zip legacy");
    Browser asking("legacy.zip", Browser::notAtAll);
    waitForWindow<QDialog>();
    asking.close();

    Browser extracting("x.zip");
    extracting.extractAll();
    waitForWindow<PasswordInputViewController>();
    extracting.close();
    settle();
    EXPECT_EQ(visibleWindow<QDialog>(), nullptr);
    EXPECT_THAT(namesIn("out"), IsEmpty());
}
