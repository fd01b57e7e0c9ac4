/*
 * Checks how a worker thread asks for an archive's password and waits for the reply. startPrompt()
 * and alert() each start a worker whose future goes into m_answers, while the test's own thread
 * finds the dialog, operates it and fetches the reply with answer(). A prompt replies without a
 * value when the user gives up or wants the saved notes tried, and flags on the wrapper tell the
 * two apart. Nothing may be left waiting at the end of a test, so TearDown() abandons open
 * questions first.
 */
#include "Common/passwords/QNPasswordManager.h"
#include "Common/settings/QNDefaults.h"
#include "View Controllers/Dialogs/MaskedPasswordBox.h"
#include "View Controllers/Dialogs/PasswordInputViewController.h"
#include "View Controllers/Dialogs/QNPasswordView.h"
#include "View Controllers/Dialogs/UnarchiveProgressViewController.h"
#include "View Controllers/Dialogs/WorkerQuestions.h"
#include "archive-library/QNLAPreviewWrapper.h"
#include "archive-library/QNLAWrapper.h"
#include "platform/Keyring.h"
#include "platform/StandardFolders.h"
#include "platform/Usage.h"
#include "tests/support/Files.h"
#include "tests/support/Input.h"
#include "tests/support/KeyringService.h"
#include "tests/support/PasswordNotes.h"
#include "tests/support/Rows.h"
#include "tests/support/Support.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <future>

using testing::ElementsAre;
using testing::IsEmpty;
using Prompt = PasswordInputViewController;

namespace {

constexpr TextKey tryNotes = "PasswordInputViewController.confirmButton.extractWithPwNote"_key;
constexpr TextKey justExtract = "PasswordInputViewController.confirmButton.justExtract"_key;

class PasswordQuestions : public testing::Test
{
protected:
    void SetUp() override { m_window->show(); }

    void TearDown() override
    {
        // The destructor of a future from std::async waits for its task. Clearing the list before
        // the questions are abandoned would hang on a worker that still waits for its reply.
        abandonQuestions();
        m_answers.clear();
    }

    void startPrompt()
    {
        // The file and its row are made here, on the test's thread, before the worker starts.
        m_answers.push_back(std::async(std::launch::async, [this, row = rowFor(writeFile("a.zip", "zip"))] {
            return promptForArchivePassword(row, m_wrapper, m_presenter);
        }));
    }

    Prompt &prompt()
    {
        startPrompt();
        return waitForWindow<Prompt>();
    }

    QNPasswordAlert &alert(const QString &fileName)
    {
        m_answers.push_back(std::async(std::launch::async, [=, this] {
            // The alert replies with a plain string; wrapping it lets both kinds of question share
            // one list.
            return std::optional(askWithPasswordAlert(fileName, 1, m_previewWrapper, m_presenter));
        }));
        return waitForWindow<QNPasswordAlert>();
    }

    /// What the next worker to be released was told.
    std::optional<QString> answer()
    {
        // Waiting for zero seconds only asks for the state, so the test's thread is never blocked
        // by a worker.
        const auto isReady = [](auto &future) {
            return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        };
        if (!waitUntil([&] { return std::ranges::any_of(m_answers, isReady); }))
            throw std::runtime_error("The worker is still waiting");
        const auto ready = std::ranges::find_if(m_answers, isReady);
        std::optional<QString> result = ready->get();
        m_answers.erase(ready);
        return result;
    }

