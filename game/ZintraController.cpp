/*
 * Runs the game as a state machine over one scene. Awake loads the preferences and fits the
 * camera, Start finds the panels and scene parts, and Update then acts on gameState each frame. To
 * change screens, code sets gameState first and then calls GameReset, which rebuilds the race
 * state, the background and the visible parts from it. Settings must be handed over before the
 * scene loads. Most scene parts are optional and tested for null where they are used, while the
 * background controller and the preferences are relied on without a test.
 */
#include "game/ZintraController.h"

#include "engine/Log.h"
#include "engine/camera/Camera.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/CurrencyDebugKeys.h"
#include "game/CurrencyDebugOperations.h"
#include "game/background/PopupBearLayerController.h"
#include "game/background/RaceLayout.h"
#include "game/background/RunningBearLayerController.h"
#include "game/background/UFOLayerController.h"
#include "game/online/AppUpdateAnnouncement.h"
#include "game/online/AppUpdateNotice.h"
#include "game/online/FriendAdding.h"
#include "game/online/FriendReward.h"
#include "game/online/PlayerProfiles.h"
#include "game/online/PlayerStatistics.h"
#include "game/online/QuibNaming.h"
#include "game/online/TitleDataCheck.h"
#include "game/race/CameraFit.h"
#include "game/race/PiTraining.h"
#include "game/race/PlayerAvatarController.h"
#include "game/screens/StartUpTip.h"
#include "game/screens/ZintraScreens.h"
#include "library/background/ScrollingBackgroundController.h"
#include "library/background/ScrollingBackgroundLayerController.h"
#include "library/customization/CustomObjectPreferences.h"
#include "library/persistence/PreferencesManager.h"
#include "library/ui/DisplayMessageManager.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceManager.h"
#include "library/util/DateTimeTools.h"
#include "library/util/IncrementSaturating.h"

#include <cstdint>
#include <random>
#include <stdexcept>

