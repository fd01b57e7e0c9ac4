/*
 * Answers what an extraction job asks while it runs, and passes its entry counts on to the page.
 * Questions go to the user through sheets and are skipped once the job is stopped; counts are
 * bundled, so that a flood of small entries does not flood the page.
 */
#include "View Controllers/MainPage/flows/LibraryQuestions.h"

#include "View Controllers/Dialogs/WorkerQuestions.h"
#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/ShownName.h"
#include "platform/widgets/Alert.h"
#include "platform/widgets/Attention.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// Bundles the counts to at most 20 updates a second.
constexpr auto countInterval = 50ms;

void showContinueSheet(const QString &archiveName, const QString &entry, QWidget *page, const Answer<bool> &answer)
{
    // A label wraps only between words, so a long path without spaces would make the sheet as wide as itself.
    constexpr int widestEntry = 480;
    const QString shownEntry =
        QFontMetrics(QApplication::font()).elidedText(shownName(entry), Qt::ElideMiddle, widestEntry);
    const QString message = entry.isEmpty() ? localized("Extracting.Error.CutShort"_key)
                                            : localized("Extracting.Error.Message"_key).arg(shownEntry);
    QMessageBox *alert = makeAlert(QMessageBox::Critical, message, shownName(archiveName));
    QPushButton *proceed = alert->addButton(localized("Extracting.Error.Continue"_key), QMessageBox::AcceptRole);
    alert->setDefaultButton(proceed);
    alert->setEscapeButton(alert->addButton(localized("Error.Cancel"_key), QMessageBox::RejectRole));
    // Any way of closing the sheet other than the proceed button counts as a refusal.
    QObject::connect(alert, &QDialog::finished, [alert, proceed, answer] {
        const bool goesOn = alert->clickedButton() == proceed;
        continueAlertResponseHandler(goesOn ? AlertResponse::firstButton : AlertResponse::secondButton, answer);
    });
    presentWaitingSheet(alert, page);
}

} // namespace

LibraryQuestions::LibraryQuestions(QNFile row, QWidget *page, CountHandler showCounts)
    : m_row(std::move(row)), m_page(page), m_showCounts(std::move(showCounts))
{}

QString LibraryQuestions::unarchiverNeedPassword(QNLAWrapper &wrapper)
{
    // An empty string stands both for a stopped job and for a dismissed prompt.
    return wrapper.isStop ? QString() : promptForArchivePassword(m_row, wrapper, m_page).value_or(QString());
}

bool LibraryQuestions::unarchiverContinueWithError(QNLAWrapper &wrapper, const QString &entry)
{
    // `entry` is captured by reference, which holds only because the call waits for the answer.
    // Without a page none is given, and false applies.
    const auto ask = [this, &entry](const Answer<bool> &answer) {
        if (m_page)
            showContinueSheet(m_row.fileObject.name, entry, m_page, answer);
    };
    return !wrapper.isStop && askOnMainThread(/*ifUnanswered=*/false, ask);
}

void LibraryQuestions::unarchiverDidExtracted(QNLAWrapper &, int numberOfItemsExtracted, int numberOfParsedItems)
{
    m_extractedCount = numberOfItemsExtracted;
    // If 5, 6 and 7 arrive within one interval, the first posts the report and it shows 7.
    if (m_isReportOnItsWay.exchange(true))
        return;
    postToMainThread([this, self = shared_from_this(), numberOfParsedItems] {
        if (!m_page)
            return;
        QTimer::singleShot(countInterval, m_page, [this, self, numberOfParsedItems] {
            // Cleared before the count is read: a count arriving in between then posts a new
            // report instead of being lost.
            m_isReportOnItsWay = false;
            m_showCounts(m_extractedCount, numberOfParsedItems);
        });
    });
}
