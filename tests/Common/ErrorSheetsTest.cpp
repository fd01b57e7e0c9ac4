/*
 * Shows error alerts and answers them by button text, as a user would. Each test then checks what
 * the answer led to: a mail address with attachments passed to a script that plays the mail
 * program, a second alert, or the response numbers given to a callback. The environment variables
 * have to be set before the button is pressed, since that is when the mail program is started.
 */
#include "Common/utilities/ErrorSheets.h"
#include "platform/Log.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QUrlQuery>

namespace {

class ErrorSheets : public testing::Test
{
protected:
    /// Has the real xdg-email start this script as the mail program.
    static void useMailProgram(const QByteArray &script)
    {
        qputenv("MAILER", "sh " + writeFile("mailer", script).toUtf8());
    }

    static void press(const QString &title)
    {
        // The loop ends with the click, so the box is not touched again after it has been
        // answered.
        for (QAbstractButton *button : waitForWindow<QMessageBox>().buttons()) {
            if (button->text() == title)
                return button->click();
        }
        // FAIL returns from this helper only; the calling test is marked as failed but goes on.
        FAIL() << "No button " << title.toStdString();
    }

    QWidget window;
};

} // namespace

TEST_F(ErrorSheets, ContactUsAttachesTheArchiveUnderASafeNameAndTheLog)
{
    // The address is written under another name and then renamed, so that "mail" is complete as
    // soon as it exists. Otherwise the wait below could end on a half-written file.
    useMailProgram(R"(cd && printf %s "$1" > partial && mv partial mail)");
    qCInfo(appLog) << "Extraction failed";
    const QString archive = writeFile(R"(a b',\0057etc&.zip)", "damaged");
    showErrorAlert(QNError::extractError, &window, QUrl::fromLocalFile(archive));
    press("Contact Us…");
    ASSERT_TRUE(waitUntil([] { return QFile::exists("mail"); }));

    const QUrl mail = QUrl::fromEncoded(readFile("mail"));
    EXPECT_EQ(mail.path(), "support@dorvane.example");
    const QStringList attachments = QUrlQuery(mail).allQueryItemValues("attach", QUrl::FullyDecoded);
    ASSERT_EQ(attachments.size(), 2);
    // The quote, the comma and the backslash of the raw file name each become an underscore, while
    // the space and the ampersand stay. An ampersand left unescaped in the address would cut the
    // attachment in two.
    EXPECT_TRUE(attachments[0].endsWith("/a b___0057etc&.zip"));
    EXPECT_EQ(readFile(attachments[0]), "damaged");
    EXPECT_EQ(attachments[1], Log::logFilePath());
    // The attachment is a renamed copy; the user's own archive keeps its name and content.
    EXPECT_EQ(readFile(archive), "damaged");
}

TEST_F(ErrorSheets, SaysSoWhenThereIsNoMailProgram)
{
    // Without a usable PATH the mail helper is not found, and a second alert must say so.
    qputenv("PATH", "/nowhere");
    showErrorAlert(QNError::extractError, &window, QUrl::fromLocalFile(writeFile("a.zip", "")));
    press("Contact Us…");
    EXPECT_EQ(waitForWindow<QMessageBox>().text(), localizedMessage(QNError::noEmailSupport));
}

TEST_F(ErrorSheets, ReportTheResponse)
{
    // Neither call has a callback; the first also has no file and the second no parent window.
    // Nothing may appear.
    showErrorAlert(QNError::extractError, &window, {});
    showErrorConfirmAlert(QNError::openAppError, nullptr, true);
    EXPECT_FALSE(visibleWindow<QMessageBox>());

    std::vector<int> responses;
    const auto record = [&](AlertResponse response) { responses.push_back(int(response)); };
    showErrorAlert(QNError::extractError, &window, {}, record);
    press("Contact Us…");
    showErrorAlert(QNError::extractError, &window, {}, record);
    QTest::keyClick(&waitForWindow<QMessageBox>(), Qt::Key_Return);
    showErrorConfirmAlert(QNError::openAppError, &window, true, record);
    waitForWindow<QMessageBox>().close();
    showErrorConfirmAlert(QNError::openAppError, &window, false, record);
    EXPECT_EQ(waitForWindow<QMessageBox>().buttons().size(), 1);
    press("OK");
    // Contact Us gives 1001, Return 1000, closing the two-way alert 1001, and OK 1000.
    EXPECT_THAT(responses, testing::ElementsAre(1001, 1000, 1001, 1000));
}