namespace Zintra {

using Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundController;
using Orvalis::UserInterface::DisplayMessageManager;
using Orvalis::UserInterface::PanelSystem::UserInterfaceManager;

ZintraController* ZintraController::instance = nullptr;
std::optional<Engine::Settings> ZintraController::gameSettings;

// Keeps a copy in a static member, so the settings can be given before a controller exists and the
// caller's object need not outlive the call.
void ZintraController::UseSettings(const Engine::Settings& settings) {
    gameSettings = settings;
}

const Engine::Settings& ZintraController::GameSettings() {
    if (!gameSettings) {
        throw std::logic_error("ZintraController: settings must be given before they are read.");
    }
    return *gameSettings;
}

ZintraController& ZintraController::Instance(Engine::Scene& scene) {
    // The scene is searched until a controller has been found; after that the remembered pointer
    // answers. It is dropped when that controller goes away, so the next call searches again.
    if (instance == nullptr) {
        instance = scene.FindObjectOfType<ZintraController>(true);
    }
    if (instance == nullptr) {
        Engine::Log::Error("ZintraController: an instance must be created and attached to a scene object.");
        throw std::runtime_error("ZintraController instance does not exist.");
    }
    return *instance;
}

ZintraController::ZintraController() = default;

ZintraController::~ZintraController() {
    // The comparison matters when a second controller exists: its end must not clear the pointer
    // to the one in use. OnDestroy does the same for a component that is destroyed before its
    // memory is released.
    if (instance == this) {
        instance = nullptr;
    }
}

void ZintraController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ZintraController::DescribeFields(Engine::FieldVisitor& fields) {
    fields.Reference("PiDisplay", PiDisplay);
    fields.Field("PiDisplayRect", PiDisplayRect);
    fields.Reference("TimerDisplay", TimerDisplay);
    fields.Reference("TimerText", TimerText);
    fields.Reference("MessageLabel", MessageLabel);
    fields.Field("MessageWorldHeight", MessageWorldHeight);
    fields.Reference("PlayerPuppet", PlayerPuppet);
    fields.Reference("GameUIPanel", GameUIPanel);
    fields.Reference("TitleScreenPanel", TitleScreenPanel);
    fields.Reference("RacePausedPanel", RacePausedPanel);
    fields.Reference("BottomCover", BottomCover);
    fields.Reference("CustomizationDecoration", CustomizationDecoration);
    fields.Reference("TrophyScenery", TrophyScenery);
    fields.Reference("TrainingSettingsButton", TrainingSettingsButton);
    fields.Field("QuibPointsSprite", QuibPointsSprite);
}

void ZintraController::Awake() {
    if (!gameSettings) {
        throw std::logic_error("ZintraController: settings must be given before the game scene is loaded.");
    }
    const std::int64_t now = Orvalis::Utilities::DateTimeTools::NowBinary();
    // Keeps the low 32 bits of the clock value, the part that changes fastest, so that runs get
    // different seeds. Going through unsigned types makes the narrowing well defined even for a
    // negative value.
    Random().Seed(static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(now))));

    preferencesManager = std::make_unique<Orvalis::Persistence::PreferencesManager>(
        true, Orvalis::Serialization::PersistentDataFolder(App().PersistentDataPath()),
        Orvalis::Persistence::PreferencesKeys::FromSettings(*gameSettings),
        std::make_unique<Orvalis::Customization::CustomObjectPreferences>());
    // Each file written costs its syncs (4-12 ms on a disk): the start's saves (the launch count,
    // the first launch) wait until the first frame is on screen.
    preferencesManager->HoldSaves(true);
    currencyDebugOperations = std::make_unique<CurrencyDebugOperations>(
        *preferencesManager, gameSettings->GetBool("DevelopmentBuild"));
    // The callback can run before Start has created the screens, or in a scene that has none,
    // hence the test inside it.
    Owner().AddComponent<CurrencyDebugKeys>().Bind(*currencyDebugOperations, [this] {
        if (screens != nullptr) {
            screens->UpdateQuibPointsDisplayed();
        }
    });

    InitializeBackend();
    // Registered before the load, so that the load can fill playerPrefs. The launch counts below
    // must come after it, as they go up from the stored values.
    preferencesManager->RegisterGamePreference(PREFERENCES_KEY, playerPrefs);
    preferencesManager->LoadPreferences();

    gameState = GameStateEnum::MainMenu;
    playerPrefs.launchCount = Orvalis::Util::IncrementSaturating(playerPrefs.launchCount);
    playerPrefs.launchedCountSinceRatingRequest =
        Orvalis::Util::IncrementSaturating(playerPrefs.launchedCountSinceRatingRequest);
    playerPrefs.IsModified = true;
    // Saves are on hold at this point. The second Update lets them through, or a pause or quit if
    // that comes earlier.
    preferencesManager->SavePreferences();

    // A background controller on this object is preferred to the scene's shared one. Either way
    // the pointer is set from here on, and later code uses it without a null test.
    backgroundController = GetComponent<ScrollingBackgroundController>();
    if (backgroundController == nullptr) {
        backgroundController = &ScrollingBackgroundController::Instance(GetScene());
    }
    piDigits = std::make_unique<PiDigits>();
    // Built on *piDigits, which therefore has to exist first.
    training = std::make_unique<PiTraining>(*piDigits);
    appUpdateNotice = std::make_unique<Cloud::AppUpdateNotice>(
        App(), gameSettings->GetString(StorePageKey(App().Platform())));

    if (Engine::Camera* camera = Engine::Camera::Main(GetScene())) {
        // The fit comes before the measuring, because it can change the orthographic size from
        // which the screen's world size is worked out. The background colour is kept so that
        // leaving the trophy or customization screen can restore it.
        FitCameraToScreen(*camera);
        MeasureScreenAndAlignDisplays(*camera);
        cameraBackgroundColourStartup = camera->BackgroundColor();
    } else {
        Engine::Log::Error("ZintraController: the scene has no main camera to fit.");
    }
}

// Returns the name of a setting, not the page's address; the caller looks the address up. Desktop,
// and a platform value not listed here, get the browser page of Google Play.
const char* ZintraController::StorePageKey(Engine::RuntimePlatform platform) {
    switch (platform) {
    case Engine::RuntimePlatform::Android:
        return MARKET_URL_GOOGLEPLAY_ZINTRA;
    case Engine::RuntimePlatform::IOS:
        return BROWSER_URL_APPLEAPPSTORE_ZINTRA;
    case Engine::RuntimePlatform::Desktop:
        break;
    }
    return BROWSER_URL_GOOGLEPLAY_ZINTRA;
}

