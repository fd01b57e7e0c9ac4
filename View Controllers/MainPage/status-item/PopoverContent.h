#pragma once

#include "platform/Localization.h"

#include <QWidget>

class QBoxLayout;
class QPushButton;

/// What the popover's two prompts share: an icon, a heading, a detail and a row of buttons.
class PopoverContent : public QWidget
{
    Q_OBJECT

signals:
    void closePopover();
    void openMainWindow();

protected:
    PopoverContent(const QIcon &icon, TextKey heading, QWidget *detail);

    /// Every button closes the popover before it does anything else. The last one added is the default.
    QPushButton *addButton(TextKey title);

private:
    QBoxLayout *m_buttons;
};
