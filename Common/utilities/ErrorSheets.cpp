/*
 * Builds error alerts and presents them as sheets, reporting the choice through a completion. Both
 * public functions start from makeErrorAlert(), add their second button and return while the sheet
 * is still open.
 */
#include "Common/utilities/ErrorSheets.h"

#include "Common/utilities/QNSendEmail.h"
#include "platform/Localization.h"
#include "platform/widgets/Alert.h"
#include "platform/widgets/Sheet.h"

#include <QPointer>
#include <QPushButton>

namespace {

/// An alert with its first button, OK.
QMessageBox *makeErrorAlert(QNError error, const AlertCompletion &completion)
{
    QMessageBox *alert = makeAlert(QMessageBox::Critical, localizedMessage(error));
    QPushButton *ok = alert->addButton(localized("Error.OK"_key), QMessageBox::AcceptRole);
    alert->setDefaultButton(ok);
    alert->setEscapeButton(ok);
    if (completion) {
        // The escape button is looked up only when the sheet finishes, so a Cancel button made the
        // escape button after this connection still counts. Closing the sheet then gives
        // `secondButton`, but `firstButton` where OK kept that role.
        QObject::connect(alert, &QDialog::finished, [alert, ok, completion] {
            const QAbstractButton *chosen = alert->clickedButton() ? alert->clickedButton() : alert->escapeButton();
            completion(chosen == ok ? AlertResponse::firstButton : AlertResponse::secondButton);
        });
    }
    return alert;
}

AlertCompletion offerSupportEmail(QWidget *window, const QUrl &attachment)
{
    // The window may be gone by the time the mail program fails; the pointer is then null and no
    // second alert appears.
    return [window = QPointer(window), attachment](AlertResponse response) {
        if (response == AlertResponse::secondButton)
            QNSendEmail::sendSupportEmail(
                attachment, [window] { showErrorConfirmAlert(QNError::noEmailSupport, window, /*showCancel=*/false); });
    };
}

} // namespace

void showErrorAlert(QNError error, QWidget *window, const QUrl &attachment, const AlertCompletion &completion)
{
    if (!window || (!completion && attachment.isEmpty()))
        return;
    // The caller's completion replaces the e-mail offer, and the attachment is then not used.
    QMessageBox *alert = makeErrorAlert(error, completion ? completion : offerSupportEmail(window, attachment));
    alert->addButton(localized("Error.Email.ContactUS"_key), QMessageBox::ActionRole);
    for (QAbstractButton *button : alert->buttons())
        button->setFocusPolicy(Qt::NoFocus);
    presentSheet(alert, window);
}

void showErrorConfirmAlert(QNError error, QWidget *window, bool showCancel, const AlertCompletion &completion)
{
    if (!window)
        return;
    QMessageBox *alert = makeErrorAlert(error, completion);
    // Cancel takes over from OK as the button that closing the sheet stands for.
    if (showCancel)
        alert->setEscapeButton(alert->addButton(localized("Error.Cancel"_key), QMessageBox::RejectRole));
    presentSheet(alert, window);
}