void ZintraController::FitCameraToScreen(Engine::Camera& camera) {
    const Engine::Input& input = Input();
    // Height over width, so a portrait screen of 1080 by 1920 gives about 1.78.
    const float aspect = static_cast<float>(input.ScreenHeight()) / static_cast<float>(input.ScreenWidth());
    const CameraFit fit = CameraFit::For(aspect, camera.OrthographicSize());
    // A raise of zero means that nothing is to be fitted: the orthographic size and the positions
    // stay as the scene has them.
    if (fit.cameraRaise == 0.0f) {
        return;
    }
    Engine::Log::Info("ZintraController: camera orthographic size set to " +
                      std::to_string(fit.orthographicSize) + ".");
    camera.SetOrthographicSize(fit.orthographicSize);
    Engine::SceneObject& cameraObject = camera.Owner();
    cameraObject.SetPosition(cameraObject.Position() + Engine::Vector3{0.0f, fit.cameraRaise, 0.0f});
    // The Quib's place on the customization screen and the decoration there go up by the same
    // amount, so they stay aligned with each other.
    quibPositionCustomization.y += fit.customizationRaise;
    if (CustomizationDecoration != nullptr) {
        CustomizationDecoration->SetPosition(CustomizationDecoration->Position() +
                                             Engine::Vector3{0.0f, fit.customizationRaise, 0.0f});
    }
    // The pi display and the timer keep their place under the screen's top as the camera rises,
    // leaving the messages their room above the flags.
    displaysRaise = fit.cameraRaise;
    RaiseWithTheCamera(PiDisplay != nullptr ? &PiDisplay->Owner() : nullptr);
    RaiseWithTheCamera(TimerDisplay);
}

// Moves a display by the raise that FitCameraToScreen stored. It adds to the current position, so
// it must run once per display. Displays that come with the panels are raised later, when
// FindScenePartsOfThePanels finds them.
void ZintraController::RaiseWithTheCamera(Engine::SceneObject* display) const {
    if (display != nullptr) {
        display->SetPosition(display->Position() + Engine::Vector3{0.0f, displaysRaise, 0.0f});
    }
}

void ZintraController::MeasureScreenAndAlignDisplays(const Engine::Camera& camera) {
    const Engine::Input& input = Input();
    const float aspect = static_cast<float>(input.ScreenHeight()) / static_cast<float>(input.ScreenWidth());
    const float size = camera.OrthographicSize();
    // The orthographic size is half the visible height. With size 5 on a 1080 by 1920 screen the
    // world view is 10 high and 5.625 wide, so halfWidth is 2.8125.
    screenSizeWorldUnits = {2.0f * size / aspect, 2.0f * size};
    const float halfWidth = screenSizeWorldUnits.x * 0.5f;

    if (PiDisplay != nullptr) {
        Engine::SceneObject& display = PiDisplay->Owner();
        const Engine::Vector3 bottomRight =
            display.TransformPoint({PiDisplayRect.XMax(), PiDisplayRect.y, 0.0f});
        // Shifts the display by the gap between its right edge and the screen's, taking the view
        // as centred on x = 0. With halfWidth 2.8125 and the edge at 2.5 it moves 0.3125 to the
        // right.
        display.SetPosition(display.Position() + Engine::Vector3{halfWidth - bottomRight.x, 0.0f, 0.0f});
        const Engine::Vector3 right = display.TransformPoint({PiDisplayRect.XMax(), PiDisplayRect.y, 0.0f});
        const Engine::Vector3 left = display.TransformPoint({PiDisplayRect.x, PiDisplayRect.y, 0.0f});
        // The width in world units, measured between transformed corners so that the display's
        // scale is included.
        piDisplayWidth = right.x - left.x;
    }
    if (TimerDisplay != nullptr) {
        Engine::Vector3 position = TimerDisplay->LocalPosition();
        // The old x cancels out, leaving half the display's scale minus halfWidth. This puts the
        // left edge of a one-unit-wide shape on the screen's left edge: scale 2 and halfWidth
        // 2.8125 give -1.8125. Running it again gives the same place.
        position.x += TimerDisplay->LocalScale().x * 0.5f - halfWidth - position.x;
        TimerDisplay->SetLocalPosition(position);
    }
    if (MessageLabel != nullptr) {
        // The canvas scales with the screen's height and the world with the camera's fit, so one
        // canvas height lands on the flags on some screens and on the timer on others.
        const auto* scaler = MessageLabel->Owner().GetComponentInParent<Engine::CanvasScaler>();
        // Without a scaler one canvas unit counts as one pixel.
        const float pixelsPerUnit =
            scaler != nullptr ? scaler->ScaleFactor(input.ScreenWidth(), input.ScreenHeight()) : 1.0f;
        const float lineY = camera.WorldToScreenPoint({0.0f, MessageWorldHeight, 0.0f}).y;
        // Keeps x and sets y as the distance from the screen's middle in canvas units. A line at
        // pixel 1200 on a screen 1920 high, with 2 pixels per unit, gives (1200 - 960) / 2 = 120.
        MessageLabel->SetAnchoredPosition(
            {MessageLabel->AnchoredPosition().x,
             (lineY - 0.5f * static_cast<float>(input.ScreenHeight())) / pixelsPerUnit});
        // Laid out now: the message display takes its lines' start from the label's position
        // before the first frame.
        static_cast<void>(MessageLabel->ScreenRect());
    }
}

