/*
 * Turns button clicks and panel closings into game state changes, race resets, preference saves
 * and panel shows. SetupUIPanels comes first: it looks the panels up by name, binds their clicks
 * to handlers on this object and returns a copy of the panel pointers. When a race ends,
 * RecordFinishedRace keeps the trophy line and the points in members; the closing of the finished
 * banner then leads through the trophy screen or straight to the results, which read those
 * members. The training settings pause the race when they open, and cancelling or applying an
 * empty field resumes it. A panel pointer can be null, so handlers test it or go through
 * ShowModal.
 */
#include "game/screens/ZintraScreens.h"

#include "engine/Log.h"
#include "engine/core/Utf8.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ZintraController.h"
#include "game/customization/QuibCustomTabViewPanelController.h"
#include "game/race/RaceResults.h"
#include "game/screens/QuibTopScoresPanelController.h"
#include "library/persistence/PreferencesManager.h"
#include "library/ui/PanelController.h"
#include "library/ui/PanelShowParameters.h"
#include "library/ui/UserInterfaceManager.h"
#include "library/util/DateTimeTools.h"
#include "library/util/Guid.h"
#include "library/util/TwitterShare.h"

#include <filesystem>

namespace Zintra {

using Orvalis::UserInterface::PanelSystem::PanelButtonClickHandler;
using Orvalis::UserInterface::PanelSystem::PanelShowParameters;

namespace {
constexpr const char* UNREADABLE_SAVED_DATA = "UnreadableSavedData";
constexpr const char* POINTS_DESCRIPTION = "Quib Points keep score of all your racing: every race you finish "
                                           "earns some, and a new record earns more!";

// Labels wrap at spaces only, and a folder path has none: it is broken before a "/" instead, so
// that no line runs past the message box (about 36 characters).
std::string LinesOfPath(const std::string& path) {
    // With "/data/user/profiles/racing/preferences/saved.dat" the slash at 38 is the first one
    // past 36, so the line is cut at the slash before it, at 26. That gives
    // "/data/user/profiles/racing" and then "/preferences/saved.dat". The slash opens the new
    // line, so joining the lines gives back the exact path.
    constexpr size_t LINE = 36;
    std::string lines;
    size_t lineStart = 0;
    size_t lastSlash = 0;
    // The search starts at 1 because a cut before a leading slash would leave an empty first line.
    // An empty path finds no slash and comes back empty.
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        // The second test asks for a slash after the start of the current line. Without it, a
        // folder name longer than the limit would add empty lines; as it is, such a name stays
        // whole on an overlong line.
        if (at - lineStart > LINE && lastSlash > lineStart) {
            lines += path.substr(lineStart, lastSlash - lineStart) + "\n";
            lineStart = lastSlash;
        }
        // Moved on after the test, so that during the test it still holds the previous slash, the
        // last place where the line was short enough to cut.
        lastSlash = at;
    }
    // The loop measures at slashes, so the piece after the final slash has not been counted yet. A
    // long file name is moved to its own line here.
    if (path.size() - lineStart > LINE && lastSlash > lineStart) {
        lines += path.substr(lineStart, lastSlash - lineStart) + "\n";
        lineStart = lastSlash;
    }
    return lines + path.substr(lineStart);
}

// Ignores a null panel, so a handler can pass a looked-up pointer on without checking whether the
// scene has that panel.
void ShowModal(ZintraScreens::PanelController* panel) {
    if (panel != nullptr) {
        panel->ShowPanel(true);
    }
}

// The text typed into a setting's field; none when the field is missing or apply was pressed with
// nothing typed, which leaves the setting as it is.
std::optional<std::string> TypedText(const ZintraScreens::PanelController* panel, const char* field) {
    std::optional<std::string> text = panel != nullptr ? panel->GetInputFieldText(field) : std::nullopt;
    // An empty string and a missing field become the same answer, so the apply handlers have one
    // case to test. Spaces count as typed text and are passed on.
    if (text && text->empty()) {
        return std::nullopt;
    }
    return text;
}

// A settings field opens on the value in use, so the player sees what a change replaces.
void ShowCurrentSetting(ZintraScreens::PanelController* panel, const char* field, int value) {
    if (panel != nullptr) {
        panel->SetInputFieldText(field, std::to_string(value));
    }
}
} // namespace

