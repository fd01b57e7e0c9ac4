#include "promotion/RatingSchedule.h"

#include "Common/settings/QNDefaults.h"

#include <climits>

namespace {

constexpr int defaultInterval = 3;

} // namespace

qint64 RatingSchedule::threshold(int alreadyAsked, int interval)
{
    // Both factors stop at 32 bits, so their product cannot overflow. An interval below 1 would put a prompt at
    // every start, whatever the count.
    return (qint64(alreadyAsked) + 1) * (interval < 1 ? defaultInterval : interval);
}

bool RatingSchedule::takeDuePrompt()
{
    const int asked = QNDefaults::value(Settings::alreadyAsked);
    const qint64 dueAt = threshold(asked, QNDefaults::value(Settings::ratingInterval));
    if (QNDefaults::value(Settings::unarchiveCounter) < dueAt || QNDefaults::value(Settings::alreadyRated))
        return false;
    QNDefaults::set(Settings::alreadyAsked, asked == INT_MAX ? asked : asked + 1);
    return true;
}
