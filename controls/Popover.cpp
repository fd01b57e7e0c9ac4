/*
 * Places a frameless window beside an anchor and gives it the shape of a rounded body with an
 * arrow. `showAt` settles the size, chooses a side and stores the arrow's tip; `outline` turns
 * that tip into a path. The same path cuts the window's mask and is painted, so a change of tip or
 * size has to be followed by `updateShape`.
 */
#include "controls/Popover.h"

#include "platform/widgets/Colors.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int radius = 8;
/// The arrow's height and half its width. Room for it is kept both above and below the body.
constexpr int arrow = 8;
constexpr int screenMargin = 4;

Qt::WindowFlags flagsFor(Popover::Behavior behavior)
{
    if (behavior == Popover::Behavior::Transient)
        return Qt::Popup | Qt::FramelessWindowHint;
    return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
}

/// The place nearest to `wanted` at which this length lies between the two ends.
int keptBetween(int wanted, int length, int first, int last)
{
    // With ends 0 and 99, a length of 30 wanted at 80 is put at 70. A length too large for the
    // range starts at `first` and runs over the far end.
    return std::max(first, std::min(wanted, last + 1 - length));
}

} // namespace

Popover::Popover(QWidget *parent, Behavior behavior) : QWidget(parent, flagsFor(behavior))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating, behavior == Behavior::ApplicationDefined);
    // Or the click that closes it, if on the button that opened it, would open it again.
    setAttribute(Qt::WA_NoMouseReplay);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, arrow + 1, 1, arrow + 1);
    // The window follows the size hint of its content, also when that changes while it is shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Popover::setContent(QWidget *content)
{
    if (m_content) {
        // Deletion waits for the event loop, so a handler inside the old content may make this
        // call. Until then it must be hidden, or it would still take up room in the layout.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    layout()->addWidget(content);
    content->show();
}

void Popover::showAt(const QWidget &anchor, Qt::Edge preferredEdge)
{
    showAt(QRect(anchor.mapToGlobal(QPoint()), anchor.size()), preferredEdge);
}

void Popover::showAt(const QRect &anchor, Qt::Edge preferredEdge)
{
    // The placement below reads `width()` and `height()`, which are not final before the style and
    // the layout have been applied.
    ensurePolished();
    layout()->activate();
    const QScreen *anchorScreen = anchor.isEmpty() ? nullptr : QGuiApplication::screenAt(anchor.center());
    const QRect room =
        (anchorScreen ? anchorScreen : screen())->availableGeometry().adjusted(screenMargin, 0, -screenMargin, 0);

    if (anchor.isEmpty()) {
        m_tip.reset();
        // `QRect::right()` is the last column inside, hence the 1.
        move(room.right() + 1 - width(), room.top());
    } else {
        const bool fitsAbove = anchor.top() - height() >= room.top();
        const bool fitsBelow = anchor.bottom() + height() <= room.bottom();
        // The preference decides when both sides have room or neither has. Take a height of 200, a
        // room from 0 to 599 and an anchor from 500 to 519: below would end at 719, above starts
        // at 300, so it goes above even if the bottom edge was preferred.
        const bool isAbove = fitsAbove == fitsBelow ? preferredEdge == Qt::TopEdge : fitsAbove;
        const int left = keptBetween(anchor.center().x() - width() / 2, width(), room.left(), room.right());
        const int top = isAbove ? anchor.top() - height() : anchor.bottom() + 1;
        // The arrow aims at the anchor's centre but keeps off the rounded corners: in a window 200
        // wide the tip stays between 16 and 184.
        const int tip = keptBetween(anchor.center().x() - left, 1, radius + arrow, width() - radius - arrow);
        m_tip = QPoint(tip, isAbove ? height() : 0);
        // If neither side has room, this keeps the popover on the screen, where it may cover part
        // of the anchor.
        move(left, keptBetween(top, height(), room.top(), room.bottom()));
    }
    updateShape();
    show();
    raise();
}

QPainterPath Popover::outline() const
{
    QPainterPath body;
    body.addRoundedRect(rect().adjusted(0, arrow, 0, -arrow), radius, radius);
    if (!m_tip)
        return body;

    // The stored y only tells top from bottom. The present height is used, since the window may
    // have been resized after `showAt`.
    const QPointF tip(m_tip->x(), m_tip->y() == 0 ? 0 : height());
    // One more than the gap, so that the arrow overlaps the body and the two unite into one
    // outline.
    const qreal reach = arrow + 1;
    const qreal down = tip.y() == 0 ? reach : -reach;
    QPainterPath pointer;
    pointer.addPolygon(QPolygonF{tip, tip + QPointF(reach, down), tip + QPointF(-reach, down), tip});
    return body.united(pointer);
}

// Without a compositor nothing is translucent, so the window itself is cut to shape.
void Popover::updateShape()
{
    setMask(outline().toFillPolygon().toPolygon());
    update();
}

void Popover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Under Wayland the mask shapes only the area that takes clicks.
    painter.setClipRegion(mask());
    painter.fillRect(rect(), Colors::controlBorder.color());
    painter.setRenderHint(QPainter::Antialiasing);
    // The outer half of this pen lies beyond the outline and is clipped, which leaves a border one
    // pixel wide.
    painter.setPen(QPen(Colors::controlBorder.color(), 2));
    painter.setBrush(Colors::popupBackground.color());
    painter.drawPath(outline());
}

void Popover::resizeEvent(QResizeEvent *)
{
    updateShape();
}

void Popover::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel))
        close();
    else
        event->ignore();
}

void Popover::hideEvent(QHideEvent *event)
{
    // A spontaneous hide comes from the window system, for example on minimising, and is no
    // closing.
    if (!event->spontaneous())
        emit closed();
}