// The controller must already be able to answer PlayerPrefs and PlayFab, which are called during
// construction, and it must outlive this object, since the callbacks and members keep references
// to it. The friends and top scores members receive this object while it is still being built, and
// friendsScreens is built after topScoresScreens, in the order of declaration.
ZintraScreens::ZintraScreens(ZintraController& controller,
                             Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui)
    : controller(controller), ui(ui),
      topScoresScreens(
          controller.PlayerPrefs(), controller.PlayFab(),
          [&controller] { controller.OnRefreshLeaderboards(); },
          [&controller](const std::string& playerId) { controller.OnPlayerSelectedFromListEvent(playerId); },
          ui, *this) {}

// The order matters: the title panel has to be looked up before it is handed to the top scores,
// and the friends list needs the board that the top scores set up. The return copies the pointers,
// so a panel assigned to the member after this call would not reach the caller.
ZintraPanels ZintraScreens::SetupUIPanels() {
    SetupTitleAndRacePanels();
    SetupRaceResultPanels();
    SetupTrainingPanels();
    SetupHelpPanels();
    SetupNoticePanels();
    customizationScreens.SetupCustomizationPanels();
    topScoresScreens.SetupTopScoresPanels(panels.titleScreenRegisteredPanel);
    friendsScreens.SetupFriendsPanels();
    // The link between the two groups is made here, after both are set up, so neither set-up
    // function has to know about the other. Without a friends board the link is left out.
    if (QuibTopScoresPanelController* friendsBoard = topScoresScreens.FriendsPanel()) {
        friendsScreens.OpenFriendListFrom(*friendsBoard);
    }
    // Found among the descendants of the manager's own scene object, not by GetPanelInstance like
    // the other panels. Code that shows a message asks MessageBoxPanelAvailable first, since the
    // scene may lack the box.
    if (Engine::SceneObject* messageBox = ui.Owner().FindDescendant("MessageBoxPanel")) {
        ui.SetPanelAsMessageBox(*messageBox);
    }
    // Fills in the balance now, so the title screen does not wait for the first return to the menu
    // to show it. It has to follow the panel look-ups, as it writes to their labels.
    UpdateQuibPointsDisplayed();
    return panels;
}

void ZintraScreens::SetupTitleAndRacePanels() {
    // The handlers are bound to this object's address, so it must stay where it is for as long as
    // the panels can report clicks.
    const auto handler = [this](void (ZintraScreens::*method)(void*, const ClickArgs&)) {
        return PanelButtonClickHandler::Bind(this, method);
    };
    if (PanelController* title = panels.titleScreenRegisteredPanel = ui.GetPanelInstance("TitleScreen")) {
        // Every return to the main menu closes and shows the title screen in one go; a close fade
        // would outlast the show and leave the menu empty. Only the way to the races fades it.
        title->SetFadeOnClose(false);
        title->SetPanelButtonDetails("TrainingButton", handler(&ZintraScreens::OnMainMenuTrainingSelected),
                                     false);
        // Passes false because the handler closes the title screen itself, with the fade switched
        // on for that one close.
        title->SetPanelButtonDetails("RaceButton", handler(&ZintraScreens::OnMainMenuRaceSelected), false);
        title->SetPanelButtonDetails("QuibPointsContainer",
                                     handler(&ZintraScreens::OnMainMenuQuibPointsContainerSelected), false);
    }
    if (PanelController* races = panels.raceSelectRegisteredPanel = ui.GetPanelInstance("RaceSelectPanel")) {
        races->SetPanelButtonDetails("MainMenuButton", handler(&ZintraScreens::OnBackToMainMenuSelected),
                                     true);
        races->SetPanelButtonThatBackButtonMapsTo("MainMenuButton");
        // One index ties a race together: for i = 2 the label is "RACE2", the button
        // "RACE2Button", and name and length come from entry 2 of their tables. A new race needs
        // an entry in both tables at the same position and matching names in the scene.
        for (size_t i = 0; i < ZintraController::RaceNames.size(); ++i) {
            const std::string race = "RACE" + std::to_string(i);
            races->ModifyTextLabelUI(race, ZintraController::RaceNames[i]);
            // The perfect-pi race is recognised by its length entry, not by its position, so the
            // table can be reordered. It gets a handler that takes no length; the other buttons
            // carry theirs as the integer argument that OnDistanceRaceSelected reads.
            if (ZintraController::RaceLengths[i] == ZintraController::PiStreakRaceLength) {
                races->SetPanelButtonDetails(race + "Button",
                                             handler(&ZintraScreens::OnPerfectPIRaceSelected), true);
            } else {
                races->SetPanelButtonDetails(race + "Button", handler(&ZintraScreens::OnDistanceRaceSelected),
                                             ZintraController::RaceLengths[i], true);
            }
        }
    }
    if (PanelController* paused = panels.racePausedRegisteredPanel = ui.GetPanelInstance("RacePausedPanel")) {
        // A pause right after resuming shows the panel again; a close fade still running would
        // take it away and leave the race paused with no way back.
        paused->SetFadeOnClose(false);
        paused->SetPanelButtonDetails("UnPauseButton", handler(&ZintraScreens::OnUnPauseRaceSelected), true);
        paused->SetPanelButtonDetails("MainMenuButton", handler(&ZintraScreens::OnBackToMainMenuSelected),
                                      true);
    }
    if (PanelController* pad = panels.gameUIRegisteredPanel = ui.GetPanelInstance("GameUIPanel")) {
        pad->SetPanelButtonDetails("TrainingSettingsButton",
                                   handler(&ZintraScreens::OnTrainingSettingsSelected), false);
        // Transient messages stay in front of the number pad.
        pad->SetPlaceOnTopOfMessageText(false);
        // A training setting resets the race while the pad is up, closing and showing it at once;
        // as with the title screen, a close fade would outlast the show and take the pad away.
        pad->SetFadeOnClose(false);
    }
}

