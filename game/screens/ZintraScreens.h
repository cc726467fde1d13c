#pragma once

#include "engine/core/Subscription.h"
#include "game/customization/CustomizationScreens.h"
#include "game/race/FinishedRace.h"
#include "game/screens/FriendsScreens.h"
#include "game/screens/TopScoresScreens.h"
#include "game/screens/ZintraPanels.h"
#include "library/ui/PanelButtonClickEventArgs.h"
#include "library/ui/PanelEventArgs.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvalis::UserInterface::PanelSystem {
class PanelController;
class UserInterfaceManager;
} // namespace Orvalis::UserInterface::PanelSystem

namespace Zintra {

class ZintraController;

// The game's screens: takes every panel the game uses from the user interface manager once, wires
// their buttons and back keys, and moves the player between the title screen, the race selection,
// a race's results and the menus. It drives the race only through the controller's public
// operations (game state, resets, scene set-up). Each group of screens is set up by its own
// function, so a screen added later brings its own Setup… without touching the others.
class ZintraScreens {
public:
    using PanelController = Orvalis::UserInterface::PanelSystem::PanelController;
    using ClickArgs = Orvalis::UserInterface::PanelSystem::PanelButtonClickEventArgsPtr;
    using PanelEventArgs = Orvalis::UserInterface::PanelSystem::PanelEventArgs;

    ZintraScreens(ZintraController& controller,
                  Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui);

    // Once, after the manager has registered the panels and before the first main menu: wires
    // every panel and hands back the ones the controller shows itself.
    [[nodiscard]] ZintraPanels SetupUIPanels();

    // Navigation.
    void OnMainMenuRaceSelected(void* sender, const ClickArgs& args);
    void OnBackToMainMenuSelected(void* sender, const ClickArgs& args);
    void OnTrainingHowToPlaySelected(void* sender, const ClickArgs& args);
    void OnHowToPlayPanelRaceTypesButton(void* sender, const ClickArgs& args);
    void OnRaceTypesPanelBackButton(void* sender, const ClickArgs& args);
    void OnMainMenuQuibPointsContainerSelected(void* sender, const ClickArgs& args);
    void RequestStoreRating();

    // The store: rating, and the share link's two store pages.
    void OnRateAppGooglePlay(void* sender, const ClickArgs& args);
    void OnShareLinkGooglePlaySelected(void* sender, const ClickArgs& args);
    void OnShareLinkAppStoreSelected(void* sender, const ClickArgs& args);

    // Races and their results.
    void OnDistanceRaceSelected(void* sender, const ClickArgs& args);
    void OnPerfectPIRaceSelected(void* sender, const ClickArgs& args);
    void OnRestartFixedRaceSelected(void* sender, const ClickArgs& args);
    void OnUnPauseRaceSelected(void* sender, const ClickArgs& args);
    void OnRaceFinishedPanelClosing(PanelController* sender, const PanelEventArgs& args);
    // Shows the trophy screen with the record line, when there is one.
    bool ShowNewRecordScreen(const std::optional<std::string>& record);
    void OnNewRecordScreenPanelClosing(void* sender, const ClickArgs& args);
    // As the race runs out and its finished banner shows: decides on the trophy against the
    // records as they stood, then writes the race's records and points and saves them, so that
    // quitting on the banner or the trophy screen keeps them.
    void RecordFinishedRace();
    void SummarizeRaceAndDisplay(bool isNewRecord);
    void UpdateQuibPointsDisplayed();
    // Once a start, over whatever screen is up: saved data could not be read (wholly or in part),
    // and where the copies of those files are. Nothing when there are none.
    void TellOfUnreadableSavedData(const std::vector<std::string>& keptCopies);
    // Posts the results of the race just finished through the share link; nothing in the
    // perfect-pi race, which has no time to tell.
    void OnShareResultsOnSocialMedia(void* sender, const ClickArgs& args);

    // Training menus.
    void OnMainMenuTrainingSelected(void* sender, const ClickArgs& args);
    void OnTrainingLearnPiSelected(void* sender, const ClickArgs& args);
    void OnTrainingSettingsSelected(void* sender, const ClickArgs& args);
    void OnChangeTrainingStartPiDigitSelected(void* sender, const ClickArgs& args);
    void OnChangeQuibDigitShowPanel(void* sender, const ClickArgs& args);
    void OnChangeQuibStartingPointApply(void* sender, const ClickArgs& args);
    void OnChangeQuibDigitPeekApply(void* sender, const ClickArgs& args);
    void OnChangeQuibStartingPointCancel(void* sender, const ClickArgs& args);

    // The race just finished: its trophy line, if it set a record, and the points it earned.
    std::optional<std::string> newRecordText;
    int pointsEarned = 0;

    // Panels in use; null when the scene lacks them (the manager has logged it).
    PanelController* raceCompleteRegisteredPanel = nullptr;
    PanelController* trainingMenuRegisteredPanel = nullptr;
    PanelController* howToPlayRegisteredPanel = nullptr;
    PanelController* raceTypesRegisteredPanel = nullptr;
    PanelController* quibPointsRewardNotificationRegisteredPanel = nullptr;
    PanelController* TrainingConfigurationRegisteredPanel = nullptr;
    PanelController* startingPiDigitSelectionRegisteredPanel = nullptr;
    PanelController* peekPiDigitSelectionRegisteredPanel = nullptr;
    PanelController* gameUpdateNotificationPanel = nullptr;
    PanelController* shareLinkPanel = nullptr;
    PanelController* ratingPanel = nullptr;

    [[nodiscard]] TopScoresScreens& TopScores() { return topScoresScreens; }
    [[nodiscard]] bool RatingAlreadyRequested() const { return ratingAlreadyRequested; }
    [[nodiscard]] FriendsScreens& Friends() { return friendsScreens; }

private:
    void SetupTitleAndRacePanels();
    void SetupRaceResultPanels();
    void SetupTrainingPanels();
    void SetupHelpPanels();
    void SetupNoticePanels();
    [[nodiscard]] FinishedRace RaceJustFinished() const;
    void SavePreferences();
    void OpenSettingsURL(const char* settingsKey);

    ZintraController& controller;
    Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui;
    ZintraPanels panels;
    CustomizationScreens customizationScreens{controller, ui, panels};
    TopScoresScreens topScoresScreens;
    FriendsScreens friendsScreens{controller, ui, *this};
    bool ratingAlreadyRequested = false;
    Engine::Subscription raceFinishedClosing;
};

} // namespace Zintra
