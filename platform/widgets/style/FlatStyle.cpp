/*
 * Lays flat shapes over Qt's Fusion style by answering the calls Qt makes for drawing, sizes,
 * hints and icons. Drawing calls are sorted by element and handed to the painters in
 * StyleElements, and what is not handled goes on to Fusion. Sizes and rectangles have to agree:
 * sizeFromContents reserves the padding that subElementRect and subControlRect later take away,
 * and drawComplexControl asks subControlRect where to paint, so that a part is drawn where Qt
 * tests for clicks. The style holds no data of its own, so each answer depends on the option and
 * the widget passed in.
 */
#include "platform/widgets/style/FlatStyle.h"

#include "platform/widgets/Colors.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Painting.h"
#include "platform/widgets/style/StyleElements.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QStyleOption>

using namespace StyleElements;

namespace {

// Least height of push buttons, framed line edits, combo boxes and spin boxes, so that they line
// up in one row. Tabs add 4 to it.
constexpr int controlHeight = 30;
constexpr int rowHeight = 26;
// Used for both the size and the contents of a field. Changing it in only one of those places
// would clip the text or leave a gap.
constexpr int fieldPadding = 6;
// Width of the strip that holds the arrow of a combo box. The edit field ends where this strip
// begins.
constexpr int arrowWidth = 24;

bool isFramedField(const QStyleOption *option)
{
    // The cast gives null for a null option or one of another type, so callers need no check of
    // their own. A line edit with its frame switched off has a line width of 0 and counts as
    // unframed.
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    return frame && frame->lineWidth > 0;
}

bool isMenuSeparator(const QStyleOption *option)
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    // A separator that carries a text is a section title. It is not counted here, so it keeps the
    // height of a normal item and Fusion draws its text.
    return item && item->menuItemType == QStyleOptionMenuItem::Separator && item->text.isEmpty();
}

/// The editor inside a spin box or combo box lies on their field, but that of a cell has to cover the cell.
bool isCellEditor(const QWidget *widget)
{
    // Item views make their editors children of the viewport, so the view itself is the
    // grandparent. A missing widget or parent ends in false.
    const QWidget *viewport = widget ? widget->parentWidget() : nullptr;
    return viewport && viewport->parent() && viewport->parent()->inherits("QAbstractItemView");
}

/// Such a list drops down and scrolls; as a menu it would be as high as the screen.
bool hasLongList(const QWidget *widget)
{
    const auto *box = qobject_cast<const QComboBox *>(widget);
    // With Qt's default of 10 visible items, a box of 10 entries still opens as a menu and one of
    // 11 as a list. A null widget counts as a short list.
    return box && box->count() > box->maxVisibleItems();
}

/// A scroll bar has no arrows, so its handle travels the whole length.
QRect scrollBarPart(const QStyleOptionSlider &bar, QStyle::SubControl part)
{
    // Keeps the handle large enough to grab in a very long document. Only a bar shorter than this
    // gets a smaller handle, one that fills the bar.
    constexpr int shortestHandle = 32;
    const bool isHorizontal = bar.orientation == Qt::Horizontal;
    const int length = isHorizontal ? bar.rect.width() : bar.rect.height();
    // The sum is made in 64 bits because a range near the limits of int would overflow. The lower
    // bound of 1 prevents a division by zero when both range and page step are 0.
    const qint64 total = std::max<qint64>(1, qint64(bar.maximum) - bar.minimum + bar.pageStep);
    // The handle takes the share of the bar that a page has in the whole. For a range of 0 to 900,
    // a page step of 100 and a length of 500 that is 500 * 100 / 1000 = 50; with a length of 300
    // it would be 30 and is raised to 32.
    const int handle = std::min(length, std::max(shortestHandle, int(qint64(length) * bar.pageStep / total)));
    // The handle can only travel over the length it does not cover itself. In the example with
    // length 500 that is 450, so position 450 of 900 puts the start at 225.
    const int start =
        QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, length - handle, bar.upsideDown);
    // Builds a part from its offset and size along the bar, across the full thickness. The offsets
    // count from 0, so the bar's rectangle has to start at the origin. For right-to-left layouts
    // visualRect mirrors the result.
    const auto span = [&](int from, int size) {
        const QRect rect = isHorizontal ? QRect(from, 0, size, bar.rect.height()) //
                                        : QRect(0, from, bar.rect.width(), size);
        return QStyle::visualRect(bar.direction, bar.rect, rect);
    };
    // The two page areas and the handle together cover the groove without gap or overlap, so a
    // click on the bar hits exactly one of them. The line buttons get an empty rectangle and can't
    // be hit.
    switch (part) {
    case QStyle::SC_ScrollBarGroove:
        return span(0, length);
    case QStyle::SC_ScrollBarSubPage:
        return span(0, start);
    case QStyle::SC_ScrollBarSlider:
        return span(start, handle);
    case QStyle::SC_ScrollBarAddPage:
        return span(start + handle, length - start - handle);
    default:
        return {};
    }
}

} // namespace

