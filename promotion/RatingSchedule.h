#pragma once

#include <QtGlobal>

/// When to ask for a rating, counted in successful extractions.
namespace RatingSchedule {

/// The number of extractions at which the next prompt is due. An interval below 1 counts as 3.
qint64 threshold(int alreadyAsked, int interval);

/// Whether a prompt is due by the stored counters. If so, it counts as asked from now on.
bool takeDuePrompt();

} // namespace RatingSchedule
