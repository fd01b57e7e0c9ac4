#pragma once

#include <QWidget>

class Popover;
class QPushButton;

/// The strip under the file list: Compress, Extract, and the referral to the phone application.
class QNFooterViewController : public QWidget
{
    Q_OBJECT

public:
    explicit QNFooterViewController(QWidget *parent = nullptr);

    QPushButton *const referIOSButton;
    QPushButton *const compressButton;
    QPushButton *const extractButton;

    /// Shows the referral unless the phone application is installed or the maker has switched the referral off.
    void followReferralSetting();

private:
    void actionShowReferIOS();
    void refreshiPhoneInstalledStatus();

    Popover *m_referral = nullptr;
};