// Wires the chain that follows a race: the finished banner, the trophy when there is a record,
// then the results. The trophy and results move on by buttons, the banner by its closed event.
void ZintraScreens::SetupRaceResultPanels() {
    if ((raceCompleteRegisteredPanel = ui.GetPanelInstance("RaceCompletePanel"))) {
        raceCompleteRegisteredPanel->SetPanelButtonDetails(
            "MainMenuButton", PanelButtonClickHandler::Bind(this, &ZintraScreens::OnBackToMainMenuSelected),
            true);
        raceCompleteRegisteredPanel->SetPanelButtonDetails(
            "RaceAgainButton",
            PanelButtonClickHandler::Bind(this, &ZintraScreens::OnRestartFixedRaceSelected), true);
        raceCompleteRegisteredPanel->SetPanelButtonDetails(
            "ShareButton", PanelButtonClickHandler::Bind(this, &ZintraScreens::OnShareResultsOnSocialMedia),
            false);
    }
    if (PanelController* trophy = panels.newRaceRecordRegisteredPanel =
            ui.GetPanelInstance("NewRaceRecordPanel")) {
        trophy->SetPanelButtonDetails(
            "NextButton", PanelButtonClickHandler::Bind(this, &ZintraScreens::OnNewRecordScreenPanelClosing),
            true);
    }
    if (PanelController* finished = panels.raceFinishedPanel = ui.GetPanelInstance("RaceFinishedPanel")) {
        // The subscription is stored in a member so that it lasts beyond this function; the step
        // from the banner to the trophy or the results depends on it.
        raceFinishedClosing = finished->PanelClosedEvent.Subscribe(
            PanelController::PanelEvent::Handler::Bind(this, &ZintraScreens::OnRaceFinishedPanelClosing));
    }
}

