#pragma once

#include "engine/Settings.h"
#include "engine/app/RuntimePlatform.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/GameStateEnum.h"
#include "game/ZintraPlayerPreferences.h"
#include "game/race/DigitEnteredArgs.h"
#include "game/race/PiDigits.h"
#include "game/race/PiTraining.h"
#include "game/race/RaceCatalogue.h"
#include "game/race/RaceState.h"
#include "game/race/RunSpeedModel.h"
#include "game/screens/ZintraPanels.h"
#include "library/ui/PanelButtonClickEventArgs.h"

#include "library/online/PlayFabManager.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class RectTransform;
class Scene;
class WorldText;
} // namespace Engine

namespace Orvalis::Gaming2D::ScrollingBackground {
class ScrollingBackgroundController;
class ScrollingBackgroundLayerController;
} // namespace Orvalis::Gaming2D::ScrollingBackground

namespace Orvalis::Customization {
class CustomObjectPreferences;
}

namespace Orvalis::Persistence {
class PreferencesManager;
}

namespace Zintra::Cloud {
class AppUpdateAnnouncement;
class AppUpdateNotice;
class FriendAdding;
class FriendReward;
class PlayerProfiles;
class PlayerStatistics;
class QuibNaming;
class TitleDataCheck;
} // namespace Zintra::Cloud

namespace Orvalis::UserInterface {
class DisplayMessageManager;
namespace PanelSystem {
class PanelController;
class UserInterfaceManager;
} // namespace PanelSystem
} // namespace Orvalis::UserInterface

namespace Zintra {

class CurrencyDebugOperations;
class PlayerAvatarController;
class QuibCustomTabViewPanelController;
class ZintraCustomizationManager;
class ZintraScreens;
class PopupBearLayerController;
class RunningBearLayerController;
class UFOLayerController;

// The game's central component and its only game-state machine: it creates the saved records and
// the pi digits, fits the camera, lays out the world on every reset and runs the race frame by frame
// (digit entry, the clock, the runner's speed, falls and pauses). One lives on the scene object that
// also carries the background controller.
//
// The panels of the screens (the ZintraPanels base) are handed over in one piece by the screen
// set-up, SetupUIPanels, once it exists; until a panel is set, a call that would show or close it
// does nothing, and the scene's own GameUIPanel, TitleScreenPanel and RacePausedPanel objects are
// shown and hidden in place of theirs. The race's fields are one record (the RaceState base),
// replaced whole by every GameReset. Touches and the back key the user interface took in its
// phase of the frame are left alone (Input::UiConsumedTouch, UiConsumedKey). The file split: this
// file's ZintraController.cpp holds start-up, the frame step by state, resets and scene changes;
// ZintraControllerRace.cpp the race step, digit entry and the displays; ZintraControllerTraining.cpp
// training's window and settings; ZintraControllerRoutines.cpp the three frame routines;
// ZintraControllerCustomization.cpp the customization screen; ZintraControllerOnline.cpp the online
// block.
//
// The online block, and how to grow it: the handler names the game's panels and the backend's
// events know stay on the controller, declared together under "Online" below and defined in
// ZintraControllerOnline.cpp as one-line forwarders. What a handler does lives in a plain class
// under game/online/ (one job, a .h/.cpp pair, e.g. AppUpdateNotice), made by the controller at
// start-up with what it needs passed to its constructor (the application, settings, records,
// panels) and held by a unique_ptr. A delegate never writes into the controller and reaches no
// singleton, so it is tested without a scene (tests/game/online, with the fakes of tests/common).
// A delegate that listens to an event keeps the Subscription that Subscribe returns, so its
// handlers end with it.
class ZintraController : public Engine::Component, public ZintraPanels, private RaceState {
public:
    using PanelController = Orvalis::UserInterface::PanelSystem::PanelController;

    // The race catalogue (RaceCatalogue, for code that needs nothing else of the controller).
    static constexpr int PiStreakRaceLength = RaceCatalogue::PiStreakRaceLength;
    static constexpr auto RaceNames = RaceCatalogue::RaceNames;
    static constexpr auto RaceLengths = RaceCatalogue::RaceLengths;
    static constexpr auto PlayFabStatsNames = RaceCatalogue::PlayFabStatsNames;

