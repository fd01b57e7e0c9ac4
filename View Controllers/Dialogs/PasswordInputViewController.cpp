/*
 * Asks for one archive's password in a sheet and reports the answer through one of two closures.
 * The box offers the saved password notes and completes typing from them. Each change of the
 * password updates the confirm button, whose title tells whether confirming will try the notes or
 * use what was typed. Closing goes through `done`, which records the outcome before anyone is told
 * of it.
 */
#include "View Controllers/Dialogs/PasswordInputViewController.h"

#include "Common/passwords/QNPasswordManager.h"
#include "Common/rows/QNFile.h"
#include "View Controllers/Dialogs/MaskedPasswordBox.h"
#include "View Controllers/Dialogs/RememberPasswordBox.h"
#include "controls/QNRoundTexuredButton.h"
#include "platform/Localization.h"
#include "platform/ShownName.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/SheetLayout.h"

#include <QBoxLayout>
#include <QLineEdit>

PasswordInputViewController::PasswordInputViewController(const QNFile &fileItem)
    : passwordComboBox(new MaskedPasswordBox),
      cancelButton(QNRoundTexuredButton::cancelling(localized("PasswordInputViewController.cancelButton"_key))),
      confirmButton(QNRoundTexuredButton::confirming({}))
{
    passwordComboBox->setPasswords(QNPasswordManager::shared().retrievePasswordNotes());
    passwordComboBox->setCompletes(true);
    passwordComboBox->lineEdit()->setPlaceholderText(
        localized("PasswordInputViewController.passwordComboBox.placeholderString"_key));

    auto *secondaryField = new ElidingLabel(shownName(fileItem.fileObject.path));
    // Cuts the path at its start, so that the file name at its end stays visible.
    secondaryField->setElideMode(Qt::ElideLeft);
    makeSecondary(*secondaryField);

    QLabel *enterPasswordLabel = plainLabel(localized("PasswordInputViewController.enterPasswordLabel"_key));
    enterPasswordLabel->setBuddy(passwordComboBox);

    auto *body = new QVBoxLayout;
    body->setSpacing(6);
    body->addWidget(enterPasswordLabel);
    body->addLayout(passwordComboBox->withMaskSwitch());
    body->addSpacing(6);
    body->addWidget(new RememberPasswordBox(localized("PasswordInputViewController.savePasswordButton"_key)));
    layOutSheet(*this, {.image = "sheet-password",
                        .heading = headingLabel(localized("PasswordInputViewController.primaryField"_key)),
                        .detail = secondaryField,
                        .body = body,
                        .cancelButton = cancelButton,
                        .confirmButton = confirmButton});

    connect(passwordComboBox, &MaskedPasswordBox::realPasswordChanged, this,
            &PasswordInputViewController::updateConfirmButtonTitle);
    // The button was made without a title. This has to follow `setPasswords`, since `isTry` counts
    // the list and filling the list does not emit `realPasswordChanged`.
    updateConfirmButtonTitle();
    passwordComboBox->setFocus();
}

QString PasswordInputViewController::realPassword() const
{
    return passwordComboBox->realPassword();
}

// With three notes and an empty entry this is true; one typed character, an empty list or a
// cancelled sheet makes it false.
bool PasswordInputViewController::isTry() const
{
    return !m_isCancel && realPassword().isEmpty() && passwordComboBox->count() > 0;
}

// `accept`, `reject` and the Escape key all end up here, and any result but `Accepted` counts as a
// cancel.
void PasswordInputViewController::done(int result)
{
    // Set before `QDialog::done`, which emits `finished`, so that slots connected to it already
    // read the right `isCancel`. The closure runs after them and may be unset.
    m_isCancel = result != Accepted;
    QDialog::done(result);
    if (const auto &closure = m_isCancel ? cancelClosure : confirmClosure)
        closure();
}

void PasswordInputViewController::updateConfirmButtonTitle()
{
    confirmButton->setText(localized(isTry() ? "PasswordInputViewController.confirmButton.extractWithPwNote"_key
                                             : "PasswordInputViewController.confirmButton.justExtract"_key));
}