void ZintraScreens::SetupTrainingPanels() {
    const auto handler = [this](void (ZintraScreens::*method)(void*, const ClickArgs&)) {
        return PanelButtonClickHandler::Bind(this, method);
    };
    if ((trainingMenuRegisteredPanel = ui.GetPanelInstance("TrainingMenuPanel"))) {
        trainingMenuRegisteredPanel->SetPanelButtonDetails(
            "MainMenuButton", handler(&ZintraScreens::OnBackToMainMenuSelected), true);
        trainingMenuRegisteredPanel->SetPanelButtonDetails(
            "HowToPlayButton", handler(&ZintraScreens::OnTrainingHowToPlaySelected), false);
        // Passes false because OnTrainingLearnPiSelected closes the menu itself before it starts
        // the session.
        trainingMenuRegisteredPanel->SetPanelButtonDetails(
            "LearnPiButton", handler(&ZintraScreens::OnTrainingLearnPiSelected), false);
        trainingMenuRegisteredPanel->SetPanelButtonThatBackButtonMapsTo("MainMenuButton");
    }
    // Opening these settings paused the race, so leaving by the cancel button or the back key goes
    // through the same handler as the pause screen's resume button.
    if ((TrainingConfigurationRegisteredPanel = ui.GetPanelInstance("TrainingConfigurationPanel"))) {
        PanelController& settings = *TrainingConfigurationRegisteredPanel;
        settings.SetPanelButtonDetails("ChangeStartPiPanelButton",
                                       handler(&ZintraScreens::OnChangeTrainingStartPiDigitSelected), true);
        settings.SetPanelButtonDetails("ChangePiPeekCountPanelButton",
                                       handler(&ZintraScreens::OnChangeQuibDigitShowPanel), true);
        settings.SetPanelButtonDetails("ExitTrainingButton",
                                       handler(&ZintraScreens::OnBackToMainMenuSelected), true);
        settings.SetPanelButtonDetails("CancelButton", handler(&ZintraScreens::OnUnPauseRaceSelected), true);
        settings.SetPanelButtonThatBackButtonMapsTo("CancelButton");
    }
    // The two setting panels have the same buttons and differ in their name and apply handler. A
    // shared cancel handler is enough because it just resumes the race. Returns null when the
    // scene lacks the panel, and the handlers that use the pointer allow for that.
    const auto setupSettingPanel = [&](const char* name,
                                       void (ZintraScreens::*apply)(void*, const ClickArgs&)) {
        PanelController* panel = ui.GetPanelInstance(name);
        if (panel != nullptr) {
            panel->SetPanelButtonDetails("ApplyButton", handler(apply), true);
            panel->SetPanelButtonDetails("CancelButton",
                                         handler(&ZintraScreens::OnChangeQuibStartingPointCancel), true);
            panel->SetPanelButtonThatBackButtonMapsTo("CancelButton");
        }
        return panel;
    };
    startingPiDigitSelectionRegisteredPanel =
        setupSettingPanel("StartingPiDigitSelectionPanel", &ZintraScreens::OnChangeQuibStartingPointApply);
    peekPiDigitSelectionRegisteredPanel =
        setupSettingPanel("PiDigitPeekSelectionPanel", &ZintraScreens::OnChangeQuibDigitPeekApply);
}

void ZintraScreens::SetupHelpPanels() {
    const auto handler = [this](void (ZintraScreens::*method)(void*, const ClickArgs&)) {
        return PanelButtonClickHandler::Bind(this, method);
    };
    // This panel and the race types panel lead to each other through their handlers, while the
    // close button on either one leaves the help.
    if ((howToPlayRegisteredPanel = ui.GetPanelInstance("HowToPlayPanel"))) {
        howToPlayRegisteredPanel->SetPanelButtonDetails(
            "RaceTypesButton", handler(&ZintraScreens::OnHowToPlayPanelRaceTypesButton), true);
        howToPlayRegisteredPanel->AddPanelButtonClickEvent_ClosePanel("CloseButton");
        // Back leaves the help for wherever it was opened from, as "GOT IT!" does.
        howToPlayRegisteredPanel->SetPanelButtonThatBackButtonMapsTo("CloseButton");
    }
    if ((raceTypesRegisteredPanel = ui.GetPanelInstance("RaceTypesPanel"))) {
        raceTypesRegisteredPanel->SetPanelButtonDetails(
            "BackButton", handler(&ZintraScreens::OnRaceTypesPanelBackButton), true);
        raceTypesRegisteredPanel->AddPanelButtonClickEvent_ClosePanel("CloseButton");
        // Back goes one step up to the how-to-play panel here, unlike on that panel, where it
        // leaves the help.
        raceTypesRegisteredPanel->SetPanelButtonThatBackButtonMapsTo("BackButton");
    }
    if (PanelController* welcome = panels.firstPlaysPanelController = ui.GetPanelInstance("FirstPlayPanel")) {
        welcome->SetPanelButtonDetails("HowToPlayButton",
                                       handler(&ZintraScreens::OnTrainingHowToPlaySelected), true);
        welcome->SetPanelButtonDetails("MainMenuButton", handler(&ZintraScreens::OnBackToMainMenuSelected),
                                       true);
    }
    // No buttons are wired for the tips here; the pointer is looked up for the controller, which
    // gets it with the others.
    panels.tipsPanel = ui.GetPanelInstance("StartUpTipsPanel");
}

