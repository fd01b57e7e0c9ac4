#include "promotion/MoreToolsViewController.h"

#include "Common/settings/QNDefaults.h"
#include "Common/utilities/QNUtil.h"
#include "controls/ProgressIndicatorLayer.h"
#include "controls/QNRoundTexuredButton.h"
#include "platform/Localization.h"
#include "platform/Maker.h"
#include "platform/web/WebView.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/SheetLayout.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int sheetWidth = 680;
constexpr int pageHeight = 340;
constexpr int spinnerSize = 32;

} // namespace

MoreToolsViewController::MoreToolsViewController()
    : btnClose(QNRoundTexuredButton::cancelling(localized("MoreToolsViewController.Cancel"_key))),
      progressIndicator(new ProgressIndicatorLayer(Colors::secondaryText, spinnerSize)),
      notLoadedLabel(secondaryLabel(localized("MoreToolsViewController.NotLoaded"_key))), m_pageFrame(new QFrame),
      m_page(takeNextPage())
{
    setupUI();
    connect(this, &QDialog::finished, this, [this] {
        if (onCloseAction)
            onCloseAction(MoreToolsAction::cancel);
    });
}

QUrl MoreToolsViewController::takeNextPage()
{
    QStringList pages = QNDefaults::webAdList().value_or(QStringList());
    if (pages.isEmpty())
        pages << Maker::address(Maker::recommendationPage).toString();

    const int stored = QNDefaults::value(Settings::lastWebDisplayIndex);
    const int index = stored >= 0 && stored < pages.size() ? stored : 0;
    QNDefaults::set(Settings::lastWebDisplayIndex, (index + 1) % int(pages.size()));
    return pages[index] + (QNUtil::isDarkMode() ? "?isDark=1" : "?isDark=0");
}

void MoreToolsViewController::setupUI()
{
    m_pageFrame->setFrameShape(QFrame::StyledPanel);
    m_pageFrame->setFixedHeight(pageHeight);
    auto *cell = new QGridLayout(m_pageFrame);
    cell->setContentsMargins({});
    progressIndicator->setFixedSize(spinnerSize, spinnerSize);
    cell->addWidget(progressIndicator, 0, 0, Qt::AlignCenter);
    progressIndicator->startAnimation();
    notLoadedLabel->setAlignment(Qt::AlignCenter);
    notLoadedLabel->setWordWrap(true);
    notLoadedLabel->hide();
    cell->addWidget(notLoadedLabel, 0, 0);

    auto *body = new QVBoxLayout;
    body->addWidget(m_pageFrame);
    layOutSheet(*this, {.image = "more-tools",
                        .heading = headingLabel(localized("MoreToolsViewController.Title"_key)),
                        .detail = secondaryLabel(localized("MoreToolsViewController.Detail"_key)),
                        .body = body,
                        .cancelButton = btnClose,
                        .width = sheetWidth});
}

// The web engine takes a moment to load, so the sheet is put on screen first.
void MoreToolsViewController::paintEvent(QPaintEvent *)
{
    if (!std::exchange(m_hasPainted, true))
        QMetaObject::invokeMethod(this, &MoreToolsViewController::loadPage, Qt::QueuedConnection);
}

void MoreToolsViewController::loadPage()
{
    m_webView = makeWebView(m_page, [this](bool isLoaded) { showOutcome(isLoaded); });
    if (!m_webView)
        return showOutcome(false);
    // Until it has loaded: what a server sends with an error status is not the page that was asked for.
    m_webView->hide();
    static_cast<QGridLayout *>(m_pageFrame->layout())->addWidget(m_webView, 0, 0);
}

void MoreToolsViewController::showOutcome(bool isLoaded)
{
    progressIndicator->stopAnimation();
    progressIndicator->hide();
    if (m_webView)
        m_webView->setVisible(isLoaded);
    notLoadedLabel->setVisible(!isLoaded);
}
