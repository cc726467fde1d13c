/*
 * Runs the game's online session: it logs in with the device id, retries while the backend is
 * unreachable, and after a login refreshes title data, statistics, the player's profile and
 * friends. Initialize must come first, as it creates the cache, the client and the two services
 * that share them. The services reach back through Host callbacks, which this class turns into
 * events, saves and login state. A frame routine drives their timed work, and HasPendingWork tells
 * the dispatcher whether anything is still due. Answers that change the cache are saved before
 * their events are raised.
 */
#include "library/online/PlayFabManager.h"

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/app/MainThreadDispatcher.h"
#include "engine/routines/NextFrame.h"
#include "engine/routines/WaitRealSeconds.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "library/online/OffTransport.h"
#include "library/persistence/PreferencesManager.h"
#include "library/util/DateTimeTools.h"

#include <algorithm>
#include <cctype>

namespace Orvalis::Cloud::PlayfabIntegration {

namespace {

// A function-local static exists from its first use, so UseBackend may be called before any
// manager has been built.
BackendOptions& ChosenBackend() {
    static BackendOptions options;
    return options;
}

std::string Upper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Trimmed(const std::string& text) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(text.begin(), text.end(), blank);
    // base() turns the reverse position into one past the last non-blank character. For text of
    // blanks alone, first is the end and last the beginning, so the test below yields an empty
    // string.
    auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

} // namespace

// Read by Initialize: a choice made later has no effect on a client that already exists.
void PlayFabManager::UseBackend(BackendOptions options) {
    ChosenBackend() = std::move(options);
}

PlayFabManager::PlayFabManager() = default;

PlayFabManager::~PlayFabManager() {
    StopWatchingPendingWork();
}

void PlayFabManager::Initialize(Persistence::PreferencesManager& prefsManager) {
    Initialize(prefsManager, {});
}

// The order matters: the cache and the client must exist before the services, which are handed
// references to both.
void PlayFabManager::Initialize(Persistence::PreferencesManager& prefsManager,
                                std::optional<PlayFabManagerSettings> settings) {
    isInitialized = true;
    preferencesManager = &prefsManager;
    cachePrefs = std::make_unique<PlayFabCachePreferences>();
    prefsManager.RegisterGamePreference(PREFERENCES_KEY, *cachePrefs);
    playFabManagerSettings = settings.value_or(PlayFabManagerSettings{});
    LeaderboardResultsCount = LEADERBOARD_RESULTS_COUNT_DEFAULT;
    AroundPlayerLeaderboardResultsCount = AROUND_PLAYER_LEADERBOARD_RESULTS_COUNT_DEFAULT;

    const BackendOptions& backend = ChosenBackend();
    std::unique_ptr<BackendTransport> transport =
        backend.makeTransport ? backend.makeTransport(App()) : std::make_unique<OffTransport>();
    // Has to be asked before the transport is moved into the client, which leaves this pointer
    // null.
    backendSwitchedOff = dynamic_cast<OffTransport*>(transport.get()) != nullptr;
    client = std::make_unique<PlayFabClient>(std::move(transport), GetScene().Dispatcher(), backend.titleId,
                                             App().Version());
    // The Host callbacks are matched by position, so their order here must follow the order Host
    // declares. They read members when they run, which is why one of them may name leaderboards
    // although it is created further down.
    friends = std::make_unique<FriendService>(
        *client, *cachePrefs,
        FriendService::Host{
            [this] { return isLoggedIn; }, [this] { return GetScene().Time().RealtimeAsDouble(); },
            [this] { preferencesManager->SavePreferences(); },
            [this] { return static_cast<double>(LeaderboardRefreshHours); },
            [this](const std::string& id) { OnAddFriendSuccessEvent.Invoke(this, id); },
            [this](FriendAddFailure failure) { OnAddFriendFailEvent.Invoke(this, failure); },
            [this](const std::string& id) { OnRemoveFriendSuccessEvent.Invoke(this, id); },
            [this] { OnFriendListUpdatedEvent.Invoke(this, {}); },
            [this] { LeaderboardUpdatedEvent.Invoke(this, {}); },
            [this] { leaderboards->UpdateAllLeaderboardsDelayedRequest(); },
            [this](const std::string& id) { OnFriendProfileUpdatedEvent.Invoke(this, id); },
            [this](const std::string& id) { OnPlayerDownloadedProfileUpdateEvent.Invoke(this, id); }});
    leaderboards = std::make_unique<LeaderboardService>(
        *client, *cachePrefs, LeaderboardAggregationDictionary,
        LeaderboardService::Host{
            [this] { return isLoggedIn; },
            [this] { return loginResult ? loginResult->PlayFabId : std::string(); },
            [this] { return GetScene().Time().RealtimeAsDouble(); }, [this] { SaveCache(); },
            [this] { LeaderboardUpdatedEvent.Invoke(this, {}); }, [this] { return LeaderboardResultsCount; },
            [this] { return AroundPlayerLeaderboardResultsCount; }});
    // A second Initialize replaces the services but must not register this manager with the
    // dispatcher again.
    if (!watchedDispatcher) {
        watchedDispatcher = &GetScene().Dispatcher();
        watchedDispatcher->AddPendingWork(*this);
    }
}

void PlayFabManager::Start() {
    appClosing = false;
    StartRoutine(FRAME_ROUTINE, FrameRoutine());
}

Engine::Routine PlayFabManager::FrameRoutine() {
    // The services are checked on every pass because the routine may start before Initialize has
    // created them.
    while (!appClosing) {
        if (leaderboards) {
            leaderboards->RefreshDueLeaderboards();
        }
        if (friends) {
            friends->RetryStep();
        }
        // Waiting for a frame as well means two passes never share one, however short the wait
        // that follows.
        co_await Engine::NextFrame{};
        co_await Engine::WaitRealSeconds{FRAME_ROUTINE_SECONDS};
    }
}

// With its routine stopped, a scheduled login retry will not run, so its due time is cleared or
// HasPendingWork would go on reporting it. The closing flag ends the frame loop and keeps a late
// login failure from scheduling a new retry.
void PlayFabManager::OnApplicationQuit() {
    StopAllRoutines();
    loginRetryDueAt.reset();
    appClosing = true;
}

void PlayFabManager::OnDestroy() {
    StopWatchingPendingWork();
    // Open calls are dropped here, not when the scene is half gone.
    client.reset();
}

// Called from both OnDestroy and the destructor; clearing the pointer makes the second call do
// nothing.
void PlayFabManager::StopWatchingPendingWork() {
    if (watchedDispatcher) {
        watchedDispatcher->RemovePendingWork(*this);
        watchedDispatcher = nullptr;
    }
}

bool PlayFabManager::HasPendingWork(double withinSeconds) const {
    if (client && client->RequestsInFlight() > 0) {
        return true;
    }
    if (leaderboards && leaderboards->HasWorkWithin(withinSeconds)) {
        return true;
    }
    // Retries are looked at once per pass of the frame routine, so one falling due may wait up to
    // that much longer.
    if (friends && friends->HasWorkWithin(withinSeconds + FRAME_ROUTINE_SECONDS)) {
        return true;
    }
    // At time 100 with a retry due at 103, the difference is 3: pending for a caller asking about
    // 5 seconds, not for one asking about 2. An overdue retry gives a negative difference and
    // counts as pending.
    return loginRetryDueAt && *loginRetryDueAt - GetScene().Time().RealtimeAsDouble() <= withinSeconds;
}

// Before Initialize there is no client to send with, so the failure event is raised at once,
// inside this call. Otherwise the outcome arrives later through OnLoginSuccess or OnLoginFailure.
void PlayFabManager::LoginWithDeviceId(bool createAccount, bool refreshTitleVersionIdOnLogin) {
    if (!isInitialized) {
        PlayFabError error;
        error.ErrorMessage = "PlayFabManager: Initialization routine was not called prior to login attempt.";
        Engine::Log::Error(error.ErrorMessage);
        LoginFailureEvent.Invoke(this, error);
        return;
    }
    // Remembered so that a later retry repeats the caller's choice about creating an account.
    loginRequestCreateAccountValue = createAccount;
    autoRefreshTitleVersionIdOnLogin = refreshTitleVersionIdOnLogin;
    // Capturing this is sound because the manager owns the client, and destroying the client drops
    // the callbacks of open calls.
    auto onResult = [this](const LoginResult& result) { OnLoginSuccess(result); };
    auto onError = [this](const PlayFabError& error) { OnLoginFailure(error); };
    std::string deviceId = GetDeviceId();
    if (IsAndroid()) {
        LoginWithAndroidDeviceIDRequest request;
        request.AndroidDeviceId = deviceId;
        request.CreateAccount = createAccount;
        client->LoginWithAndroidDeviceID(request, onResult, onError);
    } else if (IsIOS()) {
        LoginWithIOSDeviceIDRequest request;
        request.DeviceId = deviceId;
        request.CreateAccount = createAccount;
        client->LoginWithIOSDeviceID(request, onResult, onError);
    } else {
        // Desktops always create the account: the custom id is this device's own.
        LoginWithCustomIDRequest request;
        request.CustomId = deviceId;
        request.CreateAccount = true;
        client->LoginWithCustomID(request, onResult, onError);
    }
}

void PlayFabManager::LoginWithDeviceIdRetry() {
    // A retry asks for the title version again whatever the first login asked for.
    LoginWithDeviceId(loginRequestCreateAccountValue, true);
}

// Listeners hear of a failure once it is final; while retries remain, the failure event is held
// back.
void PlayFabManager::OnLoginFailure(const PlayFabError& error) {
    const std::string warning = "PlayFabManager: Playfab Login failure. " + error.GenerateErrorReport();
    // Offline by choice: nothing to retry and nothing to warn about.
    if (backendSwitchedOff) {
        Engine::Log::Info("PlayFabManager: the backend is switched off; playing offline.");
        LoginFailureEvent.Invoke(this, error);
        return;
    }
    if (error.Error == PlayFabErrorCode::ServiceUnavailable && !appClosing) {
        // Asked only for an unavailable service while the game is running, as other errors would
        // not go away by waiting. With no delay left to give, control falls through to the final
        // warning and event.
        if (std::optional<float> delay = retrySchedule.NextDelayAfterUnavailable()) {
            // An unreachable backend is said once a run, not at every retry.
            if (retrySchedule.LoginRetries() == 1) {
                Engine::Log::Warning(warning);
            }
            ScheduleLoginRetry(*delay);
            return;
        }
    }
    Engine::Log::Warning(warning);
    LoginFailureEvent.Invoke(this, error);
}

void PlayFabManager::ScheduleLoginRetry(float delaySeconds) {
    // Recorded before the routine starts, so the wait already counts as pending work.
    loginRetryDueAt = GetScene().Time().RealtimeAsDouble() + delaySeconds;
    // The lambda is passed on uncalled: a coroutine lambda reads its captures from the lambda
    // object, which must live as long as the routine.
    StartRoutine(LOGIN_RETRY_ROUTINE, [this, delaySeconds]() -> Engine::Routine {
        co_await Engine::WaitRealSeconds{delaySeconds};
        // Cleared before logging in, since the request in flight now counts as the pending work
        // and its failure may set a new due time.
        loginRetryDueAt.reset();
        LoginWithDeviceIdRetry();
    });
}

// The login state is set before anything else because the event's listeners, the requests below
// and the services' callbacks all depend on it.
void PlayFabManager::OnLoginSuccess(const LoginResult& result) {
    loginResult = result;
    isLoggedIn = true;
    // The friend book compares entered codes with this id to refuse the player's own.
    cachePrefs->CurrentPlayerPlayFabId = result.PlayFabId;
    SaveCache();
    LoginSuccessEvent.Invoke(this, {});
    if (playFabManagerSettings.CheckForTitleData && autoRefreshTitleVersionIdOnLogin) {
        LoadVersionInfoTitleDataFromPlayFab();
    }
    if (playFabManagerSettings.RefreshCacheStatistics) {
        RefreshCache(cacheAgeLimitHoursStartup);
    }
    // Asked when no name is cached, and then only if the last update is old enough.
    if (playFabManagerSettings.UpdatePlayerProfile && !cachePrefs->DisplayName &&
        cachePrefs->GetHoursSinceLastProfileUpdate() > PROFILE_UPDATE_FREQUENCY_HOURS) {
        RequestCurrentUserProfileFromPlayFab();
    }
    friends->OnLoggedIn();
}

// A cache older than the limit is refreshed first, and the request for the game's statistics is
// handed to that download as its callback. A cache exactly at the limit still counts as fresh, and
// the request goes out at once.
void PlayFabManager::RefreshCache(float ageLimitHours) {
    if (!isLoggedIn) {
        return;
    }
    if (cachePrefs->GetHoursSinceLastCacheUpdate() > ageLimitHours) {
        leaderboards->RefreshLeaderboards();
        leaderboards->GetAllPlayerStatisticsFromPlayFab([this] { RequestStatsUpdateOnce(); });
        return;
    }
    RequestStatsUpdateOnce();
}

void PlayFabManager::RequestStatsUpdateOnce() {
    if (!alreadyRequestedStatUpdateFromClient) {
        // Set before the event, so a listener that leads back here does not raise it a second
        // time.
        alreadyRequestedStatUpdateFromClient = true;
        RequestingStatsUpdateEvent.Invoke(this, {});
    }
}

void PlayFabManager::LoadVersionInfoTitleDataFromPlayFab() {
    if (!isLoggedIn) {
        return;
    }
    GetTitleDataRequest request;
    request.Keys = std::vector<std::string>{TITLE_VERSION_KEY};
    // A failure is logged and nothing more: no event tells listeners that the version stays
    // unknown.
    client->GetTitleData(
        request, [this](const GetTitleDataResult& result) { OnVersionTitleData(result); },
        [](const PlayFabError&) {
            Engine::Log::Error("PlayFabManager:  Unable to load title data from the server.");
        });
}

void PlayFabManager::OnVersionTitleData(const GetTitleDataResult& result) {
    auto found = result.Data.find(TITLE_VERSION_KEY);
    if (found == result.Data.end()) {
        return;
    }
    // Parsed into a local first, so an unreadable record leaves the previous TitleVersion as it
    // was.
    TitleVersionEntity version;
    try {
        Serialization::JsonSerializer::FromJsonText(found->second, version);
    } catch (const std::exception& unreadable) {
        Engine::Log::Warning(std::string("PlayFabManager: the version record is unreadable: ") +
                             unreadable.what());
        return;
    }
    TitleVersion = version;
    TitleVersionEntityLoadedEvent.Invoke(this, version);
    // Comes after the loaded event, so listeners have the record before they hear of an update.
    if (version.IsEntityVersionNewer(App().Version())) {
        AppUpdateAvailable.Invoke(this, version);
    }
}

void PlayFabManager::LoadTitleDataFromPlayFab(const std::vector<std::string>& keys) {
    if (!isLoggedIn) {
        return;
    }
    GetTitleDataRequest request;
    request.Keys = keys;
    client->GetTitleData(
        request, [this](const GetTitleDataResult& result) { OnCustomTitleData(result); },
        [](const PlayFabError&) {
            Engine::Log::Error("PlayFabManager:  Unable to load title data from the server.");
        });
}

// Merges instead of replacing: with a and b stored, an answer holding b and c keeps a, overwrites
// b and adds c, and the event names b and c. A requested key that the answer lacks keeps its old
// value.
void PlayFabManager::OnCustomTitleData(const GetTitleDataResult& result) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : result.Data) {
        CustomTitleData[key] = value;
        keys.push_back(key);
    }
    CustomTitleDataUpdatedEvent.Invoke(this, keys);
}