// A notice whose only way out is a close button closes on the back key too.
void ZintraScreens::SetupNoticePanels() {
    if ((quibPointsRewardNotificationRegisteredPanel =
             ui.GetPanelInstance("QuibPointsRewardNotificationPanel"))) {
        quibPointsRewardNotificationRegisteredPanel->AddPanelButtonClickEvent_ClosePanel("CloseButton");
        quibPointsRewardNotificationRegisteredPanel->SetPanelButtonThatBackButtonMapsTo("CloseButton");
    }
    const auto handler = [this](void (ZintraScreens::*method)(void*, const ClickArgs&)) {
        return PanelButtonClickHandler::Bind(this, method);
    };
    if ((ratingPanel = ui.GetPanelInstance("RatingPanel"))) {
        // Putting the rating off closes the panel without touching the preferences:
        // RequestStoreRating has already reset its launch counter by the time the panel shows.
        ratingPanel->AddPanelButtonClickEvent_ClosePanel("LaterButton");
        ratingPanel->SetPanelButtonThatBackButtonMapsTo("LaterButton");
        ratingPanel->SetPanelButtonDetails("RatingButton", handler(&ZintraScreens::OnRateAppGooglePlay),
                                           true);
    }
    if ((gameUpdateNotificationPanel = ui.GetPanelInstance("GameUpdateNotificationPanel"))) {
        // Bound to the controller rather than to this object, so the click goes straight to it and
        // no forwarding method is needed here.
        gameUpdateNotificationPanel->SetPanelButtonDetails(
            "UpdateButton",
            PanelButtonClickHandler::Bind(&controller, &ZintraController::OnAppUpdateSelected), true);
        gameUpdateNotificationPanel->AddPanelButtonClickEvent_ClosePanel("CancelButton");
    }
    if ((shareLinkPanel = ui.GetPanelInstance("ShareLinkPanel"))) {
        shareLinkPanel->AddPanelButtonClickEvent_ClosePanel("CloseButton");
        shareLinkPanel->SetPanelButtonThatBackButtonMapsTo("CloseButton");
        shareLinkPanel->SetPanelButtonDetails("GooglePlayButton",
                                              handler(&ZintraScreens::OnShareLinkGooglePlaySelected), false);
        shareLinkPanel->SetPanelButtonDetails("AppStoreButton",
                                              handler(&ZintraScreens::OnShareLinkAppStoreSelected), false);
    }
}

void ZintraScreens::OnMainMenuRaceSelected(void*, const ClickArgs&) {
    if (PanelController* title = panels.titleScreenRegisteredPanel) {
        // The fade is chosen when the close starts.
        title->SetFadeOnClose(true);
        title->ClosePanel(false);
        title->SetFadeOnClose(false);
    }
    ShowModal(panels.raceSelectRegisteredPanel);
    Engine::Log::Info("Race selected.");
}

// Shared by the results, pause, training, welcome and race selection panels. The state is set
// before the reset, the same order as when training starts or a race restarts. GameReset gets -1
// here and for training, where a restarted race passes its length.
void ZintraScreens::OnBackToMainMenuSelected(void*, const ClickArgs&) {
    UpdateQuibPointsDisplayed();
    controller.SetGameState(GameStateEnum::MainMenu);
    controller.GameReset(-1);
    // Looks at the launches in total; RequestStoreRating then applies the same threshold to the
    // launches since the last request. Both must be above the threshold: with a threshold of 5,
    // for example, the fifth launch does not ask and the sixth can.
    if (controller.PlayerPrefs().launchCount > ZintraController::LAUNCH_COUNT_RATING_THRESHOLD) {
        RequestStoreRating();
    }
}

// Asks at most once in the life of this object and stops for good once userProvidedRating is
// saved. The flag ratingAlreadyRequested is not saved; across starts the launch counter does the
// spacing.
void ZintraScreens::RequestStoreRating() {
    ZintraPlayerPreferences& prefs = controller.PlayerPrefs();
    if (prefs.userProvidedRating || ratingAlreadyRequested) {
        return;
    }
    if (prefs.launchedCountSinceRatingRequest <= ZintraController::LAUNCH_COUNT_RATING_THRESHOLD) {
        return;
    }
    // The counter is reset and saved before the panel shows, so quitting while it is up does not
    // bring the request back at the next start.
    prefs.launchedCountSinceRatingRequest = 0;
    prefs.IsModified = true;
    SavePreferences();
    ratingAlreadyRequested = true;
    ShowModal(ratingPanel);
}

