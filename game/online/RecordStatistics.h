#pragma once

#include "library/online/PlayFabStat.h"

#include <cstdint>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {
class PlayFabCachePreferences;
}

namespace Zintra {
class ZintraPlayerPreferences;
}

namespace Zintra::Cloud {

// The player's best records as backend statistics, one per race of the catalogue, and back: a race
// without a local record (a new device) gets one made from the player's row on the cached friend
// board. Times travel in whole milliseconds, streaks in digits.
class RecordStatistics {
public:
    // Races without a record are left out; values in the game's positive form.
    [[nodiscard]] static std::vector<Orvalis::Cloud::PlayfabIntegration::PlayFabStat>
    FromRecords(const ZintraPlayerPreferences& prefs);
    // Adds the records dated nowBinary; a race that has a record is left alone even when the board
    // shows better. Returns whether any record was added (the caller saves).
    static bool RestoreMissingRecords(ZintraPlayerPreferences& prefs,
                                      Orvalis::Cloud::PlayfabIntegration::PlayFabCachePreferences& cache,
                                      std::int64_t nowBinary);
};

} // namespace Zintra::Cloud
