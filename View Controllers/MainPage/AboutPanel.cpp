/*
 * Builds a dialog from one column of centred labels: the icon, the application's name, its version
 * and a link to a registry. Everything is set once in the constructor, and the layout fixes the
 * window at the size its content needs.
 */
#include "View Controllers/MainPage/AboutPanel.h"

#include "Common/settings/QNDefaults.h"
#include "platform/Localization.h"
#include "platform/Maker.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Labels.h"

#include <QVBoxLayout>

namespace {

QLabel *aboutCredits()
{
    const QString address = Maker::address(Maker::filingRegistry).toString(QUrl::FullyEncoded);
    const QString text = localized("ICP"_key, Localization::systemLanguage());
    // Both parts are escaped for HTML, so an ampersand or a quote in the address or the text
    // cannot break the link.
    auto *link = new QLabel(QString(R"(<a href="%1">%2</a>)").arg(address.toHtmlEscaped(), text.toHtmlEscaped()));
    link->setFont(Fonts::system(Fonts::labelSize));
    link->setOpenExternalLinks(true);
    return link;
}

} // namespace

AboutPanel::AboutPanel(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(localized("MainMenu.about"_key));
    auto *icon = new QLabel;
    icon->setPixmap(QIcon(":/images/app-icon.svg").pixmap(96));
    // The widest label decides the width of the window, so this keeps it from shrinking around
    // short texts.
    icon->setMinimumWidth(260);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QLabel *label :
         {icon, headingLabel(QNDefaults::appDisplayName()),
          secondaryLabel(localized("About.Version"_key).arg(QNDefaults::appVersion())), aboutCredits()}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
}
