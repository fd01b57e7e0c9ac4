/*
 * Covers its area with a veil, a card with the player's name and open button in the middle, and a
 * close button in the corner. Both buttons end in closeHandler, but only the close button removes
 * the view first.
 */
#include "promotion/VideoPromoteView.h"

#include "Common/utilities/QNUtil.h"
#include "platform/Maker.h"
#include "platform/Usage.h"
#include "platform/widgets/Painting.h"
#include "promotion/Pictures.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr AdaptiveColor veil{0xe6ffffff, 0xe6000000};
constexpr int cardWidth = 224;
constexpr int cardRadius = 12;

/// Opaque, or the preview under the veil would show through the texts.
class Card : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        fillRounded(painter, rect(), cardRadius, Colors::windowBackground);
        strokeRounded(painter, rect(), cardRadius, Colors::separator);
    }
};

} // namespace

VideoPromoteView::VideoPromoteView(QWidget *parent) : PlayerPromotion(parent)
{
    setupUI();
    connect(btnOpen, &QPushButton::clicked, this, &VideoPromoteView::clickOpen);
    connect(btnClose, &QPushButton::clicked, this, &VideoPromoteView::clickClose);
}

void VideoPromoteView::setupUI()
{
    setBgColor(veil);
    QLabel *lblAppName = makeNameLabel(22);
    lblAppName->setAlignment(Qt::AlignCenter);
    QLabel *lblDescription = makeDescriptionLabel();
    lblDescription->setAlignment(Qt::AlignCenter);

    auto *card = new Card;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(6);
    column->addWidget(imageLabel("player-icon", 88));
    column->addWidget(lblAppName);
    column->addWidget(lblDescription);
    column->addSpacing(14);
    column->addWidget(btnOpen, 0, Qt::AlignHCenter);
    // Set once the column is filled, because the height depends on how the texts wrap. The margins
    // leave them 184 of the 224.
    card->setFixedSize(cardWidth, card->heightForWidth(cardWidth));

    auto *cell = new QGridLayout(this);
    cell->setContentsMargins(8, 8, 8, 8);
    // Card and close button share the single cell, so each is aligned on its own and the button
    // takes no room from the card. In a small view they can overlap, and raise() then keeps the
    // button on top.
    cell->addWidget(card, 0, 0, Qt::AlignCenter);
    cell->addWidget(btnClose, 0, 0, Qt::AlignTop | Qt::AlignRight);
    btnClose->raise();
}

void VideoPromoteView::clickOpen()
{
    // Looked up once, so that the recorded event and what open() does agree. It is also a fresh
    // look: the button's title dates from the construction, and the player may have been installed
    // since.
    const std::optional<QUrl> player = QNUtil::installedPlayerURL();
    Usage::recordEvent(player ? "VideoPromote_OpenPlayer" : "VideoPromote_OpenStore");
    open(player, Maker::playerStorePageFromView);
    runCloseHandler();
}

void VideoPromoteView::clickClose()
{
    // The handler finds the view already detached. The object itself lives until the event loop
    // runs again, so reading closeHandler here still works.
    removeFromSuperview();
    runCloseHandler();
}
