/*
 * Lays out the footer with the referral button on one side and Compress and Extract on the other,
 * and decides whether the referral is visible. The setting alreadyInstalliPhone governs that, both
 * at the start and whenever a notification says that it may have changed. The two archive buttons
 * are only created here; the page connects them.
 */
#include "View Controllers/MainPage/QNFooterViewController.h"

#include "Common/notifications/NotificationCenter.h"
#include "Common/settings/QNDefaults.h"
#include "controls/PlateButtons.h"
#include "controls/Popover.h"
#include "controls/QNInlineButton.h"
#include "platform/Localization.h"
#include "platform/Usage.h"
#include "promotion/ReferIOSViewController.h"

#include <QHBoxLayout>

QNFooterViewController::QNFooterViewController(QWidget *parent)
    : QWidget(parent), referIOSButton(new QNInlineButton(localized("QNFooterViewController.footer.referIOS"_key))),
      compressButton(new CompressButton), extractButton(new ExtractButton)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    layout->addWidget(referIOSButton);
    layout->addStretch();
    layout->addWidget(compressButton);
    layout->addWidget(extractButton);

    connect(referIOSButton, &QPushButton::clicked, this, &QNFooterViewController::actionShowReferIOS);
    followReferralSetting();
    // Queued, so the slot runs later from the event loop of this widget's thread, wherever the
    // signal was emitted.
    connect(&NotificationCenter::shared(), &NotificationCenter::refreshiPhoneInstalledStatus, this,
            &QNFooterViewController::refreshiPhoneInstalledStatus, Qt::QueuedConnection);
}

void QNFooterViewController::followReferralSetting()
{
    referIOSButton->setHidden(QNDefaults::value(Settings::alreadyInstalliPhone));
}

void QNFooterViewController::actionShowReferIOS()
{
    Usage::recordEvent("openreferiOSVC");
    // Made at the first click and reused afterwards; the footer is its parent.
    if (!m_referral) {
        m_referral = new Popover(this);
        m_referral->setContent(new ReferIOSViewController);
    }
    m_referral->showAt(*referIOSButton, Qt::TopEdge);
}

void QNFooterViewController::refreshiPhoneInstalledStatus()
{
    // isHidden() is true only for a button that was hidden explicitly, not for one whose window is
    // closed. The event is therefore recorded just when the referral goes from offered to hidden,
    // and a repeated notification does nothing.
    if (referIOSButton->isHidden() || !QNDefaults::value(Settings::alreadyInstalliPhone))
        return;
    Usage::recordEvent("alreadyInstalliPhone");
    referIOSButton->hide();
}
