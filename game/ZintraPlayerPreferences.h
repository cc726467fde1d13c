#pragma once

#include "game/online/ZintraCloudSettings.h"
#include "game/race/RaceDetails.h"

#include "library/persistence/PreferencesRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Zintra {

// The player's own saved record: the best races of every length, the Quib's
// name, start-up and notice bookkeeping, rewarded friends and the settings from
// the backend. The records are looked up by race length, best first (streaks
// greatest first under -1, times smallest first elsewhere), at most numRecords
// per length; raceRecords is only their flat form in the file.
//
// Other code sets the plain fields directly, then sets IsModified and saves.
// Nothing here saves by itself.
class ZintraPlayerPreferences : public Orvalis::Persistence::PreferencesRecord<ZintraPlayerPreferences> {
public:
    static constexpr const char* FILENAME = "ZintraPrefs.txt";
    static constexpr const char* PLAYFAB_TITLE_DATA_CLOUD_SETTINGS = "CS";
    static constexpr int piStreakRaceLengthKey = -1;
    static constexpr int DEFAULT_NUM_RECORDS = 10;

    // Keeps numRecords records per length when it is positive, else 10.
    explicit ZintraPlayerPreferences(int numRecords = 0);

    std::vector<RaceDetails> raceRecords;
    int NumTrainingSessions = 0;
    std::string ZintraName = "Quib";
    bool IsNotFirstGameLaunch = false;
    std::int64_t launchCount = 0;
    std::int64_t launchedCountSinceRatingRequest = 0;
    std::int64_t lastUpdateNotificationDate = 0;
    std::string lastVersionNotification;
    std::string lastVersionExecuted;
    std::int64_t lastPlayFabUpdateDate = 0;
    int friendsAddedRewarded = 0;
    std::vector<std::string> AddedFriendList;
    bool userProvidedRating = false;
    Cloud::ZintraCloudSettings cloudSettings;

    // Inserted after every record that is as good; dropped when the list is full
    // and it is worse than all of them. Marks the record modified when kept.
    void AddRaceRecordToDictionary(const RaceDetails& details);
    // The best-first list, or null when that length has no records.
    const std::vector<RaceDetails>* GetRaceDetails(int raceLength) const;
    std::optional<RaceDetails> GetRecordRaceDetails(int raceLength) const;
    // -1 when there is no record.
    float GetRecordRaceTime(int raceLength) const;
    bool IsRecordTime(int raceLength, float time) const;
    // 0 when there is no record.
    int GetRecordPiStreak() const;
    bool IsRecordPiStreak(int pistreak) const;

    void IncreaseTrainingSessionCount();
    void ClearAllRaceRecords();

    std::string GetFileName() const override { return FILENAME; }
    void OnPreSaveDataPreparation() override;
    void OnLoadDataFromJSON() override;

    static constexpr auto SavedFields() {
        using Self = ZintraPlayerPreferences;
        using Orvalis::Serialization::Field;
        return std::tuple{Field("raceRecords", &Self::raceRecords),
                          Field("NumTrainingSessions", &Self::NumTrainingSessions),
                          Field("ZintraName", &Self::ZintraName),
                          Field("IsNotFirstGameLaunch", &Self::IsNotFirstGameLaunch),
                          Field("launchCount", &Self::launchCount),
                          Field("launchedCountSinceRatingRequest", &Self::launchedCountSinceRatingRequest),
                          Field("lastUpdateNotificationDate", &Self::lastUpdateNotificationDate),
                          Field("lastVersionNotification", &Self::lastVersionNotification),
                          Field("lastVersionExecuted", &Self::lastVersionExecuted),
                          Field("lastPlayFabUpdateDate", &Self::lastPlayFabUpdateDate),
                          Field("friendsAddedRewarded", &Self::friendsAddedRewarded),
                          Field("AddedFriendList", &Self::AddedFriendList),
                          Field("userProvidedRating", &Self::userProvidedRating),
                          Field("cloudSettings", &Self::cloudSettings)};
    }

protected:
    std::vector<std::string> ReadSavedFields(const Orvalis::Serialization::Json& json) override;

private:
    int numRecords;
    // Keys in the order they were first added.
    std::vector<std::pair<int, std::vector<RaceDetails>>> raceRecordDictionary;
    // Stored cloud settings that lack one of their keys get their defaults after the load.
    bool cloudSettingsIncomplete = false;
};

} // namespace Zintra