// The order matters: panels first, then the scene parts looked up through them, then the avatar
// controller and messages. By the time GameReset shows the main menu, whatever the scene has is in
// place. The backend is started last, when the screens it may concern have been set up.
void ZintraController::Start() {
    Engine::Scene& scene = GetScene();
    uiManager = scene.FindObjectOfType<UserInterfaceManager>(true);
    InitializeCustomization();
    // The game's screens come with their own scene file; scenes without it keep the fallbacks.
    if (uiManager != nullptr && uiManager->GetRegisteredPanelFromName("TitleScreen") != nullptr) {
        screens = std::make_unique<ZintraScreens>(*this, *uiManager);
        // Copies the panel pointers into this object's ZintraPanels base.
        // FindScenePartsOfThePanels reads gameUIRegisteredPanel from there, so it has to follow.
        static_cast<ZintraPanels&>(*this) = screens->SetupUIPanels();
        FindScenePartsOfThePanels();
    }
    ApplySavedCustomization();
    if (scene.FindObjectOfType<DisplayMessageManager>(true) != nullptr) {
        displayMessages = &DisplayMessageManager::Instance(scene);
        // Five seconds, two lines, ten apart, two seconds of fade, newest pushing older ones up.
        displayMessages->SetDisplayMessageSettings(5.0f, 2, 10.0f, 2.0f, 1);
    }
    if (PlayerPuppet != nullptr) {
        playerControllerPuppet = PlayerPuppet->GetComponent<PlayerAvatarController>();
    }
    // Runs after the lookups above, so that a part found late is not reported as missing.
    ReportMissingSceneParts();
    SetAvatarRunSpeed(0.0f);
    gameState = GameStateEnum::MainMenu;
    // With no positive limit given, GameReset takes the greatest number of digits; in the MainMenu
    // state it also brings up the title.
    GameReset(-1);
    if (screens != nullptr) {
        screens->TellOfUnreadableSavedData(preferencesManager->KeptCopies());
    }
    StartBackend();
}

void ZintraController::ReportMissingSceneParts() const {
    // Each is guarded where it is used; this says once which ones this scene goes without.
    std::string missing;
    const auto need = [&missing](bool present, const char* part) {
        if (!present) {
            // The first missing part starts the list and later ones follow a comma, as in
            // "PiDisplay, TimerText". One warning then names them all.
            missing += missing.empty() ? part : std::string(", ") + part;
        }
    };
    need(PiDisplay != nullptr, "PiDisplay");
    need(TimerDisplay != nullptr, "TimerDisplay");
    need(TimerText != nullptr, "TimerText");
    need(playerControllerPuppet != nullptr, "PlayerPuppet with its avatar controller");
    need(BottomCover != nullptr, "BottomCover");
    // A registered panel or the scene's own object will do, since ShowScenePart works with either.
    need(titleScreenRegisteredPanel != nullptr || TitleScreenPanel != nullptr, "TitleScreenPanel");
    need(gameUIRegisteredPanel != nullptr || GameUIPanel != nullptr, "GameUIPanel");
    need(racePausedRegisteredPanel != nullptr || RacePausedPanel != nullptr, "RacePausedPanel");
    need(displayMessages != nullptr, "a DisplayMessageManager");
    // These parts belong to the game's screens, so a scene without the screens is not warned about
    // them.
    if (screens != nullptr) {
        need(TrophyScenery != nullptr, "TrophyScenery");
        need(TrainingSettingsButton != nullptr, "TrainingSettingsButton");
        need(TrainingDigitsBacking != nullptr, "TrainingDigitsBacking");
        need(CustomizationDecoration != nullptr, "CustomizationDecoration");
    }
    if (!missing.empty()) {
        Engine::Log::Warning("ZintraController: the scene has no " + missing +
                             "; the game runs without them.");
    }
}

