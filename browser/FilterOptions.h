#pragma once

#include "browser/entries/EntryFilter.h"

#include <QList>

/// Only the row for all kinds is ever `disabled`: a single kind has been changed since they were last set together.
enum class CheckState { disabled, checked, unchecked };

/// One row of the filter popover.
struct FilterStateOptions
{
    FileFilterOptions option;
    CheckState state = CheckState::checked;

    bool operator==(const FilterStateOptions &) const = default;
};

/// The row for all kinds comes first.
using FilterRows = QList<FilterStateOptions>;

FilterRows defaultFilterRows();
FilterRows rowsAfterClick(FilterRows rows, qsizetype clickedRow);
FileFilterOptions checkedKinds(const FilterRows &rows);

/// Empty for a mixture of kinds other than all.
QString title(FileFilterOptions option);
