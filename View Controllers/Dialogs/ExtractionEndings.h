#pragma once

#include "Common/basics/QNError.h"
#include "archive-library/QNLAWrapper.h"

#include <QUrl>

class QWidget;

/// What the user hears of how an extraction ended, the same in every window that extracts.
struct EndingReport
{
    enum class Form {
        nothing,
        /// The window shows a banner that fades.
        banner,
        /// A sheet with OK.
        alert,
        /// A sheet that also offers to write to support, with the archive attached.
        alertWithSupport,
    };

    Form form = Form::nothing;
    /// For a sheet; a banner shows `text`.
    QNError error = QNError::extractError;
    QString text;
    bool isWarning = false;

    bool operator==(const EndingReport &) const = default;
};

/// `leftOutCount` is the number of entries that an incomplete extraction could not extract; `isCutShort`, whether
/// the archive also ended before its last entries.
EndingReport reportOf(QNLAWrapper::Ending ending, const QString &archiveName, qsizetype leftOutCount,
                      bool isCutShort = false);

/// Plain text for what an incomplete extraction left out: how many entries, and the first of their paths, with
/// controls shown as escapes.
QString leftOutSummary(const QStringList &leftOut, bool isCutShort = false);

/// Over the window that holds the widget, and shown if it was not; `archive` is what support would receive.
void tellEnding(const EndingReport &report, QWidget *widget, const QUrl &archive);