    static constexpr float UnitsPerPiMarkerSeparation = RunSpeedModel::UnitsPerPiMarkerSeparation;
    static constexpr float fallPenaltyTime = 1.0f;
    static constexpr float YCoordPauseThreshold = -2.1f;
    static constexpr float MainMenuRunSpeed = 4.5f;
    static constexpr float RaceStartPosition = -1.4f;

    static constexpr int LAUNCH_COUNT_RATING_THRESHOLD = 5;
    static constexpr int DAYS_BETWEEN_UPDATE_NOTIFICATIONS = 3;
    static constexpr double DAYS_BETWEEN_ZINTRA_TITLE_DATA_CHECK = 2.0;
    static constexpr int MaxFriendsForReward = 4;
    static constexpr int AddFriendPointsReward = 250;
    // Settings keys of the game's store pages: in the Android store app, and for a web browser.
    static constexpr const char* MARKET_URL_GOOGLEPLAY_ZINTRA = "MARKET_URL_GOOGLEPLAY_ZINTRA";
    static constexpr const char* BROWSER_URL_GOOGLEPLAY_ZINTRA = "BROWSER_URL_GOOGLEPLAY_ZINTRA";
    static constexpr const char* BROWSER_URL_APPLEAPPSTORE_ZINTRA = "BROWSER_URL_APPLEAPPSTORE_ZINTRA";
    static constexpr float billboardSpacingMenuScreen = 20.0f;
    static constexpr float billboardSpacingGamePlay = 126.0f;

    static constexpr const char* DISPLAY_TIMER_ROUTINE = "DisplayTimerUpdate";
    static constexpr const char* RUN_SPEED_ROUTINE = "PlayerRunSpeedCalculation";
    static constexpr const char* FALLING_MONITOR_ROUTINE = "PlayerFallingMonitor";
    static constexpr const char* PREFERENCES_KEY = "ZintraPreferences";
    static constexpr float TIP_SECONDS = 10.0f;

    // The settings the start-up reads (data-file keys, "DevelopmentBuild"). Set once before any
    // scene with a controller is loaded; a controller created without them is a set-up error.
    static void UseSettings(const Engine::Settings& settings);
    // The settings given to UseSettings; a set-up error before then.
    static const Engine::Settings& GameSettings();

    // The scene's controller, found on first use and remembered. Logs and throws
    // std::runtime_error("ZintraController instance does not exist.") when the scene has none.
    static ZintraController& Instance(Engine::Scene& scene);

    ZintraController();
    ~ZintraController() override;

    void DescribeFields(Engine::FieldVisitor& fields) override;

    void GameReset(int maxFlags);
    void SetGamePlaySceneBasedOnGameState();
    static constexpr float RACE_SELECT_FADE_SECONDS = 0.75f;

    // A race chosen from a race button: the race selection fades out and the race starts over,
    // with that many digits, or as the perfect-pi race.
    void OnDistanceRaceSelected(int raceLength);
    void OnPerfectPIRaceSelected();
    // The pause panel's resume button and the training settings' cancel.
    void OnUnPauseRaceSelected();
    // The trophy screen: the race world is put away so only the trophy scenery is drawn.
    void NewRecordTrophyScreenSetup();

    // Training: the window restarts at the start point; the pi display shows it.
    void ResetPiTrainingDigit();
    void UpdateTrainingPiDisplayText();
    // The apply buttons of the start point and peek count panels, with the text typed there. Text
    // that is not a number falls back to the default; a number out of range is refused with a
    // message and changes nothing.
    void OnChangeQuibStartingPointApply(const std::string& text);
    void OnChangeQuibDigitPeekApply(const std::string& text);

    // A digit key or pad button, 0-9; -1 enters the right digit for the current position.
    void OnNumberEntry(int num);
    // Every digit the race takes, right or wrong (not those ignored while the Quib is down or
    // past the finish line); the sounds listen here.
    Engine::Event<DigitEnteredArgs, ZintraController> DigitEntered;
    void GamePlayUpdate();
    void UpdatePiDisplayText(int position, const std::string& value, bool isError);
    void UpdateTimerText();
    void SetInteractableStateAllNumberButtons(bool isInteractable);
    void LoadBackgroundDisplaySequence(int maxFlags);

