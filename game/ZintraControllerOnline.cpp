#include "game/ZintraController.h"

#include "engine/app/Application.h"
#include "game/online/PlayerStatistics.h"
#include "game/online/QuibNaming.h"
#include "game/online/TitleDataCheck.h"
#include "game/online/UpdateNotice.h"
#include "game/screens/TopScoresScreens.h"
#include "game/screens/ZintraScreens.h"
#include "library/persistence/PreferencesManager.h"
#include "library/ui/PanelButtonClickEventArgs.h"
#include "library/ui/PanelController.h"

namespace Zintra {

using Orvalis::Cloud::PlayfabIntegration::StatisticsAggregationMethod;
using Orvalis::Cloud::PlayfabIntegration::TitleVersionEntity;

namespace {
template <class Args, class Method> auto Bind(ZintraController* controller, Method method) {
    return Engine::EventHandler<Args, ZintraController::PlayFabManager>::Bind(controller, method);
}
} // namespace

// On creation, before the records are loaded: the cache record joins them.
void ZintraController::InitializeBackend() {
    playFabManager = GetComponent<PlayFabManager>();
    if (playFabManager == nullptr) {
        return;
    }
    playFabManager->Initialize(*preferencesManager);
    playFabManager->LeaderboardAggregationDictionary.clear();
    for (size_t i = 0; i < RaceLengths.size(); ++i) {
        playFabManager->LeaderboardAggregationDictionary[PlayFabStatsNames[i]] =
            RaceLengths[i] == PiStreakRaceLength ? StatisticsAggregationMethod::Max
                                                 : StatisticsAggregationMethod::Min;
    }
    using NoArgs = PlayFabManagerNoArgs;
    playFabManager->LoginSuccessEvent.Add(Bind<NoArgs>(this, &ZintraController::OnPlayFabLoginSuccess));
    playFabManager->CustomTitleDataUpdatedEvent.Add(
        Bind<std::vector<std::string>>(this, &ZintraController::OnLoadPlayFabCustomTitleData));
    playFabManager->AppUpdateAvailable.Add(
        Bind<TitleVersionEntity>(this, &ZintraController::OnAppUpdateAvailable));
    playFabManager->PlayerProfileUpdatedEvent.Add(
        Bind<NoArgs>(this, &ZintraController::OnPlayFabUserProfileUpdated));
    playFabManager->PlayerProfileDisplayNameUpdateFailed.Add(
        Bind<NoArgs>(this, &ZintraController::OnPlayFabUserDisplayNameUpdateFailed));
    playFabManager->RequestingStatsUpdateEvent.Add(
        Bind<NoArgs>(this, &ZintraController::OnPlayFabStatsUpdateRequest));
    playFabManager->LeaderboardUpdatedEvent.Add(
        Bind<NoArgs>(this, &ZintraController::OnLeaderboardDataUpdated));
}

// The last step before the first frame: the screens exist, the login starts.
void ZintraController::StartBackend() {
    if (playFabManager == nullptr) {
        return;
    }
    playFabManager->LeaderboardRefreshHours = playerPrefs.cloudSettings.h;
    titleDataCheck = std::make_unique<Cloud::TitleDataCheck>(*playFabManager, playerPrefs,
                                                             *preferencesManager, App().Version());
    PanelController* notice = screens ? screens->gameUpdateNotificationPanel : nullptr;
    updateNotice = std::make_unique<Cloud::UpdateNotice>(
        playerPrefs, *preferencesManager, notice,
        [this] { return gameState == GameStateEnum::FixedLengthRaceActive; },
        [this, notice] {
            if (screens && notice) {
                screens->SetCloseAppOnUpdateEvent(true);
                notice->SetPanelButtonDetails(
                    "CancelButton",
                    Orvalis::UserInterface::PanelSystem::PanelButtonClickHandler::Bind(
                        screens.get(), &ZintraScreens::OnAppUpdateCloseSelected),
                    true);
            }
        });
    quibNaming = std::make_unique<Cloud::QuibNaming>(*playFabManager, playerPrefs, *preferencesManager,
                                                     customizationMenuRegisteredPanel, uiManager);
    playerStatistics = std::make_unique<Cloud::PlayerStatistics>(
        *playFabManager, playerPrefs, *preferencesManager,
        [this]() -> std::vector<QuibTopScoresPanelController*> {
            return screens ? screens->TopScores().OnlineBoards()
                           : std::vector<QuibTopScoresPanelController*>{};
        });
    UpdateLocalRecordsWithPlayFabRecord();
    playFabManager->LoginWithDeviceId(true, true);
}

void ZintraController::StopBackend() {
    if (playFabManager == nullptr) {
        return;
    }
    using NoArgs = PlayFabManagerNoArgs;
    playFabManager->LoginSuccessEvent.Remove(Bind<NoArgs>(this, &ZintraController::OnPlayFabLoginSuccess));
    playFabManager->CustomTitleDataUpdatedEvent.Remove(
        Bind<std::vector<std::string>>(this, &ZintraController::OnLoadPlayFabCustomTitleData));
    playFabManager->AppUpdateAvailable.Remove(
        Bind<TitleVersionEntity>(this, &ZintraController::OnAppUpdateAvailable));
    playFabManager->PlayerProfileUpdatedEvent.Remove(
        Bind<NoArgs>(this, &ZintraController::OnPlayFabUserProfileUpdated));
    playFabManager->PlayerProfileDisplayNameUpdateFailed.Remove(
        Bind<NoArgs>(this, &ZintraController::OnPlayFabUserDisplayNameUpdateFailed));
    playFabManager->RequestingStatsUpdateEvent.Remove(
        Bind<NoArgs>(this, &ZintraController::OnPlayFabStatsUpdateRequest));
    playFabManager->LeaderboardUpdatedEvent.Remove(
        Bind<NoArgs>(this, &ZintraController::OnLeaderboardDataUpdated));
    playFabManager = nullptr;
}

void ZintraController::OnPlayFabLoginSuccess(PlayFabManager*, const PlayFabManagerNoArgs&) {
    titleDataCheck->OnPlayFabLoginSuccess();
}

void ZintraController::OnLoadPlayFabCustomTitleData(PlayFabManager*, const std::vector<std::string>& keys) {
    titleDataCheck->OnLoadPlayFabCustomTitleData(keys);
}

void ZintraController::OnAppUpdateAvailable(PlayFabManager*, const TitleVersionEntity& titleVersion) {
    updateNotice->OnAppUpdateAvailable(titleVersion);
}

void ZintraController::OnPlayFabUserProfileUpdated(PlayFabManager*, const PlayFabManagerNoArgs&) {
    quibNaming->OnPlayFabUserProfileUpdated();
}

void ZintraController::OnPlayFabUserDisplayNameUpdateFailed(PlayFabManager*, const PlayFabManagerNoArgs&) {
    quibNaming->OnPlayFabUserDisplayNameUpdateFailed();
}

void ZintraController::UpdatePlayFabStats() {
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
    playerStatistics->UpdateLocalRecordsWithPlayFabRecord();
}

void ZintraController::OnQuibCharacterNameChange() {
    if (quibNaming) {
        quibNaming->OnQuibCharacterNameChange();
    }
}

} // namespace Zintra
