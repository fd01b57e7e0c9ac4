/*
 * A check box bound to the stored setting for remembering passwords, with a warning line below it.
 * The click handler and showEvent both end in showSetting, which reads the setting and the state
 * of the password store again, so the display rests on no copy kept here.
 */
#include "View Controllers/Dialogs/RememberPasswordBox.h"

#include "Common/passwords/QNPasswordManager.h"
#include "Common/settings/QNDefaults.h"
#include "platform/Localization.h"
#include "platform/widgets/Labels.h"

#include <QBoxLayout>
#include <QCheckBox>

RememberPasswordBox::RememberPasswordBox(const QString &title)
    : checkBox(new QCheckBox(title)), m_warning(secondaryLabel(localized("RememberPassword.ThisRunOnly"_key)))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(6);
    column->addWidget(checkBox);
    column->addWidget(m_warning);
    showSetting();

    // Connected to clicked, which setChecked does not emit, so showSetting can tick the box
    // without storing the setting again.
    connect(checkBox, &QCheckBox::clicked, this, [this](bool isOn) {
        QNDefaults::set(Settings::rememberUnarchivePassword, isOn);
        showSetting();
    });
}

void RememberPasswordBox::showEvent(QShowEvent *)
{
    // A sheet that waited its turn may find the setting changed by the one before.
    showSetting();
}

void RememberPasswordBox::showSetting()
{
    using FileProblem = QNCoreDataStack::FileProblem;
    const QNCoreDataStack &stack = QNPasswordManager::shared().stack();
    const FileProblem problem = stack.fileProblem();
    // The text is chosen even while the warning is hidden, so it already fits when a click makes
    // it visible.
    m_warning->setText(localized(problem == FileProblem::damaged      ? "RememberPassword.ThisRunOnly.Damaged"_key
                                 : problem == FileProblem::unreadable ? "RememberPassword.ThisRunOnly.Unreadable"_key
                                                                      : "RememberPassword.ThisRunOnly"_key));
    checkBox->setChecked(QNDefaults::value(Settings::rememberUnarchivePassword));
    m_warning->setVisible(checkBox->isChecked() && stack.isForThisRunOnly());
}