std::optional<std::string> PlayFabManager::GetCustomTitleDataFromDictionary(const std::string& key) const {
    auto found = CustomTitleData.find(key);
    // Returns a copy, so a later download does not alter what the caller holds.
    return found == CustomTitleData.end() ? std::nullopt : std::optional(found->second);
}

void PlayFabManager::RequestCurrentUserProfileFromPlayFab() {
    if (!isLoggedIn) {
        return;
    }
    GetPlayerProfileRequest request;
    // Safe to read because OnLoginSuccess stores loginResult before it sets isLoggedIn.
    request.PlayFabId = loginResult->PlayFabId;
    request.ProfileConstraints = PlayerProfileViewConstraints{};
    request.ProfileConstraints->ShowDisplayName = true;
    client->GetPlayerProfile(
        request, [this](const GetPlayerProfileResult& result) { OnOwnProfile(result); },
        [](const PlayFabError& error) {
            Engine::Log::Error("PlayFabManager:  Request error: " + error.ErrorMessage);
        });
}

void PlayFabManager::OnOwnProfile(const GetPlayerProfileResult& result) {
    // An unchanged name, including one unset on both sides, saves nothing and raises no event.
    if (!result.PlayerProfile || result.PlayerProfile->DisplayName == cachePrefs->DisplayName) {
        return;
    }
    cachePrefs->DisplayName = result.PlayerProfile->DisplayName;
    cachePrefs->UpdateLastProfileUpdateToNow();
    SaveCache();
    PlayerProfileUpdatedEvent.Invoke(this, {});
}