void ZintraScreens::OnTrainingHowToPlaySelected(void*, const ClickArgs&) {
    ShowModal(howToPlayRegisteredPanel);
}

void ZintraScreens::OnHowToPlayPanelRaceTypesButton(void*, const ClickArgs&) {
    ShowModal(raceTypesRegisteredPanel);
}

void ZintraScreens::OnRaceTypesPanelBackButton(void*, const ClickArgs&) {
    ShowModal(howToPlayRegisteredPanel);
}

void ZintraScreens::OnMainMenuQuibPointsContainerSelected(void*, const ClickArgs&) {
    if (ui.MessageBoxPanelAvailable()) {
        ui.ShowMessageBox("PointsDescription", "Quib Points", POINTS_DESCRIPTION, "",
                          controller.QuibPointsSprite, false);
    }
}

void ZintraScreens::OnDistanceRaceSelected(void*, const ClickArgs& args) {
    // The argument is the race length bound to the button in SetupTitleAndRacePanels; a click
    // without arguments passes 0.
    controller.OnDistanceRaceSelected(args ? args->argInt : 0);
}

void ZintraScreens::OnPerfectPIRaceSelected(void*, const ClickArgs&) {
    controller.OnPerfectPIRaceSelected();
}

void ZintraScreens::OnRestartFixedRaceSelected(void*, const ClickArgs&) {
    // The perfect-pi flag stays as it was, so a race restarts as the same kind.
    controller.SetGameState(GameStateEnum::FixedLengthRaceActive);
    controller.GameReset(controller.CurrentRaceLength());
}

void ZintraScreens::OnUnPauseRaceSelected(void*, const ClickArgs&) {
    controller.OnUnPauseRaceSelected();
}

// Reads the controller's live values, so it has to be called before the next GameReset. Recording,
// results and sharing each call it afresh rather than keep a copy. The values are matched to the
// FinishedRace members by position, so a change of order there must be made here too.
FinishedRace ZintraScreens::RaceJustFinished() const {
    return {controller.GameStateIsPerfectQuib(), controller.CurrentRaceLength(),
            controller.CurrentRaceFinishLine(),  controller.ElapsedRaceTime(),
            controller.LargestCorrectSequence(), controller.LargestCorrectSequenceElapsedTime()};
}

void ZintraScreens::OnRaceFinishedPanelClosing(PanelController*, const PanelEventArgs&) {
    // The text was settled by RecordFinishedRace when the race ran out. Comparing again at this
    // point would be too late, as the records already include this race.
    if (!ShowNewRecordScreen(newRecordText)) {
        controller.SetGameState(GameStateEnum::FixedLengthRaceComplete);
        SummarizeRaceAndDisplay(false);
    }
}

// True means that the trophy screen has taken over and the results wait for its button. The screen
// is brought up by the controller's scene set-up, which follows the game state, so the state has
// to be set first and the record text before both. A missing trophy panel skips the text but not
// the state change.
bool ZintraScreens::ShowNewRecordScreen(const std::optional<std::string>& record) {
    if (!record) {
        return false;
    }
    if (PanelController* trophy = panels.newRaceRecordRegisteredPanel) {
        trophy->ModifyTextLabelUI("RecordDetailsText", *record);
    }
    controller.SetGameState(GameStateEnum::NewRaceRecordScreen);
    controller.SetGamePlaySceneBasedOnGameState();
    return true;
}

// Moves on from the trophy: the state changes first, the scene is then rebuilt from it, and the
// results panel is shown last, on top of the finished set-up.
void ZintraScreens::OnNewRecordScreenPanelClosing(void*, const ClickArgs&) {
    controller.SetGameState(GameStateEnum::FixedLengthRaceComplete);
    controller.SetGamePlaySceneBasedOnGameState();
    SummarizeRaceAndDisplay(true);
}

