/*
 * Turns a drop of local files into `filesDropped`. Enter, move and drop events are all answered by
 * `acceptLocalFiles`, so they agree on what is welcome. The flag for a drag in progress lights the
 * drawing just as hovering does.
 */
#include "controls/QNDropTargeButton.h"

#include "controls/drawings/QNPCComponents.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Painting.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

using namespace QNPCComponents;

QStringList acceptLocalFiles(QDropEvent &event)
{
    QStringList paths;
    for (const QUrl &url : event.mimeData()->urls()) {
        // A mixed drag is accepted for its local files, and its other addresses are skipped.
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    // Copying is preferred and linking is the fallback. A source that offers only a move fails the
    // test below.
    const Qt::DropAction action = event.possibleActions().testFlag(Qt::CopyAction) ? Qt::CopyAction : Qt::LinkAction;
    if (paths.isEmpty() || !event.possibleActions().testFlag(action)) {
        event.ignore();
        return {};
    }
    // The action proposed by the source may be a move, so it is replaced before accepting.
    event.setDropAction(action);
    event.accept();
    return paths;
}

QNDropTargeButton::QNDropTargeButton(QWidget *parent) : MouseHoverSensitiveButton(parent)
{
    // The drawing's own words, the same in every language, with both "fi" as the one ligature character.
    setButtonTitle(u"Drag and drop \uFB01les here or click to add \uFB01les"_qs);
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    // Replaces the fixed policy of DrawnButton, so that layouts may resize it, down to half the
    // natural size.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void QNDropTargeButton::setReceivingDrag(bool isReceiving)
{
    m_isReceivingDrag = isReceiving;
    update();
}

QSize QNDropTargeButton::sizeHint() const
{
    return dropTargetSize;
}

QSize QNDropTargeButton::minimumSizeHint() const
{
    return dropTargetSize / 2;
}

void QNDropTargeButton::draw(QPainter &painter) const
{
    drawDropAcceptViewWithFrame(painter, rect(), ResizingBehavior::aspectFit, Colors::dropTargetInstructionTextColor,
                                m_isReceivingDrag || isMoseHovering(), buttonTitle());
}

void QNDropTargeButton::drawFocus(QPainter &painter) const
{
    // The drawing keeps its proportions and may be smaller than the widget, so the ring follows
    // the fitted rectangle.
    drawFocusRing(painter, fit(ResizingBehavior::aspectFit, QRectF({}, dropTargetSize), rect()), plateRadius);
}

void QNDropTargeButton::dragEnterEvent(QDragEnterEvent *event)
{
    setReceivingDrag(!acceptLocalFiles(*event).isEmpty());
}

void QNDropTargeButton::dragMoveEvent(QDragMoveEvent *event)
{
    acceptLocalFiles(*event);
}

void QNDropTargeButton::dragLeaveEvent(QDragLeaveEvent *)
{
    setReceivingDrag(false);
}

void QNDropTargeButton::dropEvent(QDropEvent *event)
{
    // No leave event follows a drop, so the highlight is cleared here, also when the files are
    // refused.
    setReceivingDrag(false);
    if (const QStringList paths = acceptLocalFiles(*event); !paths.isEmpty())
        emit filesDropped(paths);
}
