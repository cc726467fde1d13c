/*
 * Converts between the local best records and the backend's statistics, race by race. Position i
 * in RaceLengths and in PlayFabStatsNames must mean the same race, since both directions pair them
 * by index. The pi streak race carries its streak as the value, the others their time.
 */
#include "game/online/RecordStatistics.h"

#include "game/ZintraPlayerPreferences.h"
#include "game/race/RaceCatalogue.h"
#include "library/online/PlayFabCachePreferences.h"

namespace Zintra::Cloud {

using Orvalis::Cloud::PlayfabIntegration::PlayFabStat;

std::vector<PlayFabStat> RecordStatistics::FromRecords(const ZintraPlayerPreferences& prefs) {
    std::vector<PlayFabStat> stats;
    for (size_t i = 0; i < RaceCatalogue::RaceLengths.size(); ++i) {
        const int length = RaceCatalogue::RaceLengths[i];
        const std::optional<RaceDetails> record = prefs.GetRecordRaceDetails(length);
        if (!record) {
            continue;
        }
        // A time of 12.5 s becomes 12500; the cast drops any fraction of a millisecond.
        const int value = length == RaceCatalogue::PiStreakRaceLength
                              ? record->longestPiStreak
                              : static_cast<int>(record->raceTime * 1000.0f);
        stats.push_back({RaceCatalogue::PlayFabStatsNames[i], value});
    }
    return stats;
}

bool RecordStatistics::RestoreMissingRecords(
    ZintraPlayerPreferences& prefs, Orvalis::Cloud::PlayfabIntegration::PlayFabCachePreferences& cache,
    std::int64_t nowBinary) {
    bool added = false;
    for (size_t i = 0; i < RaceCatalogue::RaceLengths.size(); ++i) {
        const int length = RaceCatalogue::RaceLengths[i];
        if (prefs.GetRecordRaceDetails(length)) {
            continue;
        }
        const auto* board = cache.GetLeaderboard(RaceCatalogue::PlayFabStatsNames[i], false);
        const auto* entry = board != nullptr ? board->GetCurrentPlayerFriendLeaderboardEntry() : nullptr;
        // A board that is not cached, or one without the player's row, leaves the race without a
        // record.
        if (entry == nullptr) {
            continue;
        }
        // The part that does not apply is set to 0: the time for the streak race, the streak for
        // the others. In a timed race 12500 comes back as 12.5 s, the cast to float keeping the
        // fraction.
        if (length == RaceCatalogue::PiStreakRaceLength) {
            prefs.AddRaceRecordToDictionary({length, 0.0f, entry->statValue, nowBinary});
        } else {
            prefs.AddRaceRecordToDictionary(
                {length, static_cast<float>(entry->statValue) / 1000.0f, 0, nowBinary});
        }
        added = true;
    }
    return added;
}

} // namespace Zintra::Cloud