// Fills in just the references that are still null, so a part assigned in the scene file is kept.
void ZintraController::FindScenePartsOfThePanels() {
    // They come with the panels, whose scene files load after the controller's.
    if (TrainingSettingsButton == nullptr && gameUIRegisteredPanel != nullptr) {
        TrainingSettingsButton = gameUIRegisteredPanel->Owner().FindDescendant("TrainingSettingsButton");
    }
    if (TrophyScenery == nullptr) {
        TrophyScenery = GetScene().Find("TrophyScenery");
    }
    if (TrainingDigitsBacking == nullptr) {
        TrainingDigitsBacking = GetScene().Find("TrainingDigitsBacking");
        // Inside the null test, so that the raise is added once, when the display is first found.
        // It accepts null if the search found nothing.
        RaiseWithTheCamera(TrainingDigitsBacking);
    }
    if (Engine::SceneObject* peek = GetScene().Find("TrainingPeekDisplay");
        peek != nullptr && TrainingPeekDisplay == nullptr) {
        TrainingPeekDisplay = peek->GetComponent<Engine::WorldText>();
        RaiseWithTheCamera(peek);
    }
}

void ZintraController::Update() {
    // The first frame is drawn after the first update.
    if (updatesSinceStart < 2 && ++updatesSinceStart == 2) {
        preferencesManager->HoldSaves(false);
    }
    switch (gameState) {
    case GameStateEnum::MainMenu:
        // The menu has no race to move the player, so the position is advanced here by speed times
        // frame time: a speed of 3 over 0.02 seconds adds 0.06.
        currentPlayerPosition += currentRunSpeed * Time().DeltaTime();
        backgroundController->SetPositionAndSpeed(currentPlayerPosition, currentRunSpeed);
        break;
    case GameStateEnum::FixedLengthRaceActive:
    case GameStateEnum::Training:
        GamePlayUpdate();
        if (raceIsComplete) {
            if (gameState == GameStateEnum::Training) {
                // Finished training starts over at once: gameState stays Training, so GameReset
                // sets up a new session.
                GameReset(-1);
            } else {
                // Leaving the active state here means that the finished race is recorded once; the
                // next update takes the FixedLengthRaceComplete branch instead.
                gameState = GameStateEnum::FixedLengthRaceComplete;
                if (screens != nullptr) {
                    screens->RecordFinishedRace();
                }
                if (raceFinishedPanel != nullptr) {
                    raceFinishedPanel->ShowPanel(true, 2.0f);
                }
            }
        }
        break;
    case GameStateEnum::FixedLengthRaceComplete:
        backgroundController->SetPositionAndSpeed(currentPlayerPosition, currentRunSpeed);
        break;
    case GameStateEnum::QuibCustomization:
        CustomizationScreenUpdate();
        break;
    case GameStateEnum::NewRaceRecordScreen:
        break;
    }
}

void ZintraController::OnApplicationPause(bool paused) {
    if (!paused) {
        return;
    }
    // The hold is lifted before the save below, as the app may not run again after going to the
    // background.
    preferencesManager->HoldSaves(false);
    // A running race or training is paused, and coming back does not resume it: this method does
    // nothing when paused is false. The gamePaused test keeps the pause panel from being shown a
    // second time.
    if ((gameState == GameStateEnum::FixedLengthRaceActive || gameState == GameStateEnum::Training) &&
        !gamePaused) {
        PauseRace();
    }
    preferencesManager->SavePreferences();
}

void ZintraController::OnApplicationQuit() {
    // A quit before the second Update would otherwise find the launch's saves still on hold.
    preferencesManager->HoldSaves(false);
}

void ZintraController::PauseRace() {
    ShowScenePart(racePausedRegisteredPanel, RacePausedPanel, true, true);
    gamePaused = true;
}

void ZintraController::OnUnPauseRaceSelected() {
    // A registered pause panel closes itself through its button; the scene's own is put away here.
    if (racePausedRegisteredPanel == nullptr && RacePausedPanel != nullptr) {
        RacePausedPanel->SetActive(false);
    }
    gamePaused = false;
}

void ZintraController::OnDistanceRaceSelected(int raceLength) {
    StartSelectedRace(false, raceLength);
}

void ZintraController::OnPerfectPIRaceSelected() {
    StartSelectedRace(true, -1);
}

// GameReset reads gameState and gameStateIsPerfectQuib to choose the screen and the messages, so
// both are set before it is called. A perfect race passes -1, which GameReset turns into the
// greatest length.
void ZintraController::StartSelectedRace(bool perfectPi, int raceLength) {
    if (raceSelectRegisteredPanel != nullptr) {
        // The fade is set up before the close that is to use it.
        raceSelectRegisteredPanel->SetFadeOnClose(true);
        raceSelectRegisteredPanel->SetFadeSeconds(RACE_SELECT_FADE_SECONDS);
        raceSelectRegisteredPanel->ClosePanel(false);
    }
    gameStateIsPerfectQuib = perfectPi;
    gameState = GameStateEnum::FixedLengthRaceActive;
    GameReset(raceLength);
}

