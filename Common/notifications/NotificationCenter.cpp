/*
 * Makes the shared centre on first use and never destroys it.
 */
#include "Common/notifications/NotificationCenter.h"

NotificationCenter &NotificationCenter::shared()
{
    static auto &center = *new NotificationCenter;
    return center;
}
