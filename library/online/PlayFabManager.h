/*
 * Declares the component that game code uses to reach the online backend, together with the state
 * that its requests, callbacks and events share. Initialize has to come first: the client, the
 * friend service and the leaderboard service sit in owning pointers that are empty until then.
 * After that a login opens the way for the other requests, whose answers arrive in the private
 * On... handlers and are announced through the public events. Statistics, boards, friends and
 * profiles of other players are not handled here but forwarded to the two services.
 */
#pragma once

#include "engine/app/PendingWork.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "library/online/BackendOptions.h"
#include "library/online/FriendService.h"
#include "library/online/LeaderboardService.h"
#include "library/online/LoginModels.h"
#include "library/online/LoginRetrySchedule.h"
#include "library/online/PlayFabCachePreferences.h"
#include "library/online/PlayFabClient.h"
#include "library/online/PlayFabError.h"
#include "library/online/PlayFabManagerSettings.h"
#include "library/online/StatisticsAggregationMethod.h"
#include "library/online/TitleVersionEntity.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvalis::Persistence {
// A forward declaration is enough, since this header only names the class in references and in one
// pointer.
class PreferencesManager;
}

namespace Orvalis::Cloud::PlayfabIntegration {

// The game's one client of the backend: logs in by device (retrying while the backend is
// unavailable), fetches the version record and custom title data, keeps the player's own display
// name, and keeps the cache record. Nothing but the login is sent before a login succeeded.
// It raises events for what changed; every callback runs on the main thread between frames.
class PlayFabManager : public Engine::Component, public Engine::PendingWork {
public:
    // Empty payload, so that events without data can use the same Event template as those that
    // carry some.
    struct NoEventArgs {};
    // Only the manager raises its events.
    template <class Args> using ManagerEvent = Engine::Event<Args, PlayFabManager, PlayFabManager>;

    // Taken from LoginRetrySchedule rather than written as a number, so the manager and the
    // schedule cannot drift apart.
    static constexpr float MAX_LOGIN_RETRY_DELAY_SECONDS = LoginRetrySchedule::MAX_LOGIN_RETRY_DELAY_SECONDS;
    // 168 hours are seven days. This is only the starting value of cacheAgeLimitHoursStartup,
    // which SetCacheAgeLimitAtStartUp can replace for one manager.
    static constexpr float CACHE_AGE_LIMIT_HOURS_STARTUP = 168.0f;
    // Also seven days, but a constant of its own, so changing the cache age limit leaves it as it
    // is.
    static constexpr float PROFILE_UPDATE_FREQUENCY_HOURS = 168.0f;
    static constexpr int LEADERBOARD_RESULTS_COUNT_DEFAULT = 15;
    static constexpr int AROUND_PLAYER_LEADERBOARD_RESULTS_COUNT_DEFAULT = 3;
    static constexpr const char* PREFERENCES_KEY = "PlayFabPreferences";
    static constexpr const char* TITLE_VERSION_KEY = "VI";
    static constexpr const char* LOGIN_RETRY_ROUTINE = "LoginWithDeviceIdRetry";
    static constexpr const char* FRAME_ROUTINE = "PlayFabManagerFrame";
    static constexpr float FRAME_ROUTINE_SECONDS = 2.0f;

    // The backend every manager initialized afterwards uses; without it calls fail as if offline.
    static void UseBackend(BackendOptions options);

    PlayFabManager();
    ~PlayFabManager() override;

    void Initialize(Persistence::PreferencesManager& prefsManager);
    void Initialize(Persistence::PreferencesManager& prefsManager,
                    std::optional<PlayFabManagerSettings> playFabManagerSettings);

    void LoginWithDeviceId(bool createAccount, bool refreshTitleVersionIdOnLogin);
    void LoginWithDeviceIdRetry();
    void LoadVersionInfoTitleDataFromPlayFab();
    void LoadTitleDataFromPlayFab(const std::vector<std::string>& keys);
    // The optional lets a caller tell "no value" from an empty text. The text is returned by
    // value, so it stays valid when CustomTitleData changes later.
    [[nodiscard]] std::optional<std::string> GetCustomTitleDataFromDictionary(const std::string& key) const;
    void RefreshCache(float ageLimitHours);
    // Only stores the limit and refreshes nothing by itself, so it has to be called before the
    // limit is read to have an effect.
    void SetCacheAgeLimitAtStartUp(float ageLimitHours) { cacheAgeLimitHoursStartup = ageLimitHours; }
    void RequestCurrentUserProfileFromPlayFab();
    // The name is taken by value, so trimming it cannot touch the caller's string.
    void UpdateUserProfileTitleDisplayName(std::string username, bool trimWhitespace);

