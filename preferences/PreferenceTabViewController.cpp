#include "preferences/PreferenceTabViewController.h"

#include "controls/Separator.h"
#include "platform/widgets/Fonts.h"
#include "preferences/PaneStage.h"
#include "preferences/PreferenceCompressVC.h"
#include "preferences/PreferenceExtractVC.h"
#include "preferences/PreferenceGeneralVC.h"
#include "preferences/PreferencePasswordVC.h"
#include "preferences/PreferencePermissionVC.h"

#include <QBoxLayout>
#include <QToolButton>

namespace {

template <typename Pane>
QWidget *make()
{
    return new Pane;
}

struct TabItem
{
    TextKey label;
    const char *icon;
    QWidget *(*makePane)();
};

/// In the order of `Tab`.
constexpr TabItem tabItems[] = {
    {"PreferenceTabViewController.generalItem"_key, ":/images/pane-general.svg", make<PreferenceGeneralVC>},
    {"PreferenceTabViewController.extractionItem"_key, ":/images/pane-extraction.svg", make<PreferenceExtractVC>},
    {"PreferenceTabViewController.compressionItem"_key, ":/images/pane-compression.svg", make<PreferenceCompressVC>},
    {"PreferenceTabViewController.passwordItem"_key, ":/images/pane-password.svg", make<PreferencePasswordVC>},
    {"PreferenceTabViewController.permissionItem"_key, ":/images/pane-permission.svg", make<PreferencePermissionVC>},
};

QToolButton *makeTabButton(const TabItem &item)
{
    auto *button = new QToolButton;
    button->setText(localized(item.label));
    button->setFont(Fonts::system(Fonts::smallSize));
    button->setIcon(QIcon(item.icon));
    button->setIconSize({32, 32});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setMinimumSize(96, 62);
    return button;
}

} // namespace

PreferenceTabViewController::PreferenceTabViewController() : m_stage(new PaneStage(PreferenceBaseVC::paneWidth))
{
    auto *bar = new QWidget;
    bar->setBackgroundRole(QPalette::Base);
    bar->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(4);
    row->addStretch();
    for (int tab = 0; const TabItem &item : tabItems) {
        QToolButton *button = makeTabButton(item);
        m_buttons.addButton(button, tab++);
        row->addWidget(button);
    }
    row->addStretch();
    connect(&m_buttons, &QButtonGroup::idClicked, this, [this](int tab) { selectTab(Tab(tab)); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(makeSeparator());
    layout->addWidget(m_stage);

    selectTab(General);
}

void PreferenceTabViewController::selectTab(Tab tab)
{
    QWidget *&pane = m_panes[tab];
    if (!pane)
        pane = tabItems[tab].makePane();
    m_buttons.button(tab)->setChecked(true);
    m_buttons.button(tab)->setFocus();
    m_stage->showPane(pane);
    window()->setWindowTitle(localized(tabItems[tab].label));
}
