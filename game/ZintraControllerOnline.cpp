// The online block of ZintraController: forwarders to the delegates under game/online/, and the
// backend manager's start-up.
#include "game/ZintraController.h"

#include "engine/app/Application.h"
#include "game/online/AppUpdateAnnouncement.h"
#include "game/online/AppUpdateNotice.h"
#include "game/online/FriendAdding.h"
#include "game/online/FriendReward.h"
#include "game/online/PlayerProfiles.h"
#include "game/online/PlayerStatistics.h"
#include "game/online/QuibNaming.h"
#include "game/online/TitleDataCheck.h"
#include "game/screens/FriendsScreens.h"
#include "game/screens/TopScoresScreens.h"
#include "game/screens/ZintraScreens.h"
#include "library/persistence/PreferencesManager.h"
#include "library/ui/PanelButtonClickEventArgs.h"
#include "library/ui/PanelController.h"

namespace Zintra {

using Orvalis::Cloud::PlayfabIntegration::StatisticsAggregationMethod;
using Orvalis::Cloud::PlayfabIntegration::TitleVersionEntity;

namespace {
// Links the backend manager's events to the delegate objects that handle them. InitializeBackend
// finds the manager and subscribes while most delegates do not exist yet; StartBackend builds them
// and starts the login last. That order lets the event handlers call their delegate without a
// test. Entry points that do test can be reached with the delegate still empty, as happens when
// there is no manager component or, for friends, no screens. Subscriptions gather in
// backendSubscriptions and are not cleared here, so both start steps are meant to run once.
template <class Args, class Method> auto Bind(ZintraController* controller, Method method) {
    return Engine::EventHandler<Args, ZintraController::PlayFabManager>::Bind(controller, method);
}
} // namespace

void ZintraController::OnAppUpdateSelected(void*, const ClickArgs&) {
    appUpdateNotice->OnUpdateSelected();
}

void ZintraController::OnAppUpdateCloseSelected(void*, const ClickArgs&) {
    appUpdateNotice->OnCloseSelected();
}

void ZintraController::SetCloseAppOnUpdateEvent(bool value) {
    appUpdateNotice->SetCloseAppOnUpdateEvent(value);
}

void ZintraController::OnPlayFabLoginSuccess(PlayFabManager*, const PlayFabManagerNoArgs&) {
    titleDataCheck->OnPlayFabLoginSuccess();
}

void ZintraController::OnLoadPlayFabCustomTitleData(PlayFabManager*, const std::vector<std::string>& keys) {
    titleDataCheck->OnLoadPlayFabCustomTitleData(keys);
}

void ZintraController::OnAppUpdateAvailable(PlayFabManager*, const TitleVersionEntity& titleVersion) {
    appUpdateAnnouncement->OnAppUpdateAvailable(titleVersion);
}

void ZintraController::OnPlayFabUserProfileUpdated(PlayFabManager*, const PlayFabManagerNoArgs&) {
    quibNaming->OnPlayFabUserProfileUpdated();
}

void ZintraController::OnPlayFabUserDisplayNameUpdateFailed(PlayFabManager*, const PlayFabManagerNoArgs&) {
    quibNaming->OnPlayFabUserDisplayNameUpdateFailed();
}

void ZintraController::UpdatePlayFabStats() {
    // Without a manager component StartBackend returns before making this object, and the call
    // then does nothing.
    if (playerStatistics) {
        playerStatistics->UpdatePlayFabStats();
    }
}

void ZintraController::OnPlayFabStatsUpdateRequest(PlayFabManager*, const PlayFabManagerNoArgs&) {
    playerStatistics->OnPlayFabStatsUpdateRequest();
}

void ZintraController::OnLeaderboardDataUpdated(PlayFabManager*, const PlayFabManagerNoArgs&) {
    playerStatistics->OnLeaderboardDataUpdated();
}

void ZintraController::OnRefreshLeaderboards() {
    if (playerStatistics) {
        playerStatistics->OnRefreshLeaderboards();
    }
}

void ZintraController::UpdateLocalRecordsWithPlayFabRecord() {
    // Must not be called before StartBackend has created playerStatistics; StartBackend itself
    // calls it right after doing so.
    playerStatistics->UpdateLocalRecordsWithPlayFabRecord();
}

void ZintraController::OnQuibCharacterNameChange() {
    if (quibNaming) {
        quibNaming->OnQuibCharacterNameChange();
    }
}

void ZintraController::OnAddFriendSelectedEvent() {
    // Empty until StartFriends has run with both the screens and the UI manager present; until
    // then the selection is ignored.
    if (friendAdding) {
        friendAdding->OnAddFriendSelectedEvent();
    }
}

void ZintraController::OnAddFriend(void*, const ClickArgs&) {
    if (friendAdding) {
        friendAdding->OnAddFriend();
    }
}

void ZintraController::OnAddFriendSuccess(PlayFabManager*, const std::string& friendId) {
    friendAdding->OnAddFriendSuccess(friendId);
}

void ZintraController::OnAddFriendFail(PlayFabManager*, const FriendAddFailure& failure) {
    friendAdding->OnAddFriendFail(failure);
}

void ZintraController::OnRemoveFriendSuccess(PlayFabManager*, const std::string&) {
    // The id is not looked at: the list is refreshed as a whole, so it does not matter which
    // friend left.
    screens->Friends().RefreshFriendList();
}

void ZintraController::OnFriendListUpdated(PlayFabManager*, const PlayFabManagerNoArgs&) {
    screens->Friends().RefreshFriendList();
}

void ZintraController::OnPlayerSelectedFromListEvent(const std::string& playerId) {
    // Stays empty when the friends screens offer no profile panel, and selecting a player then has
    // no effect here.
    if (playerProfiles) {
        playerProfiles->OnPlayerSelectedFromListEvent(playerId);
    }
}

void ZintraController::OnPlayerProfileUpdated(PlayFabManager*, const std::string& playFabId) {
    playerProfiles->OnPlayerProfileUpdated(playFabId);
}

void ZintraController::OnAddFriendSelectedInProfilePanel(const std::string& playFabId) {
    // Goes straight to the manager, without the friendAdding step that OnAddFriend takes, and so
    // relies on playFabManager being set.
    playFabManager->AddFriend(playFabId);
}

void ZintraController::OnRemoveFriendSelectedInProfilePanel(const std::string& playFabId) {
    playFabManager->RemoveFriend(playFabId);
}

// On creation, before the records are loaded: the cache record joins them.
void ZintraController::InitializeBackend() {
    playFabManager = GetComponent<PlayFabManager>();
    if (playFabManager == nullptr) {
        return;
    }
    playFabManager->Initialize(*preferencesManager);
    // Emptied first so that the table holds just the races listed in RaceLengths, whatever was in
    // it before.
    playFabManager->LeaderboardAggregationDictionary.clear();
    // RaceLengths and PlayFabStatsNames are parallel: entry i of one goes with entry i of the
    // other. A new length needs a name at the same index, or the lookup runs past the names.
    for (size_t i = 0; i < RaceLengths.size(); ++i) {
        // A streak is better the longer it is, so the largest value counts; the other races use
        // the smallest, as fits a finishing time.
        playFabManager->LeaderboardAggregationDictionary[PlayFabStatsNames[i]] =
            RaceLengths[i] == PiStreakRaceLength ? StatisticsAggregationMethod::Max
                                                 : StatisticsAggregationMethod::Min;
    }
    using NoArgs = PlayFabManagerNoArgs;
    backendSubscriptions.push_back(playFabManager->LoginSuccessEvent.Subscribe(
        Bind<NoArgs>(this, &ZintraController::OnPlayFabLoginSuccess)));
    backendSubscriptions.push_back(playFabManager->CustomTitleDataUpdatedEvent.Subscribe(
        Bind<std::vector<std::string>>(this, &ZintraController::OnLoadPlayFabCustomTitleData)));
    backendSubscriptions.push_back(playFabManager->AppUpdateAvailable.Subscribe(
        Bind<TitleVersionEntity>(this, &ZintraController::OnAppUpdateAvailable)));
    backendSubscriptions.push_back(playFabManager->PlayerProfileUpdatedEvent.Subscribe(
        Bind<NoArgs>(this, &ZintraController::OnPlayFabUserProfileUpdated)));
    backendSubscriptions.push_back(playFabManager->PlayerProfileDisplayNameUpdateFailed.Subscribe(
        Bind<NoArgs>(this, &ZintraController::OnPlayFabUserDisplayNameUpdateFailed)));
    backendSubscriptions.push_back(playFabManager->RequestingStatsUpdateEvent.Subscribe(
        Bind<NoArgs>(this, &ZintraController::OnPlayFabStatsUpdateRequest)));
    backendSubscriptions.push_back(playFabManager->LeaderboardUpdatedEvent.Subscribe(
        Bind<NoArgs>(this, &ZintraController::OnLeaderboardDataUpdated)));
}

// Friends need the screens' panels; without them the backend's friend events find no listener.
void ZintraController::StartFriends() {
    if (screens == nullptr || uiManager == nullptr) {
        return;
    }
    FriendsScreens& friends = screens->Friends();
    friendReward = std::make_unique<Cloud::FriendReward>(
        playerPrefs, preferencesManager->gameCurrencyPreferences, MaxFriendsForReward, AddFriendPointsReward);
    // The callbacks capture the controller and look up the screens at each call, so the controller
    // must outlive friendAdding. friendReward has to be made first, because this object is built
    // from it.
    friendAdding = std::make_unique<Cloud::FriendAdding>(
        *playFabManager, *uiManager, *preferencesManager, *friendReward, friends.AddFriendPanel(),
        screens->quibPointsRewardNotificationRegisteredPanel,
        [this] { screens->UpdateQuibPointsDisplayed(); }, [this] { screens->Friends().RefreshFriendList(); });
    // With no profile panel playerProfiles stays empty and the profile events further down are not
    // subscribed, which is why their handler can do without a test.
    if (PlayerProfilePanel* profile = friends.ProfilePanel()) {
        playerProfiles = std::make_unique<Cloud::PlayerProfiles>(*playFabManager, playerPrefs, *profile);
    }
    // The friend code is on the friends list from each login on, for the player to copy.
    backendSubscriptions.push_back(playFabManager->LoginSuccessEvent.Subscribe(
        [this](PlayFabManager*, const PlayFabManagerNoArgs&) { screens->Friends().RefreshFriendList(); }));
    backendSubscriptions.push_back(playFabManager->OnAddFriendSuccessEvent.Subscribe(
        Bind<std::string>(this, &ZintraController::OnAddFriendSuccess)));
    backendSubscriptions.push_back(playFabManager->OnAddFriendFailEvent.Subscribe(
        Bind<FriendAddFailure>(this, &ZintraController::OnAddFriendFail)));
    backendSubscriptions.push_back(playFabManager->OnRemoveFriendSuccessEvent.Subscribe(
        Bind<std::string>(this, &ZintraController::OnRemoveFriendSuccess)));
    backendSubscriptions.push_back(playFabManager->OnFriendListUpdatedEvent.Subscribe(
        Bind<PlayFabManagerNoArgs>(this, &ZintraController::OnFriendListUpdated)));
    if (playerProfiles) {
        // One handler serves both events. The loop takes their addresses in a single list, so the
        // two must keep the same type or this stops compiling.
        for (auto* event : {&playFabManager->OnFriendProfileUpdatedEvent,
                            &playFabManager->OnPlayerDownloadedProfileUpdateEvent}) {
            backendSubscriptions.push_back(
                event->Subscribe(Bind<std::string>(this, &ZintraController::OnPlayerProfileUpdated)));
        }
    }
}

// The last step before the first frame: the screens exist, the login starts.
void ZintraController::StartBackend() {
    if (playFabManager == nullptr) {
        return;
    }
    playFabManager->LeaderboardRefreshHours = playerPrefs.cloudSettings.h;
    titleDataCheck = std::make_unique<Cloud::TitleDataCheck>(*playFabManager, playerPrefs,
                                                             *preferencesManager, App().Version());
    // Null when there are no screens, so the callback below tests it before wiring the cancel
    // button.
    PanelController* notice = screens ? screens->gameUpdateNotificationPanel : nullptr;
    // The first callback is evaluated when it is called, not now, and is true only while a
    // fixed-length race is running. The second sets the close-on-update flag and binds the panel's
    // CancelButton to OnAppUpdateCloseSelected; both of these steps end in appUpdateNotice.
    appUpdateAnnouncement = std::make_unique<Cloud::AppUpdateAnnouncement>(
        playerPrefs, *preferencesManager, notice,
        [this] { return gameState == GameStateEnum::FixedLengthRaceActive; },
        [this, notice] {
            SetCloseAppOnUpdateEvent(true);
            if (notice) {
                notice->SetPanelButtonDetails(
                    "CancelButton",
                    Orvalis::UserInterface::PanelSystem::PanelButtonClickHandler::Bind(
                        this, &ZintraController::OnAppUpdateCloseSelected),
                    true);
            }
        });
    quibNaming = std::make_unique<Cloud::QuibNaming>(*playFabManager, playerPrefs, *preferencesManager,
                                                     customizationMenuRegisteredPanel, uiManager);
    // StartFriends adds a second listener to LoginSuccessEvent besides OnPlayFabLoginSuccess, so
    // it too must come before the login.
    StartFriends();
    // The boards are fetched at each call of the callback, not stored here. Without screens it
    // returns an empty list, so its user can loop over the result without knowing whether screens
    // exist.
    playerStatistics = std::make_unique<Cloud::PlayerStatistics>(
        *playFabManager, playerPrefs, *preferencesManager,
        [this]() -> std::vector<QuibTopScoresPanelController*> {
            return screens ? screens->TopScores().OnlineBoards()
                           : std::vector<QuibTopScoresPanelController*>{};
        });
    UpdateLocalRecordsWithPlayFabRecord();
    // From here on login events can arrive, and their handlers use titleDataCheck, quibNaming and
    // playerStatistics untested, so nothing that creates a delegate may move below this call.
    playFabManager->LoginWithDeviceId(true, true);
}

} // namespace Zintra
