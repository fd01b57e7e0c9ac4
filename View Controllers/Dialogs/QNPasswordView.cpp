/*
 * Joins a masked password box with a checkbox for remembering, for use inside a sheet. The owner
 * fills the list through `setCandidatePasswords` and may set a handler for the checkbox.
 */
#include "View Controllers/Dialogs/QNPasswordView.h"

#include "View Controllers/Dialogs/MaskedPasswordBox.h"
#include "View Controllers/Dialogs/RememberPasswordBox.h"
#include "platform/Localization.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>

QNPasswordView::QNPasswordView(const QString &checkboxTitle) : pwdComboBox(new MaskedPasswordBox)
{
    const QString name = localized("PasswordInputViewController.enterPasswordLabel"_key);
    pwdComboBox->setAccessibleName(name);
    pwdComboBox->lineEdit()->setPlaceholderText(name);
    auto *remember = new RememberPasswordBox(checkboxTitle);
    checkBox = remember->checkBox;
    // `clicked` leaves out changes made by code. The handler is looked up at each click, so it can
    // be set after construction.
    connect(checkBox, &QCheckBox::clicked, this, [this](bool isOn) {
        if (checkboxHandler)
            checkboxHandler(isOn);
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(12);
    column->addLayout(pwdComboBox->withMaskSwitch());
    column->addWidget(remember);
}

// The order matters: `setPasswords` resets the index, and `setCurrentIndex` writes the item into
// the entry in clear, which `setRealPassword` then replaces with the masked text. An index outside
// the list gives an empty password.
void QNPasswordView::setCandidatePasswords(const QStringList &passwords, qsizetype selected)
{
    pwdComboBox->setPasswords(passwords);
    pwdComboBox->setCurrentIndex(int(selected));
    pwdComboBox->setRealPassword(passwords.value(selected));
    // Typing then replaces the proposed password as a whole.
    pwdComboBox->lineEdit()->selectAll();
}