    [[nodiscard]] bool IsLoggedIn() const { return isLoggedIn; }
    // The manager keeps ownership, so callers must not delete the record. The pointer is null
    // while no record exists.
    PlayFabCachePreferences* GetPlayFabPreferences() { return cachePrefs.get(); }
    // A separate const overload is needed because unique_ptr does not pass constness on: get() on
    // a const manager would still give a writable record.
    const PlayFabCachePreferences* GetPlayFabPreferences() const { return cachePrefs.get(); }
    std::string GetDeviceId() const;
    [[nodiscard]] bool IsMobilePlatform() const { return IsAndroid() || IsIOS(); }
    [[nodiscard]] bool IsAndroid() const;
    [[nodiscard]] bool IsIOS() const;
    [[nodiscard]] bool IsPlayerIdCurrentPlayers(const std::string& playFabId) const;
    // Refers to the stored optional itself, so a later login shows through a reference that was
    // kept. It is empty while no result is stored.
    const std::optional<LoginResult>& GetLoginResult() const { return loginResult; }
    [[nodiscard]] int LoginRetries() const { return retrySchedule.LoginRetries(); }
    [[nodiscard]] float SecondsSinceLoginLastRetry() const {
        return retrySchedule.SecondsSinceLoginLastRetry();
    }
    [[nodiscard]] bool AppClosing() const { return appClosing; }
    // The client of this run; null before Initialize.
    PlayFabClient* Client() { return client.get(); }
    // Statistics and boards (posting, the four views, re-requests); null before Initialize.
    LeaderboardService* Leaderboards() { return leaderboards.get(); }
    // This and the other forwarding calls below use their service without a null check, so
    // Initialize must have run before any of them.
    void UpdatePlayerStatistics(const std::vector<PlayFabStat>& statList, bool forceUpdate) {
        leaderboards->UpdatePlayerStatistics(statList, forceUpdate);
    }
    bool RefreshLeaderboards() { return leaderboards->RefreshLeaderboards(); }
    [[nodiscard]] bool LeaderboardRequestsAllFailed() const { return leaderboards->LastRequestsAllFailed(); }
    void OnDemandLeaderboardRefresh() { leaderboards->OnDemandLeaderboardRefresh(); }
    void UpdateAllLeaderboardsDelayedRequest() { leaderboards->UpdateAllLeaderboardsDelayedRequest(); }

    // Friends and profiles; null before Initialize.
    FriendService* Friends() { return friends.get(); }
    const FriendService* Friends() const { return friends.get(); }
    void AddFriend(const std::string& friendId) { friends->AddFriend(friendId); }
    void RemoveFriend(const std::string& friendId) { friends->RemoveFriend(friendId); }
    void RequestDelayedFriendListUpdate() { friends->RequestDelayedFriendListUpdate(); }
    void RefreshFriendsListIfRequired(bool forceRefresh, bool resetRefreshParameters) {
        friends->RefreshFriendsListIfRequired(forceRefresh, resetRefreshParameters);
    }
    void OnDemandFriendListRefresh() { friends->OnDemandFriendListRefresh(); }
    void RequestPlayerProfileDetailsFromServer(const std::string& playFabId) {
        friends->RequestPlayerProfileDetailsFromServer(playFabId);
    }
    [[nodiscard]] const PlayFabFriend* GetCachedPlayerProfile(const std::string& playFabId) const {
        return friends->GetCachedPlayerProfile(playFabId);
    }

    // Both counts start at 0, not at the defaults of 15 and 3 above; those numbers apply only
    // where code uses the constants.
    int LeaderboardResultsCount = 0;
    int AroundPlayerLeaderboardResultsCount = 0;
    float LeaderboardRefreshHours = 12.0f;
    std::optional<TitleVersionEntity> TitleVersion;
    std::map<std::string, std::string> CustomTitleData;
    // Which statistics exist and how each is kept; filled by the game at start.
    StatAggregationDictionary LeaderboardAggregationDictionary;

