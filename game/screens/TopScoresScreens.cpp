#include "game/screens/TopScoresScreens.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/race/RaceCatalogue.h"
#include "game/screens/QuibTopScoresPanelController.h"
#include "game/screens/ZintraScreens.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceManager.h"

namespace Zintra {

using Orvalis::UserInterface::PanelSystem::PanelButtonClickHandler;

namespace {
constexpr const char* PANELS_ROOT = "TopScoresPanels";
}

TopScoresScreens::TopScoresScreens(ZintraPlayerPreferences& playerPrefs,
                                   Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui,
                                   ZintraScreens& screens)
    : playerPrefs(playerPrefs), ui(ui), screens(screens) {}

void TopScoresScreens::SetupTopScoresPanels(Orvalis::UserInterface::PanelSystem::PanelController* title) {
    if (title != nullptr) {
        title->SetPanelButtonDetails(
            "TopScoresButton",
            PanelButtonClickHandler::Bind(this, &TopScoresScreens::OnShowPersonalTopScores), false);
    }
    Engine::SceneObject* root = ui.GetScene().Find(PANELS_ROOT);
    Engine::SceneObject* panel = root != nullptr ? root->FindDescendant(TOP_SCORES_PANEL) : nullptr;
    if (panel == nullptr) {
        Engine::Log::Error(std::string("TopScoresScreens: the scene has no panel ") + TOP_SCORES_PANEL + ".");
        return;
    }
    panel->SetParent(&ui.Owner(), false);
    topScoresPanelController = dynamic_cast<QuibTopScoresPanelController*>(ui.GetPanelInstance(*panel));
    if (topScoresPanelController == nullptr) {
        Engine::Log::Error(
            "TopScoresScreens: the TopScoresPanel template is not a QuibTopScoresPanelController.");
        return;
    }
    const auto& names = RaceCatalogue::RaceNames;
    const auto& lengths = RaceCatalogue::RaceLengths;
    const auto& stats = RaceCatalogue::PlayFabStatsNames;
    topScoresPanelController->SetContent(playerPrefs, {names.begin(), names.end()},
                                         {lengths.begin(), lengths.end()}, {stats.begin(), stats.end()},
                                         QuibTopScoresPanelController::TOP_SCORES_TYPE::LOCAL);
    topScoresPanelController->SetPanelButtonDetails(
        "MainMenuButton", PanelButtonClickHandler::Bind(&screens, &ZintraScreens::OnBackToMainMenuSelected),
        true);
    topScoresPanelController->SetPanelButtonThatBackButtonMapsTo("MainMenuButton");
}

void TopScoresScreens::OnShowPersonalTopScores(void*, const ClickArgs&) {
    if (topScoresPanelController != nullptr) {
        topScoresPanelController->RefreshListViewContent();
        topScoresPanelController->ShowPanel(true);
    }
}

} // namespace Zintra
