/*
 * Turns a finished race into texts, points and record entries. Records are compared as the
 * preferences hold them at the moment of the call, so NewRecordText and PointsFor must run before
 * RecordAndReward adds the race's own entries. Streak entries are kept under the length -1, apart
 * from the time lists, and a fixed-length race can add to both.
 */
#include "game/race/RaceResults.h"

#include "game/ZintraPlayerPreferences.h"
#include "game/race/QuibPointsAwards.h"
#include "game/race/RaceDetails.h"
#include "library/persistence/GameCurrencyPreferences.h"
#include "library/persistence/TransactionType.h"
#include "library/util/StringFormatting.h"

namespace Zintra {

namespace {

std::string RaceClockText(float seconds) {
    return Orvalis::Utilities::StringFormatting::TotalSecondsToHoursMinutesSeconds(seconds, true);
}

// An empty streak list counts as 0, so a first streak of 120 earns the hundred bonus: 120 / 100 is
// 1 against 0.
int PreviousStreakRecord(const ZintraPlayerPreferences& records) {
    const auto record = records.GetRecordRaceDetails(RaceResults::PiStreakRaceLength);
    return record ? record->longestPiStreak : 0;
}

// A race without a single correct digit has no streak to keep.
bool HasStreak(const FinishedRace& race) {
    return race.largestCorrectSequence > 0;
}

bool IsStreakRecord(const ZintraPlayerPreferences& records, const FinishedRace& race) {
    const auto record = records.GetRecordRaceDetails(RaceResults::PiStreakRaceLength);
    // Equalling the record is not enough: against 40, a streak of 40 fails and 41 passes.
    // HasStreak keeps a race with 0 correct digits from becoming the first record of an empty
    // list.
    return HasStreak(race) && (!record || record->longestPiStreak < race.largestCorrectSequence);
}

} // namespace

std::optional<std::string> RaceResults::NewRecordText(const ZintraPlayerPreferences& records,
                                                      const FinishedRace& race) {
    bool timeRecord = false;
    if (!race.isPerfectPi) {
        const auto record = records.GetRecordRaceDetails(race.raceFinishLine);
        // The first race at a length counts as a record; after that only a strictly shorter time
        // does.
        timeRecord = !record || race.elapsedRaceTime < record->raceTime;
    }
    if (IsStreakRecord(records, race)) {
        return std::to_string(race.largestCorrectSequence) + " Digits of Pi!";
    }
    if (timeRecord) {
        return std::to_string(race.raceLength) + " Pi race in " + RaceClockText(race.elapsedRaceTime);
    }
    return std::nullopt;
}

std::string RaceResults::RaceDetailsText(const FinishedRace& race) {
    const std::string kind = race.isPerfectPi ? "Perfect Pi" : std::to_string(race.raceLength) + " Pi";
    return "Race: " + kind + "\nTime: " + RaceClockText(race.elapsedRaceTime) +
           "\nPi Streak: " + std::to_string(race.largestCorrectSequence);
}

std::string RaceResults::QuibPointsEarnedText(int points) {
    return "+" + std::to_string(points) + " Quib Points!";
}

std::optional<std::string> RaceResults::ShareText(const FinishedRace& race) {
    if (race.isPerfectPi) {
        return std::nullopt;
    }
    return "I just finished a " + std::to_string(race.raceLength) + " Pi Race in " +
           RaceClockText(race.elapsedRaceTime) + "#zintra";
}

int RaceResults::PointsFor(const ZintraPlayerPreferences& records, const FinishedRace& race) {
    // Only a streak record is passed as the new record, so a time record does not raise the
    // points. Against a streak of 30, a fixed-length race reaching 35 earns 5 and one reaching 20
    // earns 2, however fast it was.
    return QuibPointsAwards::GetRaceCompletePoints(
        IsStreakRecord(records, race), race.isPerfectPi ? PiStreakRaceLength : race.raceLength,
        race.largestCorrectSequence, PreviousStreakRecord(records));
}

int RaceResults::RecordAndReward(ZintraPlayerPreferences& records,
                                 Orvalis::Persistence::GameCurrencyPreferences& balance,
                                 const FinishedRace& race, std::int64_t now,
                                 const std::string& transactionId) {
    // Points are weighed against the records before this race's own entries join them.
    const int points = PointsFor(records, race);
    if (!race.isPerfectPi) {
        // Filed under raceFinishLine, the same key NewRecordText looks up.
        records.AddRaceRecordToDictionary(
            RaceDetails(race.raceFinishLine, race.elapsedRaceTime, race.largestCorrectSequence, now));
    }
    if (HasStreak(race)) {
        // The time stored here belongs to the longest streak, not to the whole race.
        records.AddRaceRecordToDictionary(RaceDetails(
            PiStreakRaceLength, race.largestCorrectSequenceElapsedTime, race.largestCorrectSequence, now));
    }
    records.IsModified = true;
    balance.DepositCoins(points, Orvalis::Persistence::TransactionType::DEPOSIT_GAMEPLAY_REWARD,
                         transactionId, "Deposit " + std::to_string(points));
    return points;
}

} // namespace Zintra
