/*
 * Builds the sheet that asks for an archive's password, with the known passwords to pick from.
 * `makeAlert` gathers the candidates, fills a `QNPasswordView` with them and passes it to the
 * private constructor, which lays out the sheet around it. Afterwards `password` reads the answer
 * from that same view.
 */
#include "View Controllers/Dialogs/QNPasswordAlert.h"

#include "Common/passwords/QNPasswordManager.h"
#include "View Controllers/Dialogs/MaskedPasswordBox.h"
#include "View Controllers/Dialogs/QNPasswordView.h"
#include "controls/QNRoundTexuredButton.h"
#include "platform/Localization.h"
#include "platform/ShownName.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/SheetLayout.h"

#include <QBoxLayout>
#include <QDebug>

QNPasswordAlert *QNPasswordAlert::makeAlert(const std::optional<QString> &fileName, qint64 fileSize,
                                            QNPasswordAlertPurpose purpose)
{
    const QNPasswordManager &manager = QNPasswordManager::shared();
    QStringList candidates = manager.retrievePasswords();
    // Keeps the first of equal passwords, so the order of the others does not change.
    candidates.removeDuplicates();
    // Without a name there is nothing to look up, and the size is not used.
    const auto saved = fileName ? manager.retrievePasswordMatching(*fileName, fileSize) : std::nullopt;

    auto *view = new QNPasswordView(localized("QNPasswordAlert.Pwd.Remember"_key));
    view->checkboxHandler = [](bool isOn) { qDebug() << "Remember passwords:" << isOn; };
    // A saved password is preselected only if it is among the candidates: for "b" in a, b, c the
    // index is 1. Otherwise an empty entry goes in front, and the index is left to the default.
    if (saved && candidates.contains(*saved))
        view->setCandidatePasswords(candidates, candidates.indexOf(*saved));
    else
        view->setCandidatePasswords(QStringList{""} + candidates);

    const bool isPreview = purpose == QNPasswordAlertPurpose::preview;
    const TextKey message = isPreview ? "QNPasswordAlert.Pwd.Message.Preview"_key : "QNPasswordAlert.Pwd.Message"_key;
    return new QNPasswordAlert(localized(message), fileName, view);
}

QNPasswordAlert::QNPasswordAlert(const QString &message, const std::optional<QString> &fileName, QNPasswordView *view)
    : accessoryView(view)
{
    // Without a file name the sheet is laid out with a null detail.
    ElidingLabel *detail = fileName ? new ElidingLabel(shownName(*fileName)) : nullptr;
    if (detail)
        makeSecondary(*detail);

    auto *body = new QVBoxLayout;
    body->addWidget(view);
    layOutSheet(*this, {.image = "sheet-password",
                        .heading = headingLabel(message),
                        .detail = detail,
                        .body = body,
                        .cancelButton = QNRoundTexuredButton::cancelling(localized("QNPasswordAlert.Pwd.Cancel"_key)),
                        .confirmButton = QNRoundTexuredButton::confirming(localized("QNPasswordAlert.Pwd.OK"_key))});
    view->pwdComboBox->setFocus();
}

// Gives the real password even while the entry shows it masked.
QString QNPasswordAlert::password() const
{
    return accessoryView->pwdComboBox->realPassword();
}
