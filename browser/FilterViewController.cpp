/*
 * Shows the filter rows as a column of buttons in a popover. A click computes new rows, redraws
 * the cells from them and sends the complete rows out in a signal. The cells keep no state of
 * their own that counts: they are configured from the rows, with cell and row sharing an index.
 * showPopover must come before closePopover, since it creates the popover.
 */
#include "browser/FilterViewController.h"

#include "controls/MouseHoverSensitive.h"
#include "controls/Popover.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Painting.h"

#include <QVBoxLayout>

/// A check image and a title. The whole row is the button.
class FitlerOptionCell : public MouseHoverSensitiveButton
{
public:
    void configure(const FilterStateOptions &row)
    {
        // Indexed by the value of CheckState, so the images must stay in the order of that enum.
        static constexpr const char *images[] = {"filter_check_disabled", "filter_check_checked",
                                                 "filter_check_unchecked"};
        setButtonTitle(title(row.option));
        setIcon(QIcon(QString(":/images/%1.svg").arg(images[int(row.state)])));
        // For screen readers.
        setCheckable(true);
        // A checkable button toggles itself when clicked. This sets it back to what the row says,
        // and a disabled row is reported as not checked.
        setChecked(row.state == CheckState::checked);
    }

    QSize sizeHint() const override
    {
        // The title starts at 10 + 16 + 10 = 36. A title 120 wide thus needs 36 + 120 + 10 = 166,
        // while one of 100 would need 146 and gets the minimum of 150.
        return {std::max(150, titleStart + fontMetrics().horizontalAdvance(buttonTitle()) + padding), 30};
    }

protected:
    void draw(QPainter &painter) const override
    {
        if (isMoseHovering())
            fillRounded(painter, rect(), controlRadius, Colors::hoverOverlay);
        // Centred vertically: in a row 30 high the image starts at (30 - 16) / 2 = 7.
        icon().paint(&painter, padding, (height() - imageSide) / 2, imageSide, imageSide);
        painter.setPen(Colors::text.color());
        painter.drawText(rect().adjusted(titleStart, 0, 0, 0), Qt::AlignVCenter, buttonTitle());
    }

private:
    static constexpr int padding = 10;
    static constexpr int imageSide = 16;
    static constexpr int titleStart = padding + imageSide + padding;
};

FilterViewController::FilterViewController(FilterRows filterOptionsStates)
    : m_filterOptionsStates(std::move(filterOptionsStates))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    for (qsizetype row = 0; row < m_filterOptionsStates.size(); ++row) {
        auto *cell = m_cells.emplace_back(new FitlerOptionCell);
        cell->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        layout->addWidget(cell);
        // The row number is captured by value, as the loop variable is gone by the time of a
        // click.
        connect(cell, &QAbstractButton::clicked, this, [this, row] { filterOptionCellClicked(row); });
    }
    configureCells();
}

void FilterViewController::showPopover(QWidget &anchor)
{
    m_popover = new Popover(&anchor);
    m_popover->setContent(this);
    connect(m_popover, &Popover::closed, this, &FilterViewController::filterPopoverDidClose);
    // The deletion is deferred to the event loop, so the handlers of closed, and of the signal
    // forwarded above, finish while the popover still exists.
    connect(m_popover, &Popover::closed, m_popover, &QObject::deleteLater);
    m_popover->showAt(anchor);
}

void FilterViewController::closePopover()
{
    m_popover->close();
}

void FilterViewController::filterOptionCellClicked(qsizetype row)
{
    m_filterOptionsStates = rowsAfterClick(m_filterOptionsStates, row);
    // One click can change several rows, the first among them, so the cells are all configured
    // again and not just the clicked one.
    configureCells();
    emit filterOptionsDidChange(m_filterOptionsStates);
}

void FilterViewController::configureCells()
{
    for (qsizetype row = 0; row < m_cells.size(); ++row)
        m_cells[row]->configure(m_filterOptionsStates[row]);
}
