#pragma once

#include "library/ui/PanelButtonClickEventArgs.h"

namespace Orvalis::UserInterface::PanelSystem {
class PanelController;
class UserInterfaceManager;
} // namespace Orvalis::UserInterface::PanelSystem

namespace Zintra {

class QuibTopScoresPanelController;
class ZintraPlayerPreferences;
class ZintraScreens;

// The top-scores screen: the personal board of the player's own records, one tab per race, opened
// from the title screen's scores button and left for the main menu. Its panel comes in its own scene
// file; set-up moves it onto the user interface manager's canvas like every other panel.
class TopScoresScreens {
public:
    using ClickArgs = Orvalis::UserInterface::PanelSystem::PanelButtonClickEventArgsPtr;

    static constexpr const char* TOP_SCORES_PANEL = "TopScoresPanel";

    TopScoresScreens(ZintraPlayerPreferences& playerPrefs,
                     Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui, ZintraScreens& screens);

    // Once, after the title screen has been taken from the manager; title may be null.
    void SetupTopScoresPanels(Orvalis::UserInterface::PanelSystem::PanelController* title);

    // Refills the lists first, so a record set since the last opening is listed.
    void OnShowPersonalTopScores(void* sender, const ClickArgs& args);

    // Null when the scene lacks the panel (logged).
    [[nodiscard]] QuibTopScoresPanelController* TopScoresPanel() const { return topScoresPanelController; }

private:
    ZintraPlayerPreferences& playerPrefs;
    Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui;
    ZintraScreens& screens;
    QuibTopScoresPanelController* topScoresPanelController = nullptr;
};

} // namespace Zintra