    // Scene data.
    Engine::WorldText* PiDisplay = nullptr;
    // The pi display's box in the label's own coordinates.
    Engine::Rect PiDisplayRect;
    Engine::SceneObject* TimerDisplay = nullptr;
    Engine::WorldText* TimerText = nullptr;
    // The transient messages' template on the game's canvas, anchored at the canvas's middle, and
    // the world height its newest line is put at: under the timer and the pi display, over the flags.
    Engine::RectTransform* MessageLabel = nullptr;
    float MessageWorldHeight = 0.0f;
    Engine::SceneObject* PlayerPuppet = nullptr;
    Engine::SceneObject* GameUIPanel = nullptr;
    Engine::SceneObject* TitleScreenPanel = nullptr;
    Engine::SceneObject* RacePausedPanel = nullptr;
    Engine::SceneObject* BottomCover = nullptr;
    Engine::SceneObject* CustomizationDecoration = nullptr;
    Engine::SceneObject* TrophyScenery = nullptr;
    Engine::SceneObject* TrainingSettingsButton = nullptr;
    // The picture of the points explanation.
    std::string QuibPointsSprite;
    // Behind the pi display in training, whose white digits would not read over the sky.
    Engine::SceneObject* TrainingDigitsBacking = nullptr;
    // Below the pi display in training: the peeked digits that do not fit on it, smaller.
    Engine::WorldText* TrainingPeekDisplay = nullptr;

    // Online (ZintraControllerOnline.cpp): forwarders to the delegates under game/online/.
    using ClickArgs = Orvalis::UserInterface::PanelSystem::PanelButtonClickEventArgsPtr;
    // The game-update notice's update button, and its cancel button when the update is required.
    void OnAppUpdateSelected(void* sender, const ClickArgs& args);
    void OnAppUpdateCloseSelected(void* sender, const ClickArgs& args);
    // Set when the notice announces a required update: its update button then quits too.
    void SetCloseAppOnUpdateEvent(bool value);
    // The backend manager's events, and the end of an edit of the Quib's name field.
    using PlayFabManager = Orvalis::Cloud::PlayfabIntegration::PlayFabManager;
    using PlayFabManagerNoArgs = PlayFabManager::NoEventArgs;
    void OnPlayFabLoginSuccess(PlayFabManager* sender, const PlayFabManagerNoArgs& args);
    void OnLoadPlayFabCustomTitleData(PlayFabManager* sender, const std::vector<std::string>& keys);
    void OnAppUpdateAvailable(PlayFabManager* sender,
                              const Orvalis::Cloud::PlayfabIntegration::TitleVersionEntity& titleVersion);
    void OnPlayFabUserProfileUpdated(PlayFabManager* sender, const PlayFabManagerNoArgs& args);
    void OnPlayFabUserDisplayNameUpdateFailed(PlayFabManager* sender, const PlayFabManagerNoArgs& args);
    void OnQuibCharacterNameChange();
    // Friends and profiles: the add-friend panel, the backend's answers, the player picked from
    // the friends list or a board, and the profile panel's button.
    using FriendAddFailure = Orvalis::Cloud::PlayfabIntegration::FriendAddFailure;
    void OnAddFriendSelectedEvent();
    void OnAddFriend(void* sender, const ClickArgs& args);
    void OnAddFriendSuccess(PlayFabManager* sender, const std::string& friendId);
    void OnAddFriendFail(PlayFabManager* sender, const FriendAddFailure& failure);
    void OnRemoveFriendSuccess(PlayFabManager* sender, const std::string& friendId);
    void OnFriendListUpdated(PlayFabManager* sender, const PlayFabManagerNoArgs& args);
    void OnPlayerSelectedFromListEvent(const std::string& playerId);
    void OnPlayerProfileUpdated(PlayFabManager* sender, const std::string& playFabId);
    void OnAddFriendSelectedInProfilePanel(const std::string& playFabId);
    void OnRemoveFriendSelectedInProfilePanel(const std::string& playFabId);
    // Statistics and boards: posting the records, the refresh button, records from the boards.
    void UpdatePlayFabStats();
    void OnPlayFabStatsUpdateRequest(PlayFabManager* sender, const PlayFabManagerNoArgs& args);
    void OnLeaderboardDataUpdated(PlayFabManager* sender, const PlayFabManagerNoArgs& args);
    void OnRefreshLeaderboards();
    void UpdateLocalRecordsWithPlayFabRecord();
    // The backend manager on this object; null in scenes without one.
    [[nodiscard]] PlayFabManager* PlayFab() const { return playFabManager; }