void PlayFabManager::UpdateUserProfileTitleDisplayName(std::string username, bool trimWhitespace) {
    if (trimWhitespace) {
        username = Trimmed(username);
    }
    // Compared after trimming: " Ann " sends nothing when "Ann" is cached. Both early exits are
    // silent, so a caller waiting for an event gets none.
    if (!isLoggedIn || username == cachePrefs->DisplayName) {
        return;
    }
    UpdateUserTitleDisplayNameRequest request;
    request.DisplayName = username;
    client->UpdateUserTitleDisplayName(
        request, [this](const UpdateUserTitleDisplayNameResult& result) { OnDisplayNameUpdated(result); },
        [this](const PlayFabError& error) {
            Engine::Log::Warning("PlayFabManager: display name refused. " + error.GenerateErrorReport());
            PlayerProfileDisplayNameUpdateFailed.Invoke(this, {});
        });
}

// The name cached is the one the backend returns, not the one typed. If it equals the cached name,
// nothing has changed and the update is reported as failed.
void PlayFabManager::OnDisplayNameUpdated(const UpdateUserTitleDisplayNameResult& result) {
    if (result.DisplayName == cachePrefs->DisplayName) {
        PlayerProfileDisplayNameUpdateFailed.Invoke(this, {});
        return;
    }
    cachePrefs->DisplayName = result.DisplayName;
    cachePrefs->UpdateLastProfileUpdateToNow();
    SaveCache();
    PlayerProfileUpdatedEvent.Invoke(this, {});
}

void PlayFabManager::SaveCache() {
    // Marks the cache as changed on the caller's behalf. The friend service's save callback skips
    // this step because the friend book sets the mark itself.
    cachePrefs->IsModified = true;
    preferencesManager->SavePreferences();
}

std::string PlayFabManager::GetDeviceId() const {
    return App().DeviceUniqueIdentifier();
}

bool PlayFabManager::IsAndroid() const {
    return App().Platform() == Engine::RuntimePlatform::Android;
}

bool PlayFabManager::IsIOS() const {
    return App().Platform() == Engine::RuntimePlatform::IOS;
}

bool PlayFabManager::IsPlayerIdCurrentPlayers(const std::string& playFabId) const {
    // Being logged in is tested first, since loginResult may be empty before that. Ids match in
    // any case.
    return isLoggedIn && Upper(playFabId) == Upper(loginResult->PlayFabId);
}

} // namespace Orvalis::Cloud::PlayfabIntegration
