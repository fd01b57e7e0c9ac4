/*
 * Holds the rules for the filter rows as plain functions on values, without widgets. The popover
 * starts from the default rows and replaces them with rowsAfterClick, and checkedKinds turns them
 * into the kinds to filter by.
 */
#include "browser/FilterOptions.h"

#include "platform/Localization.h"

namespace {

// The order here is the order of the rows. FileKind::all has to stay first, since rowsAfterClick
// takes the first row for it.
constexpr std::pair<FileKind, TextKey> kindTitles[] = {
    {FileKind::all, "FilterViewController.FileFilterOptions.all"_key},
    {FileKind::document, "FilterViewController.FileFilterOptions.document"_key},
    {FileKind::video, "FilterViewController.FileFilterOptions.video"_key},
    {FileKind::audio, "FilterViewController.FileFilterOptions.audio"_key},
    {FileKind::image, "FilterViewController.FileFilterOptions.image"_key},
    {FileKind::others, "FilterViewController.FileFilterOptions.others"_key},
};

} // namespace

FilterRows defaultFilterRows()
{
    FilterRows rows;
    for (const auto &[kind, key] : kindTitles)
        rows.append({kind});
    return rows;
}

FilterRows rowsAfterClick(FilterRows rows, qsizetype clickedRow)
{
    FilterStateOptions &clicked = rows[clickedRow];
    // A disabled row counts as not checked, so clicking it checks every row.
    const CheckState newState = clicked.state == CheckState::checked ? CheckState::unchecked : CheckState::checked;
    if (clicked.option == FileKind::all) {
        for (FilterStateOptions &row : rows)
            row.state = newState;
    } else {
        clicked.state = newState;
        // With everything checked, a click on video unchecks that row and disables the first;
        // checkedKinds then gives document, audio, image and others.
        rows.first().state = CheckState::disabled;
    }
    return rows;
}

FileFilterOptions checkedKinds(const FilterRows &rows)
{
    FileFilterOptions kinds;
    for (const FilterStateOptions &row : rows) {
        if (row.state == CheckState::checked)
            kinds |= row.option;
    }
    return kinds;
}

QString title(FileFilterOptions option)
{
    for (const auto &[kind, key] : kindTitles) {
        if (option == kind)
            return localized(key);
    }
    return {};
}
