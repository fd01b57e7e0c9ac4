/*
 * Builds the dialog for one promotion from its decoded content and icon. The constructor fills in
 * the texts before it lays them out, because the heights and the button's width are measured from
 * them. The button leads to the address kept in m_downloadUrl.
 */
#include "promotion/StartUpPromotion/StartUpPromotionWindowController.h"

#include "controls/QNRoundTexuredButton.h"
#include "platform/Localization.h"
#include "platform/web/WebAddress.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Labels.h"
#include "promotion/StartUpPromotion/PromotionContent.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr QSize backgroundSize(400, 190);
constexpr int iconSize = 96;
constexpr int margin = 32;
// 400 less two margins of 32 leaves 336.
constexpr int textWidth = backgroundSize.width() - 2 * margin;

/// Whatever the server sends, the window has to fit a screen.
constexpr int maximumTitleHeight = 90;
constexpr int maximumDescriptionHeight = 220;

// Gives a label the height its text needs at the fixed width, up to the maximum: a description
// that needs 300 gets 220, and the rest is cut off. Wrapping is switched on first because the
// measurement depends on it. The lower bound of 0 catches the -1 that Qt returns where there is no
// height for a width.
void fitText(QLabel &label, int maximumHeight)
{
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.setFixedSize(textWidth, std::clamp(label.heightForWidth(textWidth), 0, maximumHeight));
}

} // namespace

StartUpPromotionWindowController::StartUpPromotionWindowController(const PromotionContent &content,
                                                                   const QImage &promotionIcon)
    : iconImage(new QLabel), promotionTitle(plainLabel()), promotionDesc(plainLabel()),
      downloadBtn(QNRoundTexuredButton::confirming({}))
{
    setWindowTitle(Localization::applicationName());
    fillContent(content, promotionIcon);
    layOut();
    connect(downloadBtn, &QPushButton::clicked, this, &StartUpPromotionWindowController::openDownload);
}

void StartUpPromotionWindowController::openDownload() const
{
    openWebAddress(m_downloadUrl);
}

void StartUpPromotionWindowController::fillContent(const PromotionContent &content, const QImage &promotionIcon)
{
    // Scaled in device pixels to stay sharp: at a ratio of 2 the icon fits into 192 pixels. The
    // ratio set on the result makes it take up 96 again; without that it would appear at double
    // size.
    QImage icon = promotionIcon.scaled(QSize(iconSize, iconSize) * devicePixelRatio(), Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation);
    icon.setDevicePixelRatio(devicePixelRatio());
    iconImage->setPixmap(QPixmap::fromImage(icon));
    promotionTitle->setText(content.title);
    promotionDesc->setText(content.description);
    downloadBtn->setText(plainButtonTitle(content.btn_text));
    m_downloadUrl = content.bundle_url;
}

void StartUpPromotionWindowController::layOut()
{
    iconImage->setAlignment(Qt::AlignCenter);
    // 190 less 64 gives 126. With the margin above, this centres the icon in the background
    // picture.
    iconImage->setFixedHeight(backgroundSize.height() - 2 * margin);
    // The font comes before fitText(), which measures with it.
    promotionTitle->setFont(Fonts::system(20, QFont::DemiBold));
    fitText(*promotionTitle, maximumTitleHeight);
    promotionDesc->setForegroundRole(QPalette::PlaceholderText);
    fitText(*promotionDesc, maximumDescriptionHeight);
    // A button that wants 150 gets 180, and one that wants 400 gets 336, the width of the texts.
    downloadBtn->setFixedSize(std::clamp(downloadBtn->sizeHint().width(), 180, textWidth), 36);

    auto *column = new QVBoxLayout(this);
    // The window takes its size from the layout, and the user cannot change it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(8);
    column->addWidget(iconImage);
    column->addSpacing(8);
    column->addWidget(promotionTitle);
    column->addWidget(promotionDesc);
    column->addSpacing(16);
    column->addWidget(downloadBtn, 0, Qt::AlignHCenter);
}

void StartUpPromotionWindowController::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The picture covers just the top 190 of the window, behind the icon; its 400 match the text
    // width plus both margins.
    QIcon(":/images/promotion-background.svg").paint(&painter, QRect(QPoint(), backgroundSize));
}