    ManagerEvent<NoEventArgs> LoginSuccessEvent;
    ManagerEvent<PlayFabError> LoginFailureEvent;
    ManagerEvent<TitleVersionEntity> TitleVersionEntityLoadedEvent;
    ManagerEvent<TitleVersionEntity> AppUpdateAvailable;
    ManagerEvent<std::vector<std::string>> CustomTitleDataUpdatedEvent;
    ManagerEvent<NoEventArgs> PlayerProfileUpdatedEvent;
    ManagerEvent<NoEventArgs> PlayerProfileDisplayNameUpdateFailed;
    ManagerEvent<NoEventArgs> RequestingStatsUpdateEvent;
    ManagerEvent<NoEventArgs> LeaderboardUpdatedEvent;
    ManagerEvent<std::string> OnAddFriendSuccessEvent;
    ManagerEvent<FriendAddFailure> OnAddFriendFailEvent;
    ManagerEvent<std::string> OnRemoveFriendSuccessEvent;
    ManagerEvent<NoEventArgs> OnFriendListUpdatedEvent;
    ManagerEvent<std::string> OnFriendProfileUpdatedEvent;
    ManagerEvent<std::string> OnPlayerDownloadedProfileUpdateEvent;

    [[nodiscard]] bool HasPendingWork(double withinSeconds) const override;

protected:
    // The engine's lifecycle hooks are protected here, so code that holds a manager cannot call
    // them through it by mistake.
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // The handlers from here on receive typed results or errors, so no JSON has to be read in the
    // manager.
    void OnLoginSuccess(const LoginResult& result);
    void OnLoginFailure(const PlayFabError& error);
    // Takes the same result type as OnCustomTitleData; two handlers keep the version record apart
    // from the custom keys.
    void OnVersionTitleData(const GetTitleDataResult& result);
    void OnCustomTitleData(const GetTitleDataResult& result);
    void OnOwnProfile(const GetPlayerProfileResult& result);
    void OnDisplayNameUpdated(const UpdateUserTitleDisplayNameResult& result);
    // Takes a delay counted from now, while loginRetryDueAt holds a point in time: a delay of 30
    // seconds asked for at real time 100 is due at 130.
    void ScheduleLoginRetry(float delaySeconds);
    void SaveCache();
    Engine::Routine FrameRoutine();
    void StopWatchingPendingWork();
    void RequestStatsUpdateOnce();

    bool isInitialized = false;
    bool isLoggedIn = false;
    std::optional<LoginResult> loginResult;
    // LoginWithDeviceIdRetry takes no arguments, so the account choice of the login has to be kept
    // here for a retry to repeat it.
    bool loginRequestCreateAccountValue = false;
    bool autoRefreshTitleVersionIdOnLogin = true;
    LoginRetrySchedule retrySchedule;
    // Real time at which the scheduled login retry runs; none while none is scheduled.
    std::optional<double> loginRetryDueAt;
    float cacheAgeLimitHoursStartup = CACHE_AGE_LIMIT_HOURS_STARTUP;
    bool alreadyRequestedStatUpdateFromClient = false;
    bool appClosing = false;
    bool backendSwitchedOff = false;
    // As default-constructed, all four steps after a login are switched on.
    PlayFabManagerSettings playFabManagerSettings;
    std::unique_ptr<PlayFabCachePreferences> cachePrefs;
    // Not owned: the preferences manager has to live for as long as this pointer is used.
    Persistence::PreferencesManager* preferencesManager = nullptr;
    // Declared before friends and leaderboards on purpose of lifetime: members are destroyed in
    // reverse order, so by default the client outlives both services. Keep this order when adding
    // members.
    std::unique_ptr<PlayFabClient> client;
    std::unique_ptr<FriendService> friends;
    std::unique_ptr<LeaderboardService> leaderboards;
    // Not owned, and null while no dispatcher is being watched.
    Engine::MainThreadDispatcher* watchedDispatcher = nullptr;
};

} // namespace Orvalis::Cloud::PlayfabIntegration
