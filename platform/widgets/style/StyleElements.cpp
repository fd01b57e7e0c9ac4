/*
 * Paints the single elements that FlatStyle has picked, using the state flags, rectangle and
 * palette in the style option. Larger controls are built in layers from the helpers at the top:
 * first a plate or fill, then the overlay for hover or press, then marks such as chevrons, and the
 * focus ring on top. The order of these calls therefore decides what stays visible. Nothing is
 * remembered between calls, except for a timer that a busy progress bar gets as its child.
 */
#include "platform/widgets/style/StyleElements.h"

#include "platform/widgets/Colors.h"
#include "platform/widgets/Painting.h"

#include <QDateTime>
#include <QProgressBar>
#include <QTimer>

#include <cmath>

namespace {

// Half of it is the corner radius, which makes the ends of the bar round. It is also the least
// width of the filled part.
constexpr qreal progressThickness = 6;

bool isEnabled(const QStyleOption &option)
{
    return option.state.testFlag(QStyle::State_Enabled);
}

/// Focus is marked only for someone who is using the keyboard.
bool showsFocus(const QStyleOption &option)
{
    // Both flags are needed, so a control focused by a click shows no ring.
    return option.state.testFlags(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
}

QColor unlessDisabled(const QStyleOption &option, AdaptiveColor color)
{
    return isEnabled(option) ? color : Colors::disabledText;
}

void drawPointerFeedback(QPainter &painter, const QStyleOption &option, const QRectF &rect, qreal radius)
{
    // Pressed or switched on comes before hover, so the two overlays never add up. Hover also
    // needs the control to be enabled, while a switched-on one keeps its overlay when disabled.
    if (option.state.testAnyFlags(QStyle::State_Sunken | QStyle::State_On))
        fillRounded(painter, rect, radius, Colors::pressedOverlay);
    else if (option.state.testFlags(QStyle::State_MouseOver | QStyle::State_Enabled))
        fillRounded(painter, rect, radius, Colors::hoverOverlay);
}

void drawPlate(QPainter &painter, const QStyleOption &option, const QRectF &rect, qreal radius, AdaptiveColor fill)
{
    // The border follows the fill so that it is not covered. A disabled plate ignores the given
    // fill and takes the colour of the window.
    fillRounded(painter, rect, radius, isEnabled(option) ? fill : Colors::windowBackground);
    strokeRounded(painter, rect, radius, isEnabled(option) ? Colors::controlBorder : Colors::separator);
}

/// The box of a check box or radio button; returns its centre.
QPointF drawToggle(QPainter &painter, const QStyleOption &option, qreal roundness)
{
    // Uses the largest square that fits, in the middle of the rectangle. With a side of 16 a
    // roundness of 0.25 gives corners of 4, and 0.5 gives a radius of 8, a full circle.
    const qreal side = std::min(option.rect.width(), option.rect.height());
    QRectF box(0, 0, side, side);
    // The centre is taken from a QRectF because that of a QRect is rounded to whole pixels, which
    // would put the box off centre.
    box.moveCenter(QRectF(option.rect).center());
    const qreal radius = side * roundness;
    // A partly checked box is filled like a checked one; only the mark drawn by the caller
    // differs.
    if (option.state.testAnyFlags(QStyle::State_On | QStyle::State_NoChange)) {
        fillRounded(painter, box, radius, unlessDisabled(option, Colors::accentFill));
        return box.center();
    }
    drawPlate(painter, option, box, radius, Colors::controlBackground);
    if (isEnabled(option)) {
        const bool isHovered = option.state.testFlag(QStyle::State_MouseOver);
        // Lies over the border that drawPlate has just drawn, so that an empty box has an outline
        // of its own and reacts to the pointer. A disabled box keeps the plate's border.
        strokeRounded(painter, box, radius, isHovered ? Colors::focusRing : Colors::disabledText);
    }
    return box.center();
}

void fillDot(QPainter &painter, QPointF center, qreal radius, const QColor &color)
{
    const PainterScope scope(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(center, radius, radius);
}

QRectF progressTrack(const QRect &rect)
{
    // The track sits in the middle of the height. At 20 high, spare is 14 and 7 go from each side;
    // at 21, spare is 15 and the odd pixel goes from the bottom. A rectangle lower than the track
    // is used whole.
    const int spare = std::max(0, rect.height() - int(progressThickness));
    return rect.adjusted(0, spare / 2, 0, spare / 2 - spare);
}

/// Keeps a busy bar moving for as long as it gets painted.
void scheduleNextFrame(QObject *styleObject)
{
    // A progress bar painted without a widget, as in the cell of a list, has nothing to update and
    // stands still.
    auto *bar = qobject_cast<QProgressBar *>(styleObject);
    if (!bar)
        return;
    // Reuses the timer of an earlier frame. A new one for each paint would pile up timers and
    // connections on the bar.
    auto *timer = bar->findChild<QTimer *>();
    if (!timer) {
        // The bar is the parent and deletes the timer with itself.
        timer = new QTimer(bar);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, bar, qOverload<>(&QWidget::update));
    }
    // One shot asks for one repaint, and that repaint starts the next shot, at about 30 frames a
    // second. When the bar is hidden or gets a real range, no further shot is started and the
    // movement ends. A repaint for another reason just restarts the wait.
    timer->start(33);
}

} // namespace

bool StyleElements::isAccented(const QStyleOption &option)
{
    // Tool buttons and combo boxes come with other option types and so are never accented, even
    // though they share drawButton.
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(&option);
    return button && isEnabled(option) && button->features.testFlag(QStyleOptionButton::DefaultButton) &&
           !button->features.testFlag(QStyleOptionButton::Flat);
}

void StyleElements::drawButton(QPainter &painter, const QStyleOption &option)
{
    if (isAccented(option))
        fillRounded(painter, option.rect, controlRadius, Colors::accentFill);
    else
        drawPlate(painter, option, option.rect, controlRadius, Colors::controlBackground);
    // Comes after the fill, so the overlay tints both the accented and the plain button.
    drawPointerFeedback(painter, option, option.rect, controlRadius);
}

void StyleElements::drawButtonFocus(QPainter &painter, const QStyleOption &option)
{
    if (showsFocus(option))
        drawFocusRing(painter, option.rect, controlRadius);
}

void StyleElements::drawToolButton(QPainter &painter, const QStyleOption &option)
{
    // An auto-raise button, as in a tool bar, has no plate and shows only the overlay while it is
    // hovered, pressed or switched on.
    if (option.state.testFlag(QStyle::State_AutoRaise))
        drawPointerFeedback(painter, option, option.rect, controlRadius);
    else
        drawButton(painter, option);
}

void StyleElements::drawCheckBox(QPainter &painter, const QStyleOption &option)
{
    const QPointF center = drawToggle(painter, option, 0.25);
    // Partly checked is tested first and gets a dash. The points of both marks are offsets from
    // the centre of the box, with y growing downwards.
    if (option.state.testFlag(QStyle::State_NoChange))
        strokePolyline(painter, center, QList<QPointF>{{-3.5, 0}, {3.5, 0}}, Colors::textOnAccent, 2);
    else if (option.state.testFlag(QStyle::State_On))
        strokePolyline(painter, center, QList<QPointF>{{-3.7, 0.3}, {-1.2, 2.9}, {3.8, -2.9}}, Colors::textOnAccent,
                       1.8);
}

void StyleElements::drawRadioButton(QPainter &painter, const QStyleOption &option)
{
    const QPointF center = drawToggle(painter, option, 0.5);
    if (option.state.testFlag(QStyle::State_On))
        fillDot(painter, center, 3, Colors::textOnAccent);
}

void StyleElements::drawFocusMark(QPainter &painter, const QStyleOption &option, const QWidget *widget)
{
    // Qt claims a keyboard focus change for every current cell and row, so their window is asked. A tree draws the
    // frame of its current row without naming itself, but the option still knows it.
    const auto *owner = widget ? widget : qobject_cast<const QWidget *>(option.styleObject);
    const bool isByKeyboard = owner ? owner->window()->testAttribute(Qt::WA_KeyboardFocusChange)
                                    : option.state.testFlag(QStyle::State_KeyboardFocusChange);
    if (!isByKeyboard)
        return;
    // A tool button gets the ring around its whole widget, since Qt passes a smaller rectangle for
    // it. Elsewhere a frame is left out only for an item that is also selected; a current cell
    // that is not selected still gets one.
    if (widget && widget->inherits("QToolButton"))
        drawFocusRing(painter, widget->rect(), controlRadius);
    else if (!option.state.testFlags(QStyle::State_Item | QStyle::State_Selected))
        strokeRounded(painter, option.rect, 3, Colors::focusRing);
}

void StyleElements::drawChevron(QPainter &painter, const QStyleOption &option, const QRectF &rect,
                                Qt::ArrowType direction)
{
    // The shape below points down and is turned clockwise. At 90 degrees its tip moves from (0,
    // 1.75) to (-1.75, 0), which is left. A direction that is not left, up or down comes out as
    // right.
    const qreal sidewaysAngle = direction == Qt::LeftArrow ? 90 : -90;
    const qreal angle = direction == Qt::DownArrow ? 0 : direction == Qt::UpArrow ? 180 : sidewaysAngle;
    const QPolygonF down = QList<QPointF>{{-3.5, -1.75}, {0, 1.75}, {3.5, -1.75}};
    strokePolyline(painter, rect.center(), QTransform().rotate(angle).map(down),
                   unlessDisabled(option, Colors::secondaryText), 1.5);
}

void StyleElements::drawField(QPainter &painter, const QStyleOption &option)
{
    drawPlate(painter, option, option.rect, controlRadius, Colors::contentBackground);
    // Unlike buttons, a field shows its focus after a click too, because typing goes there.
    if (option.state.testFlag(QStyle::State_HasFocus))
        strokeRounded(painter, option.rect, controlRadius, Colors::focusRing, 2);
}

void StyleElements::drawComboBox(QPainter &painter, const QStyleOptionComboBox &box, const QRect &arrow)
{
    // An editable box looks like a text field, one that only offers choices like a button. The
    // chevron comes last in both cases, over the plate.
    if (box.editable) {
        drawField(painter, box);
    } else {
        drawButton(painter, box);
        drawButtonFocus(painter, box);
    }
    drawChevron(painter, box, arrow, Qt::DownArrow);
}

void StyleElements::drawSpinBox(QPainter &painter, const QStyleOptionSpinBox &box, const QRect &up, const QRect &down)
{
    drawField(painter, box);
    // The field is still drawn without buttons; only the arrows are left out.
    if (box.buttonSymbols == QAbstractSpinBox::NoButtons)
        return;
    const auto drawStep = [&](const QRect &rect, Qt::ArrowType direction, QAbstractSpinBox::StepEnabledFlag step) {
        QStyleOption arrow = box;
        // Each arrow gets its own enabled state, so at the maximum the upper one turns grey while
        // the lower one keeps its colour. The copy holds just the basic option, which is all that
        // drawChevron reads.
        arrow.state.setFlag(QStyle::State_Enabled, isEnabled(box) && box.stepEnabled.testFlag(step));
        drawChevron(painter, arrow, rect, direction);
    };
    // Both arrows move 2 away from the border and 1 towards each other.
    drawStep(up.translated(-2, 1), Qt::UpArrow, QAbstractSpinBox::StepUpEnabled);
    drawStep(down.translated(-2, -1), Qt::DownArrow, QAbstractSpinBox::StepDownEnabled);
}

void StyleElements::drawSlider(QPainter &painter, const QStyleOptionSlider &slider, const QRectF &handle)
{
    const qreal radius = handle.width() / 2;
    // The centre of the handle travels from one radius inside the left edge to one radius inside
    // the right edge, and the track reaches 2 further for its round ends. With a width of 200 and
    // a handle of 18 the centre runs from 9 to 191 and the track from 7 to 193.
    const QRectF track(slider.rect.x() + radius - 2, handle.center().y() - 2, slider.rect.width() - 2 * radius + 4, 4);
    fillRounded(painter, track, 2, Colors::track);
    // The filled part ends beneath the centre of the handle, which is painted later and hides the
    // end.
    fillRounded(painter, {track.topLeft(), QPointF(handle.center().x(), track.bottom())}, 2,
                unlessDisabled(slider, Colors::accent));

    if (slider.tickPosition != QSlider::NoTicks && slider.maximum > slider.minimum) {
        // An interval of 0 means that the page step is used. If that is 0 as well, the lower bound
        // of 1 keeps the loop from running forever.
        const int interval = std::max(1, slider.tickInterval > 0 ? slider.tickInterval : slider.pageStep);
        const qreal y = slider.tickPosition == QSlider::TicksAbove ? handle.top() - 2 : handle.bottom() + 2;
        // The counter has 64 bits, since adding the interval near the largest int would overflow
        // before the loop could end.
        for (qint64 value = slider.minimum; value <= slider.maximum; value += interval) {
            const qreal share = qreal(value - slider.minimum) / (slider.maximum - slider.minimum);
            // Takes back the 2 by which the track is longer at each end, so a tick stands exactly
            // where the centre of the handle is at that value: from 9 to 191 in the example above.
            fillDot(painter, {track.left() + 2 + share * (track.width() - 4), y}, 1, Colors::disabledText);
        }
    }

    fillRounded(painter, handle, radius, isEnabled(slider) ? AdaptiveColor(Qt::white) : Colors::controlBackground);
    if (showsFocus(slider))
        strokeRounded(painter, handle, radius, Colors::focusRing, 3);
    else
        strokeRounded(painter, handle, radius, Colors::disabledText);
}

void StyleElements::drawScrollBar(QPainter &painter, const QStyleOptionSlider &bar, const QRectF &handle)
{
    painter.fillRect(bar.rect, bar.palette.base());
    // With nothing to scroll only the background is painted, which is still needed to cover the
    // old thumb.
    if (bar.minimum == bar.maximum)
        return;
    const bool isActive = bar.state.testAnyFlags(QStyle::State_MouseOver | QStyle::State_Sunken);
    const qreal inset = isActive ? 2 : 3;
    const QRectF thumb = handle.adjusted(inset, inset, -inset, -inset);
    // Half of the shorter side gives round ends for both directions of the bar.
    fillRounded(painter, thumb, std::min(thumb.width(), thumb.height()) / 2,
                isActive ? Colors::secondaryText : Colors::disabledText);
}

void StyleElements::drawProgressBar(QPainter &painter, const QStyleOption &option)
{
    const auto *whole = qstyleoption_cast<const QStyleOptionProgressBar *>(&option);
    if (!whole)
        return;
    // The rectangle is narrowed below on a copy, as the caller's option is const.
    QStyleOptionProgressBar bar = *whole;
    if (bar.textVisible && !bar.text.isEmpty()) {
        // The text stands beside the bar, which is too thin to hold it.
        const PainterScope scope(painter);
        painter.setPen(Colors::secondaryText.color());
        painter.drawText(bar.rect, Qt::AlignRight | Qt::AlignVCenter, bar.text);
        // The space is that of the longest usual percentage and not of the current text, so the
        // bar keeps its length while the number grows. The text is drawn before this, in the full
        // rectangle.
        bar.rect.adjust(0, 0, -bar.fontMetrics.horizontalAdvance("  100%"), 0);
    }
    drawProgressTrack(painter, bar);
    drawProgress(painter, bar);
}

void StyleElements::drawProgressTrack(QPainter &painter, const QStyleOption &option)
{
    fillRounded(painter, progressTrack(option.rect), progressThickness / 2, Colors::track);
}

void StyleElements::drawProgress(QPainter &painter, const QStyleOption &option)
{
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(&option);
    if (!bar)
        return;
    QRectF filled = progressTrack(bar->rect);
    // Equal limits mean that the amount of work is unknown, so a piece of the bar moves to and fro
    // instead.
    if (bar->minimum == bar->maximum) {
        constexpr qint64 periodMs = 2000;
        // The phase comes from the clock and not from a frame counter, so the speed stays the same
        // when frames are late or extra ones are painted.
        const qreal phase = qreal(QDateTime::currentMSecsSinceEpoch() % periodMs) / periodMs;
        // The cosine slows the piece down at both ends. On a track of 200 the offset is 0 at phase
        // 0, 70 at 0.25 and 140 at 0.5; with the piece 60 wide it then just touches the right end.
        // The offset needs the full width, so it has to be applied before the width is cut.
        filled.translate(filled.width() * 0.7 * (1 - std::cos(2 * M_PI * phase)) / 2, 0);
        filled.setWidth(filled.width() * 0.3);
        scheduleNextFrame(bar->styleObject);
    } else if (bar->progress > bar->minimum) {
        // Converted before subtracting, so that a large range can't overflow an int.
        const qreal share = (qreal(bar->progress) - bar->minimum) / (qreal(bar->maximum) - bar->minimum);
        // At 1 of 100 on a track of 200 the width would be 2 and is raised to 6, which keeps the
        // ends round. A value above the maximum fills the track and no more.
        filled.setWidth(std::max(progressThickness, filled.width() * std::min(share, 1.0)));
    } else {
        // At the minimum nothing is filled. The same goes for a bar after a reset, whose value Qt
        // sets below the minimum.
        return;
    }
    fillRounded(painter, filled, progressThickness / 2, Colors::accent);
}

void StyleElements::drawHeaderSection(QPainter &painter, const QStyleOption &option)
{
    const QRect &rect = option.rect;
    const QColor line = Colors::separator;
    painter.fillRect(rect, option.palette.base());
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, line);

    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(&option);
    if (!header)
        return;
    // The last section has no neighbour to be divided from. In a header 26 high the divider covers
    // 13, with 6 free above it and 6 between it and the line at the bottom.
    if (header->position != QStyleOptionHeader::End && header->position != QStyleOptionHeader::OnlyOneSection)
        painter.fillRect(rect.right(), rect.top() + 6, 1, rect.height() - 13, line);
    // Qt calls the indicator of an ascending column "down".
    if (header->sortIndicator != QStyleOptionHeader::None)
        drawChevron(painter, option, rect.adjusted(rect.width() - 20, 0, 0, 0),
                    header->sortIndicator == QStyleOptionHeader::SortDown ? Qt::UpArrow : Qt::DownArrow);
}