// Starts the current gameState afresh: race values first, then the background, the visible parts,
// and last the messages and routines. The steps at the end undo or add to what the scene set-up
// does, so they cannot be moved ahead of it.
void ZintraController::GameReset(int maxFlags) {
    if (playerControllerPuppet != nullptr) {
        playerControllerPuppet->PlayIdleAnimation();
    }
    if (maxFlags <= 0) {
        maxFlags = PiDigits::MaxPiDigits;
    }
    // Assigns the RaceState base alone, which resets the race's values together and leaves
    // preferences, panels and scene references as they are.
    static_cast<RaceState&>(*this) = RaceState::Starting(maxFlags, RaceStartPosition);

    UpdateTimerText();
    if (PiDisplay != nullptr) {
        PiDisplay->SetText("");
    }
    training->trainingPiDigitsString.clear();

    LoadBackgroundDisplaySequence(maxFlags);
    // Comes after the new sequences are loaded and uses the position that the reset above has just
    // set.
    backgroundController->ResetDisplay(currentPlayerPosition);

    SetInteractableStateAllNumberButtons(true);

    // Clears the messages and enables all layers. The instructions and the easter-egg choice below
    // must therefore come later, or they would be lost.
    SetGamePlaySceneBasedOnGameState();
    // Ends the previous race's routines. It has to precede the StartRoutine calls below, which
    // would otherwise be stopped as soon as they began.
    StopAllRoutines();
    if (playerControllerPuppet != nullptr) {
        playerControllerPuppet->SetIsRaceComplete(false);
        playerControllerPuppet->SetIsFalling(false);
    }

    // 6000 seconds is 100 minutes, long enough for the instructions to stay until something fades
    // or clears them.
    constexpr float INSTRUCTION_SECONDS = 6000.0f;
    switch (gameState) {
    case GameStateEnum::MainMenu:
        backgroundController->DisableAllEasterEggLayers();
        break;
    case GameStateEnum::Training:
        backgroundController->DisableAllEasterEggLayers();
        ShowMessage("Let the training begin!", INSTRUCTION_SECONDS, 1.0f, 0.05f);
        ShowMessage("Next " + std::to_string(training->digitsToShowForTraining) + " numbers are below.",
                    INSTRUCTION_SECONDS, 1.0f, 0.05f);
        ResetPiTrainingDigit();
        StartRoutine(RUN_SPEED_ROUTINE, PlayerRunSpeedCalculation());
        break;
    case GameStateEnum::FixedLengthRaceActive:
        backgroundController->EnableAllEasterEggLayers();
        ShowMessage("Enter Pi to start!", INSTRUCTION_SECONDS, 1.0f, 0.05f);
        ShowMessage("Guess if you don't know the next number!", INSTRUCTION_SECONDS, 1.0f, 0.05f);
        if (gameStateIsPerfectQuib) {
            ShowMessage("Race ends on first mistake!", INSTRUCTION_SECONDS, 1.0f, 0.05f);
        }
        StartRoutine(RUN_SPEED_ROUTINE, PlayerRunSpeedCalculation());
        break;
    default:
        break;
    }
}

void ZintraController::LoadBackgroundDisplaySequence(int maxFlags) {
    const int length = maxFlags <= 0 ? PiDigits::PiStringLength : maxFlags;
    // The main menu gets a layout of its own; the other states share the game-play one.
    const RaceLayout::Screen screen =
        gameState == GameStateEnum::MainMenu ? RaceLayout::Screen::MainMenu : RaceLayout::Screen::GamePlay;
    for (const RaceLayout::Sequence& sequence :
         RaceLayout::Build(length, screen, App().OperatingSystem(), Random())) {
        backgroundController->SetDisplaySequence(sequence);
    }
    // Looked up again after each load, so that the pointers match the layers now in use. Any of
    // them may be null.
    ufoLayer = FindAnimatedLayer<UFOLayerController>(RaceLayout::UFO_LAYER);
    popupBearLayer = FindAnimatedLayer<PopupBearLayerController>(RaceLayout::POPUP_BEAR_LAYER);
    runningBearLayer = FindAnimatedLayer<RunningBearLayerController>(RaceLayout::RUNNING_BEAR_LAYER);
}

