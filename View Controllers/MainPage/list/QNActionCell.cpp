/*
 * Draws the actions cell of each row and handles the mouse on it. The row's status is turned into
 * a look, which is empty, an icon or a progress bar, and painting, tool tips and clicks all start
 * from that look and from buttonRect, so what is drawn and what reacts agree. A click takes a
 * press and a release on the same button, and is then reported as a signal with the row number.
 * Bars without a known fraction are kept moving by a timer that painting restarts.
 */
#include "View Controllers/MainPage/list/QNActionCell.h"

#include "View Controllers/Dialogs/ExtractionEndings.h"
#include "View Controllers/MainPage/list/FileListModel.h"
#include "platform/Localization.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Painting.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QToolTip>

namespace {

using Progress = QNCancellableProgressView;

constexpr int margin = 10;
constexpr int cancelButtonSize = 22;

// The fraction runs from 0 to 1: 0.256 is shown as "25.6%".
Progress determinate(double fraction)
{
    return {fraction, QString::asprintf("%.1f%%", fraction * 100)};
}

void drawProgress(QPainter &painter, const QStyleOptionViewItem &cell, const Progress &progress)
{
    // The style counts in whole numbers, so the fraction is scaled: 0.256 becomes 256 of 1000,
    // which moves in finer steps than percent would.
    constexpr int steps = 1000;
    const int middle = cell.rect.center().y();
    // The button's room stays free without it too, so that all bars are equally long.
    const QRect area = cell.rect.adjusted(margin, 0, -margin - cancelButtonSize - 4, 0);

    QStyleOptionProgressBar bar;
    bar.rect = QRect(area.left(), middle + 6, area.width(), 6);
    // A maximum of 0, equal to the minimum, is Qt's sign for a busy bar without a known end.
    bar.maximum = progress.fraction ? steps : 0;
    bar.progress = qRound(progress.fraction.value_or(0) * steps);
    cell.widget->style()->drawControl(QStyle::CE_ProgressBarGroove, &bar, &painter);
    cell.widget->style()->drawControl(QStyle::CE_ProgressBarContents, &bar, &painter);

    const PainterScope scope(painter);
    const QRect line(area.left(), middle - 13, area.width(), 17);
    painter.setFont(Fonts::system(Fonts::smallSize));
    painter.setPen(Colors::text);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, progress.primaryText);
    // The first text is shown in full and the second gets what is left, less a gap of 6. It must
    // be measured before the font changes.
    const int room = line.width() - painter.fontMetrics().horizontalAdvance(progress.primaryText) - 6;
    painter.setFont(Fonts::system(Fonts::smallSize - 1));
    painter.setPen(Colors::secondaryText);
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(progress.secondaryText, Qt::ElideRight, room));
}

} // namespace

// Keeps a reference to the model, which must therefore outlive the cell.
QNActionCell::QNActionCell(const FileListModel &model, QAbstractItemView *view) : QNNSTableRowView(view), m_model(model)
{
    // Single shot, about 30 frames a second: each repaint asks for the next one as long as it
    // draws a bar without a fraction, so the animation ends by itself.
    m_nextFrame.setSingleShot(true);
    m_nextFrame.setInterval(33);
    m_nextFrame.callOnTimeout(view, [view] {
        // The first row's cell only lends its left edge and width, and the full height of the
        // viewport is repainted. Without rows the rectangle is empty and nothing is updated.
        const QRect column = view->visualRect(view->model()->index(0, FileListModel::ActionsColumn));
        view->viewport()->update(column.left(), 0, column.width(), view->viewport()->height());
    });
}

QNActionCell::Look QNActionCell::lookOf(const QNFile &row)
{
    using enum QNFileActionStatus;
    switch (row.actionStatus) {
    // A new row has an empty look, with nothing to draw or click.
    case new_:
        break;
    case pending:
        return RowIcon::pending;
    case extractionParsing:
        // Leaves the fraction unset, which gives a busy bar, and offers no cancel button.
        return Progress{.primaryText = localized("QNActionCell.Status.Parsing"_key, Localization::systemLanguage())};
    case extracting: {
        Progress progress = determinate(row.progress);
        progress.secondaryText = row.secondaryProgressText.value_or(QString());
        progress.showsCancelButton = true;
        return progress;
    }
    case compressing:
        // A negative progress means that the share done is not known.
        return row.progress >= 0 ? determinate(row.progress)
                                 : Progress{.primaryText = localized("QNActionCell.Status.Compressing"_key)};
    case readyToPreview:
        return RowIcon::previewArchive;
    case extractingDone:
        return RowIcon::revealExtracted;
    case extractingIncomplete:
        return RowIcon::revealIncomplete;
    case compressingDone:
        return RowIcon::revealCompressed;
    // Both share one icon, and toolTipAt tells them apart by the status.
    case cancelled:
    case error:
        return RowIcon::error;
    }
    return {};
}