    // Owned through a pointer so that a test can destroy the window while a question is open; the
    // QPointer below then becomes null.
    std::unique_ptr<QWidget> m_window = std::make_unique<QWidget>();
    const QPointer<QWidget> m_presenter = m_window.get();
    QNLAWrapper m_wrapper;
    QNLAPreviewWrapper m_previewWrapper;
    // Declared last and so destroyed first: the workers have ended before the wrappers they refer
    // to go away.
    std::vector<std::future<std::optional<QString>>> m_answers;
};

QStringList itemsOf(const QComboBox &box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

} // namespace

TEST_F(PasswordQuestions, TheWorkerGetsWhatWasTypedAndPastedBehindTheMask)
{
    Prompt &sheet = prompt();
    typeInto(sheet, "abcd😀");
    QApplication::clipboard()->setText("xy");
    // The cursor goes behind "a", "b" is selected, and "xy" replaces it: "axycd😀". The next steps
    // put "密" behind "y" and delete "c". Undo changes nothing, which leaves six characters.
    pressIn(sheet, QKeySequence("Home, Right, Shift+Right, Ctrl+V"));
    typeInto(sheet, "密");
    pressIn(sheet, QKeySequence("Delete, Ctrl+Z"));
    EXPECT_EQ(sheet.passwordComboBox->currentText(), "●●●●●●");

    QTest::mouseClick(sheet.passwordComboBox->maskSwitch(), Qt::LeftButton);
    EXPECT_EQ(sheet.passwordComboBox->currentText(), "axy密d😀");
    pressIn(sheet, Qt::Key_Return);
    EXPECT_EQ(answer(), "axy密d😀");
    EXPECT_FALSE(m_wrapper.isCancel);

    // An empty entry sent with this button is an empty password, which is not the same as no
    // reply.
    clickButton(prompt(), justExtract);
    EXPECT_EQ(answer(), "");
}

TEST_F(PasswordQuestions, CutCopyAndPasteWorkInClearAndTakeNothingFromBehindTheMask)
{
    Prompt &sheet = prompt();
    typeInto(sheet, "secret");
    pressIn(sheet, QKeySequence("Ctrl+A, Ctrl+C"));
    EXPECT_THAT(QApplication::clipboard()->text().toStdString(), testing::Not(testing::HasSubstr("secret")));
    // Cutting behind the mask still deletes the selected letter, here the "t".
    pressIn(sheet, QKeySequence("End, Shift+Left, Ctrl+X"));
    EXPECT_EQ(sheet.realPassword(), "secre");

    QTest::mouseClick(sheet.passwordComboBox->maskSwitch(), Qt::LeftButton);
    sheet.passwordComboBox->setFocus();
    // In clear, "secre" is copied and pasted behind itself. Cutting it all then leaves the field
    // empty, and the last shortcut must not paste it back.
    pressIn(sheet, QKeySequence("Ctrl+A, Ctrl+C, End, Ctrl+V"));
    EXPECT_EQ(sheet.realPassword(), "secresecre");
    pressIn(sheet, QKeySequence("Ctrl+A, Ctrl+X, Ctrl+Shift+V"));
    EXPECT_EQ(sheet.realPassword(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "secresecre");
}

TEST_F(PasswordQuestions, AnEmptyEntryOffersTheNotes)
{
    QNPasswordManager::shared().addPasswordNote("note");
    Prompt &sheet = prompt();
    typeInto(sheet, "x");
    // The button's text follows the field: it offers the notes only while nothing is entered.
    EXPECT_EQ(sheet.confirmButton->text(), localized(justExtract));
    pressIn(sheet, Qt::Key_Backspace);
    clickButton(sheet, tryNotes);

    EXPECT_EQ(answer(), std::nullopt);
    // Both flags together mean that the user entered no password but wants the notes tried.
    EXPECT_TRUE(m_wrapper.isTry && m_wrapper.isCancel);
    EXPECT_THAT(Usage::recordedEvents(), ElementsAre("Passwordbook_Extract"));
}

TEST_F(PasswordQuestions, EveryWayOutReleasesTheWorkerWithoutTryingTheNotes)
{
    QNPasswordManager::shared().addPasswordNote("note");
    const std::function<void(Prompt &)> waysOut[] = {
        [](Prompt &sheet) { pressIn(sheet, Qt::Key_Escape); },
        [](Prompt &sheet) { clickButton(sheet, "PasswordInputViewController.cancelButton"_key); },
        [](Prompt &sheet) { sheet.close(); },
        [this](Prompt &) { m_window.reset(); },
    };
    for (const auto &leave : waysOut) {
        leave(prompt());
        EXPECT_EQ(answer(), std::nullopt);
    }
    startPrompt();
    EXPECT_EQ(answer(), std::nullopt) << "There is no window any more";
    EXPECT_FALSE(m_wrapper.isTry);
    EXPECT_THAT(Usage::recordedEvents(), IsEmpty());
}

TEST_F(PasswordQuestions, SeveralAreAskedInTurnEvenOverAProgressSheet)
{
    auto *progress = new UnarchiveProgressViewController(m_window.get());
    progress->present();
    startPrompt();
    startPrompt();
    for (const char *password : {"one", "two"}) {
        Prompt &sheet = waitForWindow<Prompt>();
        typeInto(sheet, password);
        pressIn(sheet, Qt::Key_Return);
        // Either worker may have asked first. answer() takes whichever is ready, so the test
        // doesn't depend on which one that is.
        EXPECT_EQ(answer(), password);
    }
}

TEST_F(PasswordQuestions, APickedNoteIsShownButArrowKeysUncoverNone)
{
    QNPasswordManager::shared().addPasswordNote("first");
    QNPasswordManager::shared().addPasswordNote("second");
    Prompt &sheet = prompt();
    MaskedPasswordBox &box = *sheet.passwordComboBox;
    // The arrow key must not select a note, as a picked one is shown in clear.
    pressIn(sheet, Qt::Key_Down);
    EXPECT_EQ(box.currentText(), "");

    pickItem(box, 1);
    EXPECT_EQ(box.currentText(), "second");
    // Picking the note had switched the mask off, so this click puts it on.
    QTest::mouseClick(box.maskSwitch(), Qt::LeftButton);
    EXPECT_EQ(box.currentText(), "●●●●●●");
    clickButton(sheet, justExtract);
    EXPECT_EQ(answer(), "second");
}

TEST_F(PasswordQuestions, CompletesANoteOnlyInClearAndNeverAltersWhatWasTyped)
{
    QNPasswordManager::shared().addPasswordNote("SEcret");
    Prompt &sheet = prompt();
    typeInto(sheet, "se");
    EXPECT_EQ(sheet.realPassword(), "se");

    QTest::mouseClick(sheet.passwordComboBox->maskSwitch(), Qt::LeftButton);
    pressIn(sheet, QKeySequence::SelectAll);
    typeInto(sheet, "se");
    // In clear, "se" is completed to the note, in the note's own capitals. No note begins with
    // "sea", so the next letter brings back the "se" that was typed.
    EXPECT_EQ(sheet.realPassword(), "SEcret");
    typeInto(sheet, "a");
    EXPECT_EQ(sheet.realPassword(), "sea");

    pressIn(sheet, Qt::Key_Backspace);
    typeInto(sheet, "cret");
    // The Backspace takes back the completion and none of the six letters typed, so the password
    // goes out in lower case.
    pressIn(sheet, QKeySequence("Backspace, Return"));
    EXPECT_EQ(answer(), "secret");
}

TEST_F(PasswordQuestions, TheAlertStartsWithTheArchivesOwnPasswordMasked)
{
    // The names are "1" to "4", each with size 1, the number that alert() asks with. "p1" belongs
    // to two archives but is listed once.
    for (int i = 0; const char *password : {"p1", "p2", "p1", "p3"})
        QNPasswordManager::shared().updatePasswordWithUrl({}, QString::number(++i), 1, password);

    QNPasswordAlert &known = alert("2");
    EXPECT_THAT(itemsOf(*known.accessoryView->pwdComboBox), ElementsAre("p1", "p2", "p3"));
    EXPECT_EQ(known.accessoryView->pwdComboBox->currentText(), "●●");
    pressIn(known, Qt::Key_Return);
    EXPECT_EQ(answer(), "p2");
    EXPECT_FALSE(m_previewWrapper.isStopExtract());

    QNPasswordAlert &unknown = alert("other");
    // For an archive without a password of its own the list begins with an empty entry, so no
    // other archive's password is proposed.
    EXPECT_THAT(itemsOf(*unknown.accessoryView->pwdComboBox), ElementsAre("", "p1", "p2", "p3"));
    typeInto(unknown, "new");
    EXPECT_EQ(unknown.accessoryView->pwdComboBox->currentText(), "●●●");
    pressIn(unknown, Qt::Key_Escape);
    // The alert can't reply without a value: a cancelled one gives an empty string, and the flag
    // on the wrapper is what stops the extraction.
    EXPECT_EQ(answer(), "");
    EXPECT_TRUE(m_previewWrapper.isStopExtract());
}

TEST_F(PasswordQuestions, TheWorkerAndNotTheWindowWaitsForALockedKeyring)
{
    KeyringService service;
    // A note from an earlier run can be read only with its key, so looking up the notes is bound
    // to meet the locked keyring.
    storePasswordNoteOfAnEarlierRun("note");
    service.lock();

    startPrompt();
    // No event is handled here, so only the worker can get this far.
    const QDeadlineTimer limit(60'000);
    // The loop only yields, and the deadline keeps it from running forever if the worker never
    // gets to the keyring.
    while (!Keyring::shared().isUnavailable() && !limit.hasExpired())
        std::this_thread::yield();
    EXPECT_TRUE(Keyring::shared().isUnavailable());
}

namespace {

// A label counts only while it is visible, so a warning that is merely prepared and still hidden
// is not taken for one.
bool warns(const QWidget &sheet, TextKey warning = "RememberPassword.ThisRunOnly"_key)
{
    return std::ranges::any_of(sheet.findChildren<QLabel *>(), [warning](const QLabel *label) {
        return label->isVisible() && label->text() == localized(warning);
    });
}

} // namespace

TEST_F(PasswordQuestions, RememberingIsOneSettingAndWarnsWhenThereIsNoKeyring)
{
    // No keyring service runs in this test, and saving a note is what makes the store find that
    // out.
    QNPasswordManager::shared().addPasswordNote("finds no keyring");
    QNPasswordAlert &first = alert("a.zip");
    // The loss matters only to someone who wants passwords remembered, so the warning waits for
    // the box to be ticked.
    EXPECT_FALSE(warns(first));
    QTest::keyClick(first.accessoryView->checkBox, Qt::Key_Space);
    EXPECT_TRUE(QNDefaults::value(Settings::rememberUnarchivePassword));
    first.close();

    const Prompt &second = prompt();
    // The other kind of dialog reads the same setting: its box is ticked and its warning shows
    // from the start.
    EXPECT_TRUE(second.findChild<QCheckBox *>()->isChecked());
    EXPECT_TRUE(warns(second));
}

TEST_F(PasswordQuestions, RememberingBlamesADamagedStoreAndNotTheKeyring)
{
    const KeyringService service;
    writeFile(StandardFolders::applicationSupport() + "/PasswordItems.sqlite", randomBytes(8192));
    // The shared store has to be dropped so that its next use opens the damaged file just written.
    forgetPasswordStore();
    QNDefaults::set(Settings::rememberUnarchivePassword, true);
    const QNPasswordAlert &sheet = alert("a.zip");
    EXPECT_TRUE(warns(sheet, "RememberPassword.ThisRunOnly.Damaged"_key));
    EXPECT_FALSE(warns(sheet));
}
