/*
 * Builds the frame that the popover's prompts share and appends their buttons at the right, in the
 * order of the calls. A derived class hands its detail to the constructor and then adds buttons,
 * connecting its own action to each one returned.
 */
#include "View Controllers/MainPage/status-item/PopoverContent.h"

#include "platform/widgets/Labels.h"

#include <QGridLayout>
#include <QPushButton>

PopoverContent::PopoverContent(const QIcon &icon, TextKey heading, QWidget *detail) : m_buttons(new QHBoxLayout)
{
    setFixedWidth(382);
    setMinimumHeight(153);

    auto *picture = new QLabel;
    picture->setPixmap(icon.pixmap(52));
    m_buttons->setSpacing(10);
    m_buttons->addStretch();

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(20, 20, 20, 18);
    layout->setHorizontalSpacing(14);
    layout->setVerticalSpacing(6);
    layout->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(headingLabel(localized(heading)), 0, 1);
    layout->addWidget(detail, 1, 1);
    layout->addLayout(m_buttons, 3, 1);
    layout->setColumnStretch(1, 1);
    // Row 2 stays empty and takes the spare height, which keeps the buttons at the bottom.
    layout->setRowStretch(2, 1);
}

QPushButton *PopoverContent::addButton(TextKey title)
{
    for (QPushButton *earlier : findChildren<QPushButton *>())
        earlier->setDefault(false);

    auto *button = new QPushButton(localized(title), this);
    button->setMinimumWidth(84);
    // Outside a dialog this only gives the button its colour, and lets Return press it while it has the focus.
    button->setDefault(true);
    // Connected before the caller gets the button. Qt runs slots in the order of connection, so
    // closing is asked for first.
    connect(button, &QPushButton::clicked, this, &PopoverContent::closePopover);
    m_buttons->addWidget(button);
    return button;
}
