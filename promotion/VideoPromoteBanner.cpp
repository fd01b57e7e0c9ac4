/*
 * Arranges the shared labels and buttons in one row and connects them. The close button goes
 * straight to removeFromSuperview(), the open button through clickOpen().
 */
#include "promotion/VideoPromoteBanner.h"

#include "Common/utilities/QNUtil.h"
#include "platform/Maker.h"
#include "promotion/Pictures.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

VideoPromoteBanner::VideoPromoteBanner(QWidget *parent) : PlayerPromotion(parent)
{
    setupUI();
    connect(btnOpen, &QPushButton::clicked, this, &VideoPromoteBanner::clickOpen);
    connect(btnClose, &QPushButton::clicked, this, &PlayerPromotion::removeFromSuperview);
}

void VideoPromoteBanner::setupUI()
{
    setBgColor(Colors::controlBackground);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch();
    texts->addWidget(makeNameLabel(16));
    texts->addWidget(makeDescriptionLabel());
    texts->addStretch();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 10, 12);
    row->setSpacing(12);
    row->addWidget(imageLabel("player-icon", 52));
    // The texts take all the spare width and so push the buttons to the right edge.
    row->addLayout(texts, 1);
    row->addWidget(btnOpen);
    row->addWidget(btnClose);
}

void VideoPromoteBanner::clickOpen()
{
    open(QNUtil::installedPlayerURL(), Maker::playerStorePageFromBanner);
    // The strip is off its parent by the time the handler runs. Its deletion is only scheduled, so
    // closeHandler can still be read.
    removeFromSuperview();
    runCloseHandler();
}