void ZintraScreens::RecordFinishedRace() {
    // Must run before RecordAndReward, which writes this race into the same preferences. The text
    // and the points stay in members because they are shown later, once the banner or the trophy
    // has closed.
    newRecordText = RaceResults::NewRecordText(controller.PlayerPrefs(), RaceJustFinished());
    // Cleared first, so that without preferences the results show 0 and not the points of the race
    // before.
    pointsEarned = 0;
    if (auto* preferences = controller.Preferences()) {
        pointsEarned = RaceResults::RecordAndReward(
            controller.PlayerPrefs(), preferences->gameCurrencyPreferences, RaceJustFinished(),
            Orvalis::Utilities::DateTimeTools::NowBinary(), Orvalis::Utilities::Guid::NewGuidString());
        preferences->SavePreferences();
    }
    // Statistics go out when the race set a record, and after the preferences have been written
    // and saved.
    if (newRecordText) {
        controller.UpdatePlayFabStats();
    }
}

void ZintraScreens::SummarizeRaceAndDisplay(bool) {
    // The race is read again from the controller, but the points come from the member that
    // RecordFinishedRace filled; working them out here would mean rewarding the race a second
    // time.
    const FinishedRace race = RaceJustFinished();
    if (raceCompleteRegisteredPanel != nullptr) {
        raceCompleteRegisteredPanel->ModifyTextLabelUI("RaceDetails", RaceResults::RaceDetailsText(race));
        raceCompleteRegisteredPanel->ModifyTextLabelUI("QuibPointsEarned",
                                                       RaceResults::QuibPointsEarnedText(pointsEarned));
        // The perfect-pi race has no time to tell, so its results offer no share.
        if (Engine::SceneObject* share = raceCompleteRegisteredPanel->Owner().FindDescendant("ShareButton")) {
            share->SetActive(!race.isPerfectPi);
        }
        // Shown after its labels and share button are set, so the panel does not open on the
        // previous race's details.
        raceCompleteRegisteredPanel->ShowPanel(true);
    }
    // The reward has already been added to the balance, so the displayed totals are brought up to
    // date here too.
    UpdateQuibPointsDisplayed();
}

// Paths are escaped before they are broken into lines, so the line lengths are measured on the
// text that is shown. With several copies the folder comes from the first one:
// "/data/saves/a.corrupt" gives "/data/saves", which describes the rest as long as they lie in the
// same folder.
void ZintraScreens::TellOfUnreadableSavedData(const std::vector<std::string>& keptCopies) {
    if (keptCopies.empty() || !ui.MessageBoxPanelAvailable()) {
        return;
    }
    // The box has room for four lines: one copy is named in full, several by their folder.
    std::string message;
    if (keptCopies.size() == 1) {
        // Only what did not fit starts over (often one value); the rest of the file loaded.
        message = "Some saved data could not be read and starts over. A copy is kept as\n" +
                  LinesOfPath(Engine::Utf8::EscapeStrayBytes(keptCopies.front()));
    } else {
        message = "Some saved data could not be read. Copies ending in .corrupt are kept in\n" +
                  LinesOfPath(Engine::Utf8::EscapeStrayBytes(
                      std::filesystem::path(keptCopies.front()).parent_path().string()));
    }
    ui.ShowMessageBox(UNREADABLE_SAVED_DATA, "Saved data", message, "", "", true);
}

// The balance appears in two places, the title screen and the customization panel, and both are
// refreshed together. Either may be missing, and without preferences the title label keeps its
// last text.
void ZintraScreens::UpdateQuibPointsDisplayed() {
    if (panels.titleScreenRegisteredPanel != nullptr && controller.Preferences() != nullptr) {
        panels.titleScreenRegisteredPanel->ModifyTextLabelUI(
            "QuibPointsText", std::to_string(controller.Preferences()->gameCurrencyPreferences.Coins()));
    }
    if (panels.customizeQuibRegisteredPanel != nullptr) {
        panels.customizeQuibRegisteredPanel->SetQuibPointsText();
    }
}

void ZintraScreens::OnShareResultsOnSocialMedia(void*, const ClickArgs&) {
    // An empty result means there is nothing to post, so the click ends here without opening
    // anything.
    const std::optional<std::string> text = RaceResults::ShareText(RaceJustFinished());
    if (text) {
        Orvalis::Utilities::TwitterShare::PostToTwitter(controller.App(), ZintraController::GameSettings(),
                                                        *text);
    }
}

// Records that the player pressed the button, not that a rating was given, and so ends the
// requests. The save comes before the store page opens, because that can take the player out of
// the game.
void ZintraScreens::OnRateAppGooglePlay(void*, const ClickArgs&) {
    controller.PlayerPrefs().userProvidedRating = true;
    controller.PlayerPrefs().IsModified = true;
    SavePreferences();
    OpenSettingsURL(ZintraController::StorePageKey(controller.App().Platform()));
}