void StyleElements::drawBranch(QPainter &painter, const QStyleOption &option)
{
    // Rows without children get no mark, and the lines that connect the branches of a tree are not
    // drawn.
    if (option.state.testFlag(QStyle::State_Children))
        drawChevron(painter, option, option.rect,
                    option.state.testFlag(QStyle::State_Open) ? Qt::DownArrow : Qt::RightArrow);
}

void StyleElements::drawTab(QPainter &painter, const QStyleOption &option)
{
    const QRect &rect = option.rect;
    drawPointerFeedback(painter, option, rect.adjusted(1, 2, -1, -4), controlRadius);
    // Covers the lowest 3 rows of the tab, as bottom() is itself the last row inside. The radius
    // of 1.5 rounds the ends fully.
    if (option.state.testFlag(QStyle::State_Selected))
        fillRounded(painter, QRectF(rect.left() + 6, rect.bottom() - 2, rect.width() - 12, 3), 1.5, Colors::accent);
}

void StyleElements::drawPopup(QPainter &painter, const QStyleOption &option)
{
    painter.fillRect(option.rect, Colors::popupBackground.color());
    strokeRounded(painter, option.rect, 0, Colors::controlBorder);
}

void StyleElements::drawMenuBarItem(QPainter &painter, const QStyleOption &option)
{
    // The opaque fill removes the highlight of an earlier paint before a new one may be added.
    painter.fillRect(option.rect, option.palette.window());
    if (option.state.testFlag(QStyle::State_Selected))
        fillRounded(painter, option.rect.adjusted(0, 1, 0, -1), controlRadius - 1, Colors::toolbarBgColorHighlighted);
}

bool StyleElements::drawSeparatorLine(QPainter &painter, const QStyleOption &option)
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(&option);
    // Tells drawControl that nothing was painted, so that Fusion draws boxes and other frames.
    if (!frame || (frame->frameShape != QFrame::HLine && frame->frameShape != QFrame::VLine))
        return false;
    const QRect &rect = option.rect;
    // One pixel thick in the middle, however much room the layout gives to the frame.
    painter.fillRect(frame->frameShape == QFrame::HLine ? QRect(rect.left(), rect.center().y(), rect.width(), 1)
                                                        : QRect(rect.center().x(), rect.top(), 1, rect.height()),
                     Colors::separator.color());
    return true;
}
