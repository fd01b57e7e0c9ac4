#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

/// The content of the popover that refers the user to the maker's phone application. It closes the popover once the
/// user says that they have it.
class ReferIOSViewController : public QWidget
{
    Q_OBJECT

public:
    explicit ReferIOSViewController(QWidget *parent = nullptr);

    QLabel *const iOSName;
    QLabel *const scanTips;
    QCheckBox *const alreadyInstall;

private:
    void alreadyInstalled();
};