void ZintraScreens::OnShareLinkGooglePlaySelected(void*, const ClickArgs&) {
    OpenSettingsURL(ZintraController::BROWSER_URL_GOOGLEPLAY_ZINTRA);
}

void ZintraScreens::OnShareLinkAppStoreSelected(void*, const ClickArgs&) {
    OpenSettingsURL(ZintraController::BROWSER_URL_APPLEAPPSTORE_ZINTRA);
}

// Takes the name of a setting, not an address; the address is looked up in the game settings, so a
// store page can change without touching these handlers.
void ZintraScreens::OpenSettingsURL(const char* settingsKey) {
    controller.App().OpenURL(ZintraController::GameSettings().GetString(settingsKey));
}

void ZintraScreens::OnMainMenuTrainingSelected(void*, const ClickArgs&) {
    // Clears a perfect-pi flag left over from an earlier race before training starts, since that
    // flag also decides how a finished race is described.
    controller.SetGameStateIsPerfectQuib(false);
    ShowModal(trainingMenuRegisteredPanel);
}

void ZintraScreens::OnTrainingLearnPiSelected(void*, const ClickArgs&) {
    if (trainingMenuRegisteredPanel != nullptr) {
        trainingMenuRegisteredPanel->ClosePanel(false);
    }
    // The session is counted and saved at its start, so leaving training halfway still counts it.
    controller.PlayerPrefs().IncreaseTrainingSessionCount();
    SavePreferences();
    controller.SetGameState(GameStateEnum::Training);
    controller.GameReset(-1);
}

void ZintraScreens::OnTrainingSettingsSelected(void*, const ClickArgs&) {
    // The race stands still while its settings are open; resuming is left to the panels reached
    // from here, by their cancel or apply buttons.
    controller.SetGamePaused(true);
    ShowModal(TrainingConfigurationRegisteredPanel);
}

void ZintraScreens::OnChangeTrainingStartPiDigitSelected(void*, const ClickArgs&) {
    controller.SetGamePaused(true);
    // The field is filled before the panel is shown, so it does not appear with text left from an
    // earlier visit.
    ShowCurrentSetting(startingPiDigitSelectionRegisteredPanel, "PiDigitsInputField",
                       controller.TrainingStartPiDigit());
    ShowModal(startingPiDigitSelectionRegisteredPanel);
}

void ZintraScreens::OnChangeQuibDigitShowPanel(void*, const ClickArgs&) {
    controller.SetGamePaused(true);
    ShowCurrentSetting(peekPiDigitSelectionRegisteredPanel, "PiDigitsPeekInputField",
                       controller.DigitsToShowForTraining());
    ShowModal(peekPiDigitSelectionRegisteredPanel);
}

// The text is handed on as typed, with no check here that it is a number. With nothing to apply,
// the race has to be resumed here, or it would stay paused after the panel has gone.
void ZintraScreens::OnChangeQuibStartingPointApply(void*, const ClickArgs&) {
    if (const std::optional<std::string> text =
            TypedText(startingPiDigitSelectionRegisteredPanel, "PiDigitsInputField")) {
        controller.OnChangeQuibStartingPointApply(*text);
    } else {
        controller.SetGamePaused(false);
    }
}

// Works like the starting point's apply, but reads the peek panel's own field, whose name must
// match the one filled in by OnChangeQuibDigitShowPanel.
void ZintraScreens::OnChangeQuibDigitPeekApply(void*, const ClickArgs&) {
    if (const std::optional<std::string> text =
            TypedText(peekPiDigitSelectionRegisteredPanel, "PiDigitsPeekInputField")) {
        controller.OnChangeQuibDigitPeekApply(*text);
    } else {
        controller.SetGamePaused(false);
    }
}

// Serves both setting panels. There is no value to restore, because the typed text is read when
// apply is pressed and not before.
void ZintraScreens::OnChangeQuibStartingPointCancel(void*, const ClickArgs&) {
    controller.SetGamePaused(false);
}

// Does nothing when the controller has no preferences object; a change made through PlayerPrefs is
// then not written out here.
void ZintraScreens::SavePreferences() {
    if (auto* preferences = controller.Preferences()) {
        preferences->SavePreferences();
    }
}

} // namespace Zintra
