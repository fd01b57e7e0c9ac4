/*
 * Draws a question card and keeps it centred over a view elsewhere in the same parent. Two flags
 * decide whether it shows: m_isAsking, set by showCentredOn() and cleared by dismiss(), and
 * m_isBlocked, which follows the block events of the window. An answer goes to onClickAction and
 * then dismisses the card, while the close button dismisses it without an answer.
 */
#include "promotion/RatingViewController.h"

#include "controls/QNRoundTexuredButton.h"
#include "platform/Localization.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Painting.h"
#include "promotion/CloseButton.h"
#include "promotion/Pictures.h"

#include <QBoxLayout>
#include <QEvent>

namespace {

constexpr int cardWidth = 340;
constexpr int cornerRadius = 4;
constexpr int closeButtonInset = 6;

} // namespace

RatingViewController::RatingViewController(QWidget *parent)
    : QWidget(parent), btnFeedback(QNRoundTexuredButton::cancelling(localized("RatingViewController.btnFeedback"_key))),
      btnRating(QNRoundTexuredButton::confirming(localized("RatingViewController.btnRating"_key))),
      btnClose(new CloseButton(this)), lblTitle(headingLabel(localized("RatingViewController.lblTitle"_key)))
{
    setupUI();
    hide();
    connect(btnFeedback, &QPushButton::clicked, this, [this] { respond(RatingResponse::dislike); });
    connect(btnRating, &QPushButton::clicked, this, [this] { respond(RatingResponse::like); });
    connect(btnClose, &QPushButton::clicked, this, &RatingViewController::dismiss);
}

void RatingViewController::setupUI()
{
    lblTitle->setAlignment(Qt::AlignCenter);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    for (QPushButton *button : {btnFeedback, btnRating}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    column->addWidget(imageLabel("rating", 56));
    column->addWidget(lblTitle);
    column->addSpacing(6);
    column->addLayout(buttons);

    // Measured only now, because the sizes come from the filled column. Long translations widen
    // the card: a minimum of 380 gives 380, one of 300 gives 340.
    const int width = std::max(cardWidth, minimumSizeHint().width());
    setFixedSize(width, heightForWidth(width));
    btnClose->resize(btnClose->sizeHint());
    // The close button is in no layout, so it is placed by hand: 20 wide in a card of 340, it
    // would start at 314. The widgets added through the layout became children later and would
    // otherwise lie above it.
    btnClose->move(width - btnClose->width() - closeButtonInset, closeButtonInset);
    btnClose->raise();
}

void RatingViewController::showCentredOn(QWidget &view)
{
    m_centredOn = &view;
    // The view's place in the card's parent changes when any widget between them moves, so each of
    // them is watched. The walk stops only at that parent, which is why the view has to lie inside
    // it.
    for (QWidget *widget = &view; widget != parentWidget(); widget = widget->parentWidget())
        widget->installEventFilter(this);
    centre();
    m_isAsking = true;
    // While a sheet is open this only notes the request; event() shows the card once the window is
    // unblocked.
    setVisible(!m_isBlocked);
    raise();
}

void RatingViewController::respond(RatingResponse response)
{
    // The action must not delete the card, since dismiss() still follows.
    if (onClickAction)
        onClickAction(response);
    dismiss();
}

void RatingViewController::dismiss()
{
    m_isAsking = false;
    hide();
}

// The window passes these on to its children, this card among them, as a sheet opens and closes.
bool RatingViewController::event(QEvent *event)
{
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
        m_isBlocked = event->type() == QEvent::WindowBlocked;
        setVisible(m_isAsking && !m_isBlocked);
    }
    return QWidget::event(event);
}

void RatingViewController::centre()
{
    // Both centres are compared in the parent's coordinates. With the view's centre at (400, 300)
    // and a card of 340 by 200, whose own centre is (169, 99), the card moves to (231, 201).
    move(m_centredOn->mapTo(parentWidget(), m_centredOn->rect().center()) - rect().center());
}

bool RatingViewController::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        centre();
    // False lets the watched widget handle its event as usual.
    return false;
}

void RatingViewController::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    fillRounded(painter, rect(), cornerRadius, Colors::windowBackground);
    strokeRounded(painter, rect(), cornerRadius, Colors::controlBorder);
}
