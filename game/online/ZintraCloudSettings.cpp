/*
 * Turns display names on, which a newly built object leaves off, and restores the two-hour
 * refresh.
 */
#include "game/online/ZintraCloudSettings.h"

namespace Zintra::Cloud {

void ZintraCloudSettings::AssignDefaults() {
    l = 1;
    h = NUM_HOURS_FOR_LEADERBOARD_REFRESH;
}

} // namespace Zintra::Cloud
