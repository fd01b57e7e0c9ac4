/*
 * Converts a row's status to a fixed text and back, with one table serving both directions.
 */
#include "Common/rows/QNFileActionStatus.h"

#include <algorithm>

namespace {

// A text's position is the number of its status, so the order must match the enum: `pending` is 1
// and reads "pending". A status added to one needs its text at the same place in the other.
constexpr const char *rawValues[] = {"new",
                                     "pending",
                                     "extractionParsing",
                                     "extracting",
                                     "compressing",
                                     "readyToPreview",
                                     "extractingDone",
                                     "extractingIncomplete",
                                     "compressingDone",
                                     "cancelled",
                                     "error"};

} // namespace

QString rawValue(QNFileActionStatus status)
{
    return rawValues[static_cast<int>(status)];
}

std::optional<QNFileActionStatus> actionStatusWithRawValue(const QString &value)
{
    // The match is exact, including case; an unknown or empty text gives nothing.
    const auto *match = std::find(std::begin(rawValues), std::end(rawValues), value);
    if (match == std::end(rawValues))
        return {};
    return static_cast<QNFileActionStatus>(match - std::begin(rawValues));
}
