#pragma once

#include "game/race/FinishedRace.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Orvalis::Persistence {
class GameCurrencyPreferences;
}

namespace Zintra {

class ZintraPlayerPreferences;

// The results of a finished race, apart from the panels that show them: whether it set a record
// (and the trophy line for it), the summary texts, and writing its record entries and points. It
// neither saves nor shows anything; the controller does both.
class RaceResults {
public:
    static constexpr int PiStreakRaceLength = -1;

    // The trophy screen's line when the race beats the records as they stand, else none. A
    // streak record wins over a time record for the line.
    [[nodiscard]] static std::optional<std::string> NewRecordText(const ZintraPlayerPreferences& records,
                                                                  const FinishedRace& race);
    // Three lines: the race, its time with hundredths and its longest streak.
    [[nodiscard]] static std::string RaceDetailsText(const FinishedRace& race);
    [[nodiscard]] static std::string QuibPointsEarnedText(int points);
    // The text a results share would post; none in the perfect-pi race, which has no time.
    [[nodiscard]] static std::optional<std::string> ShareText(const FinishedRace& race);

    // Writes the race's entries (its time list in a fixed-length race, the streak list unless the
    // streak is 0), marks the records modified and deposits the points earned under transactionId.
    // Call once per race, before anything else has written its entries. Returns the points.
    static int RecordAndReward(ZintraPlayerPreferences& records,
                               Orvalis::Persistence::GameCurrencyPreferences& balance,
                               const FinishedRace& race, std::int64_t now, const std::string& transactionId);

    // The points the race earns against the records as they stand.
    [[nodiscard]] static int PointsFor(const ZintraPlayerPreferences& records, const FinishedRace& race);
};

} // namespace Zintra