    // The settings key of the game's store page that this platform can open: the store app's page
    // on Android, the web pages elsewhere (a desktop cannot open the store app's address).
    [[nodiscard]] static const char* StorePageKey(Engine::RuntimePlatform platform);

    // The customization screen (ZintraControllerCustomization.cpp): the world put away, the Quib
    // large on its stage and the panel built and shown.
    void GameCustomizationScreenSetup();
    // The catalog on this object; null in scenes without one.
    [[nodiscard]] ZintraCustomizationManager* CustomizationManager() const { return customizationManager; }
    [[nodiscard]] Orvalis::Customization::CustomObjectPreferences* CustomPrefs() const;
    // The label inside the timer the Quib holds; null without a catalog or before one is shown.
    [[nodiscard]] Engine::WorldText* CustomizationTimerLabel() const;

    // Read access for tests, probes and the results screens.
    [[nodiscard]] GameStateEnum GameState() const { return gameState; }
    void SetGameState(GameStateEnum state) { gameState = state; }
    [[nodiscard]] bool GameStateIsPerfectQuib() const { return gameStateIsPerfectQuib; }
    void SetGameStateIsPerfectQuib(bool value) { gameStateIsPerfectQuib = value; }
    [[nodiscard]] int CurrentRaceLength() const { return currentRaceLength; }
    [[nodiscard]] int CurrentRaceFinishLine() const { return currentRaceFinishLine; }
    [[nodiscard]] float CurrentPlayerPosition() const { return currentPlayerPosition; }
    [[nodiscard]] float CurrentRunSpeed() const { return currentRunSpeed; }
    [[nodiscard]] int CurrentPiDigit() const { return currentPiDigit; }
    [[nodiscard]] int TotalCorrectInputs() const { return totalCorrectInputs; }
    [[nodiscard]] int CurrentSequenceLength() const { return currentSequenceLength; }
    [[nodiscard]] int LargestCorrectSequence() const { return largestCorrectSequence; }
    [[nodiscard]] float CurrentCorrectSequenceElapsedTime() const {
        return static_cast<float>(currentCorrectSequenceElapsedTime);
    }
    [[nodiscard]] float LargestCorrectSequenceElapsedTime() const {
        return static_cast<float>(largestCorrectSequenceElapsedTime);
    }
    [[nodiscard]] int ErrorCount() const { return errorCount; }
    [[nodiscard]] bool IsFalling() const { return isFalling; }
    [[nodiscard]] float ElapsedRaceTime() const { return static_cast<float>(elapsedRaceTime); }
    [[nodiscard]] bool GameInProgress() const { return gameInProgress; }
    [[nodiscard]] bool TimerStarted() const { return timerStarted; }
    [[nodiscard]] bool GamePaused() const { return gamePaused; }
    void SetGamePaused(bool paused) { gamePaused = paused; }
    [[nodiscard]] bool RaceIsComplete() const { return raceIsComplete; }
    [[nodiscard]] Engine::Vector2 ScreenSizeWorldUnits() const { return screenSizeWorldUnits; }
    [[nodiscard]] float PiDisplayWidth() const { return piDisplayWidth; }
    [[nodiscard]] Engine::Vector3 QuibPositionCustomization() const { return quibPositionCustomization; }
    [[nodiscard]] int TrainingStartPiDigit() const;
    [[nodiscard]] int DigitsToShowForTraining() const;
    [[nodiscard]] const std::string& TrainingPiDigitsString() const;
    [[nodiscard]] ZintraPlayerPreferences& PlayerPrefs() { return playerPrefs; }
    // The game's screens; null in scenes without their panels.
    [[nodiscard]] ZintraScreens* Screens() const { return screens.get(); }
    [[nodiscard]] Orvalis::Persistence::PreferencesManager* Preferences() const {
        return preferencesManager.get();
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void FitCameraToScreen(Engine::Camera& camera);
    void FindScenePartsOfThePanels();
    void ReportMissingSceneParts() const;
    // The animated layer of that name, or null when there is none; one of another type is logged.
    template <typename T> T* FindAnimatedLayer(std::string_view layerName) const;
    void MeasureScreenAndAlignDisplays(const Engine::Camera& camera);
    // Moves a display at the top of the race scene up by the camera fit's raise.
    void RaiseWithTheCamera(Engine::SceneObject* display) const;
    void PauseRace();
    void StartSelectedRace(bool perfectPi, int raceLength);
    // Shows or hides a screen part: the panel when it is set, else the scene's own object.
    static void ShowScenePart(PanelController* panel, Engine::SceneObject* sceneObject, bool show,
                              bool modal);
    void ShowMessage(const std::string& message);
    void ShowMessage(const std::string& message, float displaySeconds, float fadeSeconds, float delaySeconds);
    void FadeAllMessages();
    void ClearAllMessages();
    void SetAvatarRunSpeed(float speed);
    void InitializeCustomization();
    void ApplySavedCustomization();
    void CustomizationScreenUpdate();
    void ShowStartUpTip();
    // Applies a typed training setting, or shows why it is refused.
    void ApplyTrainingSetting(const PiTraining::SettingInput& input, int PiTraining::*setting);
    bool DropOldestPiDisplayDigit(std::string& text) const;
    void InitializeBackend();
    void StartBackend();
    void StartFriends();
    void ShowOverflowingPeekedDigits(const std::string& digits);

    Engine::Routine DisplayTimerUpdate();
    Engine::Routine PlayerRunSpeedCalculation();
    Engine::Routine PlayerFallingMonitor();

    static ZintraController* instance;
    static std::optional<Engine::Settings> gameSettings;

    // Collaborators.
    std::unique_ptr<Orvalis::Persistence::PreferencesManager> preferencesManager;
    int updatesSinceStart = 0;
    ZintraPlayerPreferences playerPrefs{0};
    std::unique_ptr<CurrencyDebugOperations> currencyDebugOperations;
    std::unique_ptr<ZintraScreens> screens;
    std::unique_ptr<PiDigits> piDigits;
    std::unique_ptr<PiTraining> training;
    std::unique_ptr<Cloud::AppUpdateNotice> appUpdateNotice;
    Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundController* backgroundController = nullptr;
    PlayerAvatarController* playerControllerPuppet = nullptr;
    ZintraCustomizationManager* customizationManager = nullptr;
    Orvalis::UserInterface::PanelSystem::UserInterfaceManager* uiManager = nullptr;
    Orvalis::UserInterface::DisplayMessageManager* displayMessages = nullptr;
    UFOLayerController* ufoLayer = nullptr;
    PopupBearLayerController* popupBearLayer = nullptr;
    RunningBearLayerController* runningBearLayer = nullptr;
    PlayFabManager* playFabManager = nullptr;
    std::vector<Engine::Subscription> backendSubscriptions;
    std::unique_ptr<Cloud::TitleDataCheck> titleDataCheck;
    std::unique_ptr<Cloud::AppUpdateAnnouncement> appUpdateAnnouncement;
    std::unique_ptr<Cloud::QuibNaming> quibNaming;
    std::unique_ptr<Cloud::FriendReward> friendReward;
    std::unique_ptr<Cloud::FriendAdding> friendAdding;
    std::unique_ptr<Cloud::PlayerProfiles> playerProfiles;
    std::unique_ptr<Cloud::PlayerStatistics> playerStatistics;

    // The screen and the kind of race; the race's own state is the RaceState base.
    GameStateEnum gameState = GameStateEnum::MainMenu;
    bool gameStateIsPerfectQuib = false;

    // Layout.
    Engine::Vector3 quibPositionStartup{0.2f, -0.5f, 0.0f};
    Engine::Vector3 quibScaleStartup{0.76f, 0.76f, 1.0f};
    Engine::Vector3 quibPositionCustomization{0.2f, 0.0f, 0.0f};
    float displaysRaise = 0.0f;
    // Twice the race size: the Quib's artwork is small in world units, and here it is the subject.
    Engine::Vector3 quibScaleFactorCustomization{1.5f, 1.5f, 1.0f};
    Engine::Color cameraBackgroundColourStartup;
    Engine::Vector2 screenSizeWorldUnits;
    float piDisplayWidth = 0.0f;
    bool firstTimeMainMenuShown = true;
    bool tipAlreadyShown = false;
};

} // namespace Zintra