// Fixes Fusion as the base on each platform instead of the native style. The QProxyStyle calls
// below end there.
FlatStyle::FlatStyle() : QProxyStyle("Fusion") {}

void FlatStyle::polish(QWidget *widget)
{
    // Fusion sets the widget up first, so that the changes below are not overwritten by it.
    QProxyStyle::polish(widget);

    // Qt would make an alert as narrow as its buttons, with nothing to tell the message from its explanation.
    const auto *alert = qobject_cast<QMessageBox *>(widget);
    // The name is the one Qt gives to the label of the main text. If the label is not found, the
    // alert keeps Qt's own layout.
    if (auto *message = alert ? alert->findChild<QLabel *>("qt_msgbox_label") : nullptr) {
        // Not the label's own minimum width, which would hide from Qt that a long message has to wrap.
        if (auto *grid = qobject_cast<QGridLayout *>(alert->layout()))
            grid->setColumnMinimumWidth(grid->columnCount() - 1, 320);
        // Only a message with an explanation beneath it is emphasised. The informative text has to
        // be set before the box is polished, since it is looked at only here.
        if (!alert->informativeText().isEmpty())
            message->setFont(Fonts::system(Fonts::systemSize + 1, QFont::DemiBold));
    }
}

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    // Fusion calls back into this function for the parts of larger controls, so a case here also
    // changes controls that are otherwise left to Fusion.
    switch (element) {
    case PE_PanelButtonCommand:
        return drawButton(*painter, *option);
    case PE_PanelButtonTool:
        return drawToolButton(*painter, *option);
    case PE_PanelLineEdit:
        // Three kinds of line edit arrive here: one with a frame gets the full field, the editor
        // of a cell only a plain background, and one inside a spin box or combo box nothing,
        // because the field beneath it is already painted.
        if (isFramedField(option))
            return drawField(*painter, *option);
        // Without this fill the text of the cell would show through behind the text being edited.
        if (isCellEditor(widget))
            painter->fillRect(option->rect, option->palette.base());
        return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
        return drawCheckBox(*painter, *option);
    case PE_IndicatorRadioButton:
        return drawRadioButton(*painter, *option);
    case PE_IndicatorBranch:
        return drawBranch(*painter, *option);
    case PE_IndicatorArrowUp:
        return drawChevron(*painter, *option, option->rect, Qt::UpArrow);
    case PE_IndicatorArrowDown:
        return drawChevron(*painter, *option, option->rect, Qt::DownArrow);
    case PE_IndicatorArrowLeft:
        return drawChevron(*painter, *option, option->rect, Qt::LeftArrow);
    case PE_IndicatorArrowRight:
        return drawChevron(*painter, *option, option->rect, Qt::RightArrow);
    case PE_FrameFocusRect:
        return drawFocusMark(*painter, *option, widget);
    case PE_Frame:
        // A frame that is a window is the list of a combo box.
        return strokeRounded(*painter, option->rect, 0,
                             widget && widget->isWindow() ? Colors::controlBorder : Colors::separator);
    case PE_FrameTabWidget:
        return strokeRounded(*painter, option->rect, 0, Colors::separator);
    case PE_FrameGroupBox:
        return strokeRounded(*painter, option->rect, controlRadius, Colors::separator);
    case PE_PanelMenu:
    case PE_PanelTipLabel:
        return drawPopup(*painter, *option);
    case PE_IndicatorHeaderArrow: // drawn with its section
    case PE_FrameMenu:
    case PE_FrameDefaultButton:
    case PE_FrameStatusBarItem:
    case PE_FrameTabBarBase:
        return;
    default:
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void FlatStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    // A case that returns has painted the whole element. One that breaks goes on to Fusion below
    // the switch.
    switch (element) {
    case CE_PushButton:
        // Fusion splits the button into panel and label and sends both back through this style.
        // The focus ring follows last so that neither covers it.
        QProxyStyle::drawControl(element, option, painter, widget);
        return drawButtonFocus(*painter, *option);
    case CE_PushButtonLabel:
        if (isAccented(*option)) {
            // The cast is sound because isAccented is true only for an option that is a
            // QStyleOptionButton. The option is const and belongs to the caller, so the text
            // colour is changed on a copy.
            QStyleOptionButton button = *static_cast<const QStyleOptionButton *>(option);
            button.palette.setColor(QPalette::ButtonText, Colors::textOnAccent);
            return QProxyStyle::drawControl(element, &button, painter, widget);
        }
        break;
    case CE_ShapedFrame:
        // Only horizontal and vertical lines are drawn here. For other frame shapes the call
        // returns false and Fusion goes on.
        if (drawSeparatorLine(*painter, *option))
            return;
        break;
    case CE_HeaderSection:
    case CE_HeaderEmptyArea:
        return drawHeaderSection(*painter, *option);
    case CE_HeaderLabel:
        if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option)) {
            // Qt takes the margin off the top and the bottom too, which clips a title that is not centred.
            QStyleOptionHeader centred = *header;
            // Keeps the horizontal alignment of the column and replaces just the vertical part.
            centred.textAlignment = (header->textAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
            return QProxyStyle::drawControl(element, &centred, painter, widget);
        }
        break;
    case CE_ProgressBar:
        return drawProgressBar(*painter, *option);
    case CE_ProgressBarGroove:
        return drawProgressTrack(*painter, *option);
    case CE_ProgressBarContents:
        return drawProgress(*painter, *option);
    case CE_TabBarTabShape:
        return drawTab(*painter, *option);
    case CE_MenuItem:
        return drawMenuItem(*option, *painter, widget);
    case CE_MenuBarItem:
        drawMenuBarItem(*painter, *option);
        // Fusion would paint its own highlight over the one just drawn. The common style adds
        // nothing but the label, so it is called directly, past the proxy.
        return QCommonStyle::drawControl(element, option, painter, widget); // NOLINT(bugprone-parent-virtual-call)
    case CE_MenuBarEmptyArea:
    case CE_ToolBar:
        return painter->fillRect(option->rect, option->palette.window());
    case CE_Splitter:
        return painter->fillRect(option->rect, Colors::separator.color());
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void FlatStyle::drawMenuItem(const QStyleOption &option, QPainter &painter, const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(&option);
    if (!item)
        return;
    // The list of a combo box has no menu panel beneath its items.
    painter.fillRect(item->rect, Colors::popupBackground.color());
    // A line one pixel high in the middle of the item, which sizeFromContents makes 9 high for
    // this case.
    if (isMenuSeparator(item))
        return painter.fillRect(item->rect.x(), item->rect.center().y(), item->rect.width(), 1, Colors::track.color());
    // Both flags have to be set, so a disabled item shows no highlight when the pointer or the
    // arrow keys reach it.
    if (item->state.testFlags(State_Selected | State_Enabled))
        fillRounded(painter, item->rect, controlRadius - 1, Colors::cellSelectionBgColor);

    // Fusion still draws text, icon, check mark and shortcut. Selection is taken out of a copy,
    // since Fusion would otherwise cover the highlight above with its own.
    QStyleOptionMenuItem content = *item;
    content.state &= ~State_Selected;
    QProxyStyle::drawControl(CE_MenuItem, &content, &painter, widget);
}

void FlatStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                   const QWidget *widget) const
{
    // Goes through this class's subControlRect and not Fusion's, so that the painted parts match
    // the ones used for mouse input.
    const auto part = [&](SubControl which) { return subControlRect(control, option, which, widget); };
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);

    // The cast looks at the type stored in the option, so a combo box and a spin box are told
    // apart without the control value. Scroll bars and sliders share one option type and need it.
    // A vertical slider is left to Fusion.
    if (const auto *box = qstyleoption_cast<const QStyleOptionComboBox *>(option))
        drawComboBox(*painter, *box, part(SC_ComboBoxArrow));
    else if (const auto *box = qstyleoption_cast<const QStyleOptionSpinBox *>(option))
        drawSpinBox(*painter, *box, part(SC_SpinBoxUp), part(SC_SpinBoxDown));
    else if (slider && control == CC_ScrollBar)
        drawScrollBar(*painter, *slider, part(SC_ScrollBarSlider));
    else if (slider && control == CC_Slider && slider->orientation == Qt::Horizontal)
        drawSlider(*painter, *slider, part(SC_SliderHandle));
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int FlatStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return 16;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing:
    case PM_HeaderMargin:
        return 8;
    // Equal thickness and length give drawSlider a square handle, which its radius of half the
    // width turns into a circle.
    case PM_SliderThickness:
    case PM_SliderLength:
        return 18;
    // Wider than the visible thumb. drawScrollBar takes 3 off each side, leaving 6, or 2 while the
    // bar is hovered or pressed, leaving 8.
    case PM_ScrollBarExtent:
        return 12;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return 5;
    case PM_ToolTipLabelFrameWidth:
        return 4;
    case PM_SplitterWidth:
        return 1;
    case PM_MessageBoxIconSize:
        return 44;
    // A selected tab stays level with its neighbours; drawTab marks it with a line instead.
    case PM_TabBarTabShiftVertical:
        return 0;
    case PM_LayoutLeftMargin:
    case PM_LayoutTopMargin:
    case PM_LayoutRightMargin:
    case PM_LayoutBottomMargin:
        // Applies to layouts asked for on behalf of a dialog. Other widgets keep Fusion's margins.
        if (widget && widget->inherits("QDialog"))
            return 20;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int FlatStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                         QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_ComboBox_AllowWheelScrolling:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_EtchDisabledText:
    case SH_ItemView_ActivateItemOnSingleClick:
        return false;
    case SH_ComboBox_Popup:
        // A yes makes the box open as a menu over itself, a no as a list below it. Short lists
        // keep Fusion's answer.
        return !hasLongList(widget) && QProxyStyle::styleHint(hint, option, widget, returnData);
    case SH_DialogButtonLayout:
        // The confirming button last, as in our own sheets.
        return QDialogButtonBox::GnomeLayout;
    case SH_Table_GridLineColor:
        // Qt expects the colour packed into the int as an ARGB value.
        return int(Colors::separator.color().rgba());
    case SH_Slider_AbsoluteSetButtons:
        // A left click on the groove takes the handle straight to that place instead of moving it
        // by a page.
        return Qt::LeftButton;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QSize FlatStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                                  const QWidget *widget) const
{
    // Starts from Fusion's result, which already covers text, icon and frame. Most cases below
    // only enlarge it.
    const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    // Adds to the width but only sets a lower limit for the height, so a large font can still make
    // a control taller.
    const auto padded = [&](int extraWidth, int leastHeight) {
        return QSize(size.width() + extraWidth, std::max(size.height(), leastHeight));
    };
    switch (type) {
    case CT_PushButton:
        // Takes the larger value in each direction. Contents 60 wide need at least 88, but a wider
        // result from Fusion stays.
        return size.expandedTo({contents.width() + 28, controlHeight});
    case CT_LineEdit:
        // The extra 12 are the 6 on each side that subElementRect removes again. An unframed edit
        // gets no padding there and so none here.
        return isFramedField(option) ? padded(2 * fieldPadding, controlHeight) : size;
    case CT_ComboBox:
    case CT_SpinBox:
        return padded(3 * fieldPadding, controlHeight);
    case CT_ItemViewItem:
        return padded(0, rowHeight);
    case CT_HeaderSection:
        // Replaces Fusion's height instead of enlarging it: a font 16 high gives 26.
        // drawHeaderSection places its divider to suit this.
        return {size.width(), option->fontMetrics.height() + 10};
    case CT_MenuItem:
        return isMenuSeparator(option) ? QSize(size.width(), 9) : padded(fieldPadding, rowHeight + 2);
    case CT_TabBarTab:
        return padded(fieldPadding, controlHeight + 4);
    default:
        return size;
    }
}