// A look without a button gives an empty rectangle, which contains no point, so callers need no
// further test. In a cell 200 wide the cancel button spans 168 to 190, and the bar ends 4 before
// it at 164.
QRect QNActionCell::buttonRect(const Look &look, const QRect &cell)
{
    if (const auto *progress = std::get_if<Progress>(&look); progress && progress->showsCancelButton)
        return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignVCenter,
                                   {cancelButtonSize, cancelButtonSize}, cell.adjusted(0, 0, -margin, 0));
    // These two icons only inform, so they get neither a hover background nor clicks.
    if (const auto *icon = std::get_if<RowIcon>(&look); icon && *icon != RowIcon::error && *icon != RowIcon::pending)
        return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {56, cell.height() - 4}, cell);
    return {};
}

void QNActionCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    drawSelectionInRect(*painter, option);
    const Look look = lookAt(index);
    const QRect button = buttonRect(look, option.rect);
    if (option.state.testFlag(QStyle::State_MouseOver) && !button.isEmpty())
        fillRounded(*painter, button, controlRadius, Colors::hoverOverlay);

    if (const auto *icon = std::get_if<RowIcon>(&look)) {
        drawRowIcon(*painter, option.rect, *icon);
    } else if (const auto *progress = std::get_if<Progress>(&look)) {
        drawProgress(*painter, option, *progress);
        if (progress->showsCancelButton)
            strokeCross(*painter, QRectF(button).center(), Colors::actionButtonTint);
        // One timer serves all rows, and a frame that is already due must not be put off by the
        // next cell painted.
        if (!progress->fraction && !m_nextFrame.isActive())
            m_nextFrame.start();
    }
}

bool QNActionCell::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                             const QModelIndex &index)
{
    // An empty text hides a tool tip that is still showing, and the rectangle makes it vanish once
    // the mouse leaves the cell.
    QToolTip::showText(event->globalPos(), toolTipAt(index, option.rect, event->pos()), view->viewport(), option.rect);
    return true;
}

bool QNActionCell::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    const auto *mouse = dynamic_cast<QMouseEvent *>(event);
    // Mouse moves report no button and end here, so they do not disturb a press that is waiting
    // for its release.
    if (!mouse || mouse->button() != Qt::LeftButton)
        return false;
    const Look look = lookAt(index);
    // Every left button event uses up the remembered press, even one beside the button. The kind
    // of look is compared too: if a bar with a cancel button turns into an icon between press and
    // release, the release does not trigger the icon. A double click counts as one click, as its
    // second press arrives as another event type and is not remembered.
    const bool wasPressed = std::exchange(m_pressedCell, {}) == index && m_pressedKind == look.index();
    if (!buttonRect(look, option.rect).contains(mouse->pos()))
        return false;

    if (event->type() == QEvent::MouseButtonPress) {
        m_pressedCell = index;
        m_pressedKind = look.index();
    } else if (event->type() == QEvent::MouseButtonRelease && wasPressed) {
        click(look, index.row());
    }
    return true;
}

QString QNActionCell::toolTipAt(const QModelIndex &index, const QRect &cell, QPoint position) const
{
    const QNFile &row = m_model.files()[index.row()];
    const Look look = lookOf(row);
    // Asked before the look, whose icon would give the general text for an error.
    if (row.actionStatus == QNFileActionStatus::cancelled)
        return localized("QNActionCell.Status.Cancelled"_key);
    if (row.actionStatus == QNFileActionStatus::extractingIncomplete)
        return plainToolTip(leftOutSummary(row.leftOut, row.isCutShort) + "\n\n" +
                            rowIconName(RowIcon::revealIncomplete));
    // An icon explains itself anywhere in the cell, while the cancel text below needs the mouse on
    // the button.
    if (const auto *icon = std::get_if<RowIcon>(&look))
        return rowIconName(*icon);
    if (buttonRect(look, cell).contains(position))
        return localized("Error.Cancel"_key);
    return {};
}

// Computed afresh from the model at each call, so it follows a status that changes between two
// events.
QNActionCell::Look QNActionCell::lookAt(const QModelIndex &index) const
{
    return lookOf(m_model.files()[index.row()]);
}

// Expects a look that has a button. The last branch is thus reached by a progress bar with a
// cancel button, and a new clickable icon needs its own branch, or it would cancel.
void QNActionCell::click(const Look &look, int row)
{
    if (look == Look(RowIcon::previewArchive))
        emit previewArchive(row);
    else if (look == Look(RowIcon::revealCompressed))
        emit revealCompressedFile(row);
    else if (look == Look(RowIcon::revealExtracted) || look == Look(RowIcon::revealIncomplete))
        emit revealExtractedFiles(row);
    else
        emit cancelExtraction(row);
}
