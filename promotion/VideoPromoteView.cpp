#include "promotion/VideoPromoteView.h"

#include "Common/utilities/QNUtil.h"
#include "platform/Maker.h"
#include "platform/Usage.h"
#include "promotion/Pictures.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr AdaptiveColor veil{0xe6ffffff, 0xe6000000};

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
    lblDescription->setContentsMargins(16, 0, 16, 0);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 32);
    column->setSpacing(6);
    column->addWidget(btnClose, 0, Qt::AlignRight);
    column->addStretch();
    column->addWidget(imageLabel("player-icon", 88));
    column->addWidget(lblAppName);
    column->addWidget(lblDescription);
    column->addSpacing(14);
    column->addWidget(btnOpen, 0, Qt::AlignHCenter);
    column->addStretch();
}

void VideoPromoteView::clickOpen()
{
    const std::optional<QUrl> player = QNUtil::installedPlayerURL();
    Usage::recordEvent(player ? "VideoPromote_OpenPlayer" : "VideoPromote_OpenStore");
    open(player, Maker::playerStorePageFromView);
    runCloseHandler();
}

void VideoPromoteView::clickClose()
{
    removeFromSuperview();
    runCloseHandler();
}