QRect FlatStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    // Moves the text in from the rounded border. The height stays, as Fusion has already centred
    // the contents.
    return element == SE_LineEditContents && isFramedField(option) ? rect.adjusted(fieldPadding, 0, -fieldPadding, 0)
                                                                   : rect;
}

QRect FlatStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                                const QWidget *widget) const
{
    // Answers for all parts of a scroll bar, so Fusion's layout with arrow buttons is not used.
    if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option); bar && control == CC_ScrollBar)
        return scrollBarPart(*bar, part);

    const QRect &frame = option->rect;
    // In a box 100 wide the arrow takes 76 to 100 and the edit field 8 to 76, with 2 left free
    // above and below for the border.
    if (control == CC_ComboBox && part == SC_ComboBoxArrow)
        return frame.adjusted(frame.width() - arrowWidth, 0, 0, 0);
    if (control == CC_ComboBox && part == SC_ComboBoxEditField)
        return frame.adjusted(fieldPadding + 2, 2, -arrowWidth, -2);

    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control == CC_SpinBox && part == SC_SpinBoxEditField)
        rect.adjust(fieldPadding - 2, 0, 0, 0);
    // Fusion makes room for tick marks by pushing the handle partly out of the widget.
    if (control == CC_Slider && part == SC_SliderHandle)
        rect.moveTop(std::max(frame.top(), std::min(rect.top(), frame.bottom() + 1 - rect.height())));
    return rect;
}

