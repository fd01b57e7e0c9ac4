/*
 * Shows the address of the phone application as a QR code, with its name, a hint and a check box
 * below. Ticking the box stores the answer, announces it and closes the window, in that order.
 */
#include "promotion/ReferIOSViewController.h"

#include "Common/notifications/NotificationCenter.h"
#include "Common/settings/QNDefaults.h"
#include "platform/Localization.h"
#include "platform/Maker.h"
#include "platform/widgets/Labels.h"
#include "promotion/Pictures.h"

#include <QCheckBox>
#include <QVBoxLayout>

ReferIOSViewController::ReferIOSViewController(QWidget *parent)
    : QWidget(parent), iOSName(headingLabel(Localization::applicationName())),
      scanTips(secondaryLabel(localized("ReferIOS.ScanQRCode"_key))),
      alreadyInstall(new QCheckBox(localized("ReferIOS.AlreadyInstalled"_key)))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 18, 24, 18);
    column->setSpacing(4);
    column->addWidget(qrCodeView(Maker::address(Maker::phoneApplicationPage)), 0, Qt::AlignHCenter);
    column->addSpacing(6);
    for (QLabel *label : {iOSName, scanTips}) {
        label->setWordWrap(false);
        column->addWidget(label, 0, Qt::AlignHCenter);
    }
    column->addSpacing(12);
    column->addWidget(alreadyInstall, 0, Qt::AlignHCenter);
    connect(alreadyInstall, &QCheckBox::clicked, this, &ReferIOSViewController::alreadyInstalled);
}

void ReferIOSViewController::alreadyInstalled()
{
    // The signal also comes when the box is unticked, which changes nothing.
    if (!alreadyInstall->isChecked())
        return;
    // Stored before the signal goes out, so that a listener reading the setting finds the new
    // value. window() is the top-level widget around this content, so the whole popover closes.
    QNDefaults::set(Settings::alreadyInstalliPhone, true);
    emit NotificationCenter::shared().refreshiPhoneInstalledStatus();
    window()->close();
}
