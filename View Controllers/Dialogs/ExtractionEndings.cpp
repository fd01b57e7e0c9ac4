/*
 * Turns the way an extraction ended into words and shows them to the user. Deciding and showing
 * are kept apart: `reportOf` maps an ending to a report without touching a window, and
 * `tellEnding` later picks the banner or the sheet by the report's form. `leftOutSummary`
 * separately builds the longer text about entries that were not extracted.
 */
#include "View Controllers/Dialogs/ExtractionEndings.h"

#include "Common/utilities/ErrorSheets.h"
#include "archive-library/QNFileControl.h"
#include "controls/QNMessageHUD.h"
#include "platform/Localization.h"
#include "platform/ShownName.h"

#include <QWidget>

#include <algorithm>

namespace {

// Fills in both the error and its text, so the report is complete whichever form it takes.
EndingReport failure(EndingReport::Form form, QNError error)
{
    return {.form = form, .error = error, .text = localizedMessage(error)};
}

/// Enough to recognise a pattern, such as one folder that is damaged, and few enough for a tool tip.
constexpr qsizetype namedEntries = 5;

} // namespace

// Returns an empty string if nothing was left out and the archive was not cut short. Seven entries
// give the count line, five bulleted names and a last line that counts the other 2.
QString leftOutSummary(const QStringList &leftOut, bool isCutShort)
{
    QStringList lines;
    if (isCutShort)
        lines << localized("Extraction.LeftOut.CutShort"_key);
    if (leftOut.isEmpty())
        return lines.join('\n');
    lines << localized("Extraction.LeftOut.Count"_key).arg(leftOut.size());
    // Sorted, rather than in the order in which the workers happened to fail them; only as many as are named, since
    // the list can be long.
    QStringList named(std::min(leftOut.size(), namedEntries));
    // Fills exactly as many places as `named` was created with, so its size has to be set first.
    // The caller's list stays in its own order.
    std::ranges::partial_sort_copy(leftOut, named);
    for (const QString &entry : std::as_const(named))
        lines << "\u2022 " + shownName(entry);
    if (leftOut.size() > namedEntries)
        lines << localized("Extraction.LeftOut.More"_key).arg(leftOut.size() - namedEntries);
    return lines.join('\n');
}

EndingReport reportOf(QNLAWrapper::Ending ending, const QString &archiveName, qsizetype leftOutCount, bool isCutShort)
{
    using Ending = QNLAWrapper::Ending;
    using Form = EndingReport::Form;
    switch (ending) {
    case Ending::succeeded:
    case Ending::cancelledByUser:
    case Ending::stopped:
        return {};
    // Being cut short takes precedence: the banner then leaves out the count, even if entries were
    // also left out.
    case Ending::incomplete:
        return {.form = Form::banner,
                .text = isCutShort ? localized("Error.Extract.CutShort"_key)
                                   : localized("Error.Extract.LeftOut"_key).arg(leftOutCount),
                .isWarning = true};
    case Ending::wrongPassword:
        return failure(Form::banner, QNError::extractPasswordError);
    case Ending::missingVolume:
        return failure(Form::banner, QNError::inValidVolumeFiles);
    case Ending::writeFailed:
        return failure(Form::alert, QNError::writeError);
    case Ending::noReadPermission:
        return failure(Form::alert, QNError::noreadpermission);
    case Ending::temporaryFolderFull:
        return failure(Form::alert, QNError::temporaryFolderFull);
    // The archive's name decides here: one that passes the DMS check gets a banner with an error
    // of its own, any other the sheet that offers support.
    case Ending::damaged:
        if (QNFileControl::checkNameTypeForDMS(archiveName))
            return failure(Form::banner, QNError::inValidDMSFiles);
        return failure(Form::alertWithSupport, QNError::extractError);
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    return {};
}

// The widget must not be null for a banner, because its window is looked up here. `archive`
// matters only for the sheet with support.
void tellEnding(const EndingReport &report, QWidget *widget, const QUrl &archive)
{
    using Form = EndingReport::Form;
    switch (report.form) {
    case Form::nothing:
        return;
    case Form::banner:
        // A job can end after its window was closed.
        widget->window()->show();
        hideHUDMessage(widget);
        return showHUDMessage(widget, report.text, report.isWarning ? HudType::Warning : HudType::Error);
    case Form::alert:
        return showErrorConfirmAlert(report.error, widget, /*showCancel=*/false);
    case Form::alertWithSupport:
        return showErrorAlert(report.error, widget, archive);
    }
}
