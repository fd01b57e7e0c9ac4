#pragma once

#include "browser/FilterOptions.h"

#include <QWidget>

class FitlerOptionCell;
class Popover;

/// The rows of the popover in which the user picks the kinds of file to show.
class FilterViewController : public QWidget
{
    Q_OBJECT

public:
    explicit FilterViewController(FilterRows filterOptionsStates);

    /// The popover takes this view over, and deletes itself when it has closed.
    void showPopover(QWidget &anchor);
    void closePopover();

signals:
    /// After every click.
    void filterOptionsDidChange(const FilterRows &rows);
    void filterPopoverDidClose();

private:
    void filterOptionCellClicked(qsizetype row);
    void configureCells();

    FilterRows m_filterOptionsStates;
    QList<FitlerOptionCell *> m_cells;
    Popover *m_popover = nullptr;
};
