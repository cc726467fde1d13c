/*
 * Keeps the player's races as ranked lists, one per race length, and answers record questions from
 * the front of each list. That works because AddRaceRecordToDictionary is the one place that
 * inserts, and it keeps the best entry first. Before a save the lists are flattened into
 * raceRecords, and after a load they are rebuilt from it through the same insertion.
 * ReadSavedFields leaves a note about the cloud settings that OnLoadDataFromJSON acts on.
 */
#include "game/ZintraPlayerPreferences.h"

#include "engine/Log.h"
#include "library/util/IncrementSaturating.h"

#include <algorithm>
#include <string>

namespace Zintra {

using Orvalis::Serialization::Json;
using Orvalis::Serialization::JsonSerializer;

ZintraPlayerPreferences::ZintraPlayerPreferences(int numRecords)
    : numRecords(numRecords > 0 ? numRecords : DEFAULT_NUM_RECORDS) {}

// With a limit of 3 and times 10, 12 and 15, a new 12 goes in front of the 15 and the 15 is then
// cut off. A new 20 finds nothing worse and no room, so the list stays as it is.
void ZintraPlayerPreferences::AddRaceRecordToDictionary(const RaceDetails& details) {
    auto entry = std::find_if(raceRecordDictionary.begin(), raceRecordDictionary.end(),
                              [&](const auto& pair) { return pair.first == details.raceLength; });
    if (entry == raceRecordDictionary.end()) {
        raceRecordDictionary.emplace_back(details.raceLength, std::vector<RaceDetails>{});
        // Adding a pair can move the whole vector and invalidate the old iterator, so it is taken
        // afresh.
        entry = std::prev(raceRecordDictionary.end());
    }
    std::vector<RaceDetails>& list = entry->second;

    bool streaks = details.raceLength == piStreakRaceLengthKey;
    auto worse = std::find_if(list.begin(), list.end(), [&](const RaceDetails& existing) {
        return streaks ? existing.longestPiStreak < details.longestPiStreak
                       : existing.raceTime > details.raceTime;
    });
    if (worse != list.end()) {
        list.insert(worse, details);
        IsModified = true;
    } else if (list.size() < static_cast<size_t>(numRecords)) {
        list.push_back(details);
        IsModified = true;
    }
    // An insertion into a full list leaves one entry too many, and the worst one is at the end.
    if (list.size() > static_cast<size_t>(numRecords)) {
        list.resize(static_cast<size_t>(numRecords));
    }
}

// The pointer leads into the dictionary itself, so don't hold it across a call that adds or clears
// records.
const std::vector<RaceDetails>* ZintraPlayerPreferences::GetRaceDetails(int raceLength) const {
    auto entry = std::find_if(raceRecordDictionary.begin(), raceRecordDictionary.end(),
                              [&](const auto& pair) { return pair.first == raceLength; });
    return entry == raceRecordDictionary.end() ? nullptr : &entry->second;
}

std::optional<RaceDetails> ZintraPlayerPreferences::GetRecordRaceDetails(int raceLength) const {
    const auto* list = GetRaceDetails(raceLength);
    if (!list || list->empty()) {
        return std::nullopt;
    }
    return list->front();
}

float ZintraPlayerPreferences::GetRecordRaceTime(int raceLength) const {
    auto record = GetRecordRaceDetails(raceLength);
    return record ? record->raceTime : -1.0f;
}

// An equal time is no record. Ask before adding the race, or its time is compared with itself and
// the answer is false.
bool ZintraPlayerPreferences::IsRecordTime(int raceLength, float time) const {
    auto record = GetRecordRaceDetails(raceLength);
    return !record || time < record->raceTime;
}

int ZintraPlayerPreferences::GetRecordPiStreak() const {
    auto record = GetRecordRaceDetails(piStreakRaceLengthKey);
    return record ? record->longestPiStreak : 0;
}

// With no record stored even a streak of 0 counts as one, although GetRecordPiStreak also reports
// 0 then.
bool ZintraPlayerPreferences::IsRecordPiStreak(int pistreak) const {
    auto record = GetRecordRaceDetails(piStreakRaceLengthKey);
    return !record || record->longestPiStreak < pistreak;
}

void ZintraPlayerPreferences::IncreaseTrainingSessionCount() {
    NumTrainingSessions = Orvalis::Util::IncrementSaturating(NumTrainingSessions);
    InvalidateCache();
    IsModified = true;
}

// Goes beyond the races: the first-launch flag and the training count start over too, while the
// name, friends and cloud settings stay.
void ZintraPlayerPreferences::ClearAllRaceRecords() {
    raceRecordDictionary.clear();
    IsNotFirstGameLaunch = false;
    NumTrainingSessions = 0;
    InvalidateCache();
    IsModified = true;
}

// Each entry carries its own raceLength, which is all the load needs to sort the flat list back
// into groups.
void ZintraPlayerPreferences::OnPreSaveDataPreparation() {
    raceRecords.clear();
    for (const auto& [length, list] : raceRecordDictionary) {
        raceRecords.insert(raceRecords.end(), list.begin(), list.end());
    }
}

std::vector<std::string> ZintraPlayerPreferences::ReadSavedFields(const Json& json) {
    std::vector<std::string> passedOver = PreferencesRecord::ReadSavedFields(json);
    auto stored = json.find("cloudSettings");
    // Only a stored object with a key missing sets the flag; when there is no such object at all
    // it stays false.
    cloudSettingsIncomplete =
        stored != json.end() && !JsonSerializer::HasEveryField<Cloud::ZintraCloudSettings>(*stored);
    return passedOver;
}

void ZintraPlayerPreferences::OnLoadDataFromJSON() {
    // Adding sorts the saved list and cuts it to numRecords per length.
    raceRecordDictionary.clear();
    for (const RaceDetails& details : raceRecords) {
        // No race takes negative time or streak; a hand-edited one would be a record never beaten.
        if (details.raceTime < 0 || details.longestPiStreak < 0) {
            Engine::Log::Warning("ZintraPlayerPreferences: dropped a saved race record of length " +
                                 std::to_string(details.raceLength) + " with a negative time or streak.");
            continue;
        }
        // Equal records go in behind one another, so their saved ranking survives the reload.
        AddRaceRecordToDictionary(details);
    }
    // The settings are replaced as a whole, so stored values are not mixed with defaults.
    if (cloudSettingsIncomplete) {
        cloudSettings.AssignDefaults();
        cloudSettingsIncomplete = false;
    }
}

} // namespace Zintra
