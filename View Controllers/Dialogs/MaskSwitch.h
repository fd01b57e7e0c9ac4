#pragma once

#include <QToolButton>

/// The eye beside a password entry. It is checked while the password is masked, as it is at first.
class MaskSwitch : public QToolButton
{
public:
    explicit MaskSwitch(QWidget *parent = nullptr);

private:
    void showState();
};