// A layer that does not exist gives null without a log entry, while one of the wrong type is
// logged as an error and also gives null. Callers need the null test in both cases.
template <typename T> T* ZintraController::FindAnimatedLayer(std::string_view layerName) const {
    auto* layer = backgroundController->GetLayerController(std::string(layerName));
    if (layer == nullptr) {
        return nullptr;
    }
    auto* typed = dynamic_cast<T*>(layer);
    if (typed == nullptr) {
        Engine::Log::Error("ZintraController: the layer " + std::string(layerName) +
                           " is not of its animated layer type.");
    }
    return typed;
}

// A registered panel takes precedence, and the plain scene object is used when there is none; with
// neither, nothing happens. The modal flag matters to a panel alone.
void ZintraController::ShowScenePart(PanelController* panel, Engine::SceneObject* sceneObject, bool show,
                                     bool modal) {
    if (panel != nullptr) {
        if (show) {
            panel->ShowPanel(modal);
        } else {
            panel->ClosePanel(false);
        }
    } else if (sceneObject != nullptr) {
        sceneObject->SetActive(show);
        if (show) {
            // Later siblings are drawn over earlier ones, so this brings the part to the front.
            sceneObject->SetAsLastSibling();
        }
    }
}

// First puts everything away and restores the start-up look, then shows what gameState needs. No
// branch has to know which screen came before, so a part added to one state must also be hidden in
// the first half.
void ZintraController::SetGamePlaySceneBasedOnGameState() {
    const auto setActive = [](Engine::SceneObject* object, bool active) {
        if (object != nullptr) {
            object->SetActive(active);
        }
    };
    setActive(TimerDisplay, false);
    setActive(PiDisplay != nullptr ? &PiDisplay->Owner() : nullptr, false);
    setActive(TrophyScenery, false);
    setActive(TrainingSettingsButton, false);
    setActive(TrainingDigitsBacking, false);
    setActive(TrainingPeekDisplay != nullptr ? &TrainingPeekDisplay->Owner() : nullptr, false);
    ShowScenePart(gameUIRegisteredPanel, GameUIPanel, false, false);
    ShowScenePart(titleScreenRegisteredPanel, TitleScreenPanel, false, false);
    // A registered pause panel closes itself through its button, so just the scene's own object is
    // hidden here.
    if (racePausedRegisteredPanel == nullptr) {
        setActive(RacePausedPanel, false);
    }
    ClearAllMessages();

    backgroundController->EnableAllLayers();

    if (PlayerPuppet != nullptr) {
        PlayerPuppet->SetLocalPosition(quibPositionStartup);
        PlayerPuppet->SetLocalRotation(0.0f);
        PlayerPuppet->SetLocalScale(quibScaleStartup);
    }
    Engine::Camera* camera = Engine::Camera::Main(GetScene());
    if (camera != nullptr) {
        // Takes back the colour that the trophy or customization screen may have set.
        camera->SetBackgroundColor(cameraBackgroundColourStartup);
    }
    setActive(BottomCover, true);
    setActive(CustomizationDecoration, false);

    switch (gameState) {
    case GameStateEnum::MainMenu:
        // GameReset has just replaced the race values, so the menu's speed is set again here, for
        // the background and the avatar alike.
        currentRunSpeed = MainMenuRunSpeed;
        SetAvatarRunSpeed(MainMenuRunSpeed);
        // A fade begun on the way to the races may still run; a show leaves it running and it
        // would close the title when it ends. Putting the title away first stops that fade.
        setActive(titleScreenRegisteredPanel != nullptr ? &titleScreenRegisteredPanel->Owner() : nullptr,
                  false);
        ShowScenePart(titleScreenRegisteredPanel, TitleScreenPanel, true, true);
        // On the first launch the flag is stored at once and the first-plays panel is shown
        // instead of a tip. On later launches a tip waits while firstTimeMainMenuShown is set;
        // passing through here clears it, so the tip can come on a later return to the menu.
        if (!playerPrefs.IsNotFirstGameLaunch) {
            playerPrefs.IsNotFirstGameLaunch = true;
            playerPrefs.IsModified = true;
            preferencesManager->SavePreferences();
            if (firstPlaysPanelController != nullptr) {
                firstPlaysPanelController->ShowPanel(true);
            }
        } else if (!tipAlreadyShown && !firstTimeMainMenuShown) {
            ShowStartUpTip();
        }
        firstTimeMainMenuShown = false;
        break;
    case GameStateEnum::FixedLengthRaceActive:
    case GameStateEnum::Training:
        ShowScenePart(gameUIRegisteredPanel, GameUIPanel, true, true);
        setActive(PiDisplay != nullptr ? &PiDisplay->Owner() : nullptr, true);
        // Training has no timer on screen; its settings button is shown instead.
        setActive(gameState == GameStateEnum::Training ? TrainingSettingsButton : TimerDisplay, true);
        setActive(TrainingDigitsBacking, gameState == GameStateEnum::Training);
        break;
    case GameStateEnum::NewRaceRecordScreen:
        NewRecordTrophyScreenSetup();
        if (camera != nullptr) {
            camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
        }
        break;
    case GameStateEnum::QuibCustomization:
        if (camera != nullptr) {
            camera->SetBackgroundColor({0.2f, 0.5f, 1.0f, 1.0f});
        }
        GameCustomizationScreenSetup();
        break;
    case GameStateEnum::FixedLengthRaceComplete:
        break;
    }
    // A tip may still be open when the player leaves the menu, so it is closed for the other
    // states.
    if (gameState != GameStateEnum::MainMenu && tipsPanel != nullptr) {
        tipsPanel->ClosePanel(false);
    }
}

