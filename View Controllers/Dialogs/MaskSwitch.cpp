/*
 * A checkable button whose icon and texts follow its checked state.
 */
#include "View Controllers/Dialogs/MaskSwitch.h"

#include "platform/Localization.h"

MaskSwitch::MaskSwitch(QWidget *parent) : QToolButton(parent)
{
    setCheckable(true);
    setChecked(true);
    setAutoRaise(true);
    setIconSize({18, 18});
    // Needed once by hand, because `setChecked` ran before the connection below existed.
    showState();
    connect(this, &QAbstractButton::toggled, this, &MaskSwitch::showState);
}

void MaskSwitch::showState()
{
    // The text names what a click will do, while the icon shows the present state.
    const QString action = localized(isChecked() ? "MaskedPassword.Show"_key : "MaskedPassword.Hide"_key);
    setIcon(QIcon(isChecked() ? ":/images/password-hidden.svg" : ":/images/password-shown.svg"));
    setToolTip(action);
    setAccessibleName(action);
}
