/*
 * Builds the tutorial's pages from one shared layout: the base constructor stacks picture, title
 * and text above a button, and each subclass passes in its own image and text keys, then connects
 * the button to its action.
 */
#include "View Controllers/MainPage/welcome/TutorialPages.h"

#include "platform/widgets/Fonts.h"
#include "platform/widgets/Labels.h"
#include "preferences/FinderExtension.h"

#include <QPushButton>
#include <QVBoxLayout>

TutorialPage::TutorialPage(const QString &illustration, TextKey title, TextKey content, TextKey buttonTitle)
    : m_button(new QPushButton(localized(buttonTitle)))
{
    auto *picture = new QLabel;
    picture->setPixmap(QIcon(illustration).pixmap(400, 220));

    QLabel *titleLabel = headingLabel(localized(title));
    titleLabel->setFont(Fonts::system(20, QFont::DemiBold));

    QLabel *contentLabel = secondaryLabel(localized(content));
    contentLabel->setFont(Fonts::system());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 28, 24, 0);
    layout->setSpacing(12);
    // The layout is already installed on the page, so addWidget also makes the page the labels'
    // parent, and they are destroyed with it.
    for (QLabel *label : {picture, titleLabel, contentLabel}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    // Takes up the spare height, so the button stays at the bottom however short the text is.
    layout->addStretch();

    m_button->setDefault(true);
    m_button->setMinimumSize(180, 34);
    layout->addWidget(m_button, 0, Qt::AlignCenter);
    // Focus given to the page lands on its button.
    setFocusProxy(m_button);
}

EnableContextMenuViewController::EnableContextMenuViewController()
    : TutorialPage(":/images/welcome-menu.svg", "Welcome.MenuContext.title"_key, "Welcome.MenuContext.content"_key,
                   "Welcome.MenuContext.btn"_key)
{
    connect(button(), &QPushButton::clicked, this, [this] { FinderExtension::showExtensionManagementInterface(this); });
}

OpenWithViewController::OpenWithViewController()
    : TutorialPage(":/images/welcome-open-with.svg", "Welcome.OpenWith.title"_key, "Welcome.OpenWith.content"_key,
                   "Welcome.OpenWith.btn"_key)
{
    // window() is the top-level widget around the page, so the whole window closes, not just this
    // page.
    connect(button(), &QPushButton::clicked, this, [this] { window()->close(); });
}