void ZintraController::NewRecordTrophyScreenSetup() {
    backgroundController->RecycleAllLayerObjects();
    // Undoes the EnableAllLayers of the scene set-up that calls this, leaving the trophy scene
    // without the scrolling background.
    backgroundController->DisableAllLayers();
    if (PlayerPuppet != nullptr) {
        PlayerPuppet->SetLocalPosition(quibPositionStartup);
        PlayerPuppet->SetLocalRotation(0.0f);
    }
    if (playerControllerPuppet != nullptr) {
        playerControllerPuppet->PlayTrophyScreenAnimation();
    }
    if (newRaceRecordRegisteredPanel != nullptr) {
        newRaceRecordRegisteredPanel->ShowPanel(true);
    }
    if (TrophyScenery != nullptr) {
        TrophyScenery->SetActive(true);
    }
}

void ZintraController::ShowStartUpTip() {
    // Set before a tip is chosen, so a roll that yields none also uses up this run's one attempt.
    tipAlreadyShown = true;
    // A generator of its own keeps this roll from drawing on Random(), which the race layouts use.
    std::mt19937 generator(static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(Orvalis::Utilities::DateTimeTools::NowBinary())));
    // Both bounds are included, so the roll is one of 100 equally likely values.
    const int roll = std::uniform_int_distribution<int>(0, 99)(generator);
    // Without a manager or its cached preferences the tip is chosen as for a player with no name
    // and no friends.
    const auto* cache = playFabManager != nullptr ? playFabManager->GetPlayFabPreferences() : nullptr;
    const std::string displayName = cache != nullptr ? cache->DisplayName.value_or("") : "";
    const bool hasFriends = cache != nullptr && !cache->FriendList.empty();
    const std::optional<std::string> tip =
        StartUpTip::Choose(roll, displayName, playerPrefs.NumTrainingSessions, hasFriends);
    if (!tip || tipsPanel == nullptr) {
        return;
    }
    tipsPanel->ModifyTextLabelUI("TipText", *tip);
    tipsPanel->ShowPanel(false, TIP_SECONDS);
}

void ZintraController::SetAvatarRunSpeed(float speed) {
    if (playerControllerPuppet != nullptr) {
        playerControllerPuppet->SetRunSpeed(speed);
    }
}

void ZintraController::ShowMessage(const std::string& message) {
    if (displayMessages != nullptr) {
        displayMessages->DisplayMessage(message);
    }
}

// Like the shorter form, this drops the message when the scene has no message display, so callers
// need no test of their own.
void ZintraController::ShowMessage(const std::string& message, float displaySeconds, float fadeSeconds,
                                   float delaySeconds) {
    if (displayMessages != nullptr) {
        displayMessages->DisplayMessage(message, displaySeconds, fadeSeconds, delaySeconds);
    }
}

// Lets the messages fade out, whereas ClearAllMessages is what the scene set-up uses to remove
// them when the screen changes.
void ZintraController::FadeAllMessages() {
    if (displayMessages != nullptr) {
        displayMessages->BeginFadeAllMessages();
    }
}

void ZintraController::ClearAllMessages() {
    if (displayMessages != nullptr) {
        displayMessages->ClearAllMessages();
    }
}

} // namespace Zintra