QIcon FlatStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    // Covers the icons of message boxes, the clear button of line edits and Qt's own file dialog.
    // Folders, drives and the computer share one picture.
    switch (icon) {
    case SP_MessageBoxInformation:
        return QIcon(":/images/alert-info.svg");
    case SP_MessageBoxQuestion:
        return QIcon(":/images/alert-question.svg");
    case SP_MessageBoxWarning:
        return QIcon(":/images/alert-warning.svg");
    case SP_MessageBoxCritical:
        return QIcon(":/images/alert-error.svg");
    case SP_LineEditClearButton:
        return QIcon(":/images/clear-field.svg");
    case SP_ArrowBack:
        return QIcon(":/images/panel-back.svg");
    case SP_ArrowForward:
        return QIcon(":/images/panel-forward.svg");
    case SP_FileDialogToParent:
        return QIcon(":/images/panel-up.svg");
    case SP_FileDialogNewFolder:
        return QIcon(":/images/panel-new-folder.svg");
    case SP_DirIcon:
    case SP_DirLinkIcon:
    case SP_DirHomeIcon:
    case SP_DriveHDIcon:
    case SP_ComputerIcon:
        return QIcon(":/images/file-folder.svg");
    case SP_FileIcon:
    case SP_FileLinkIcon:
        return QIcon(":/images/file-generic.svg");
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}
