#pragma once

namespace Orvalis::UserInterface::PanelSystem {
class PanelController;
}

namespace Zintra {

class QuibCustomTabViewPanelController;

// The panels the controller shows and hides itself, as the screen set-up took them from the user
// interface manager and hands them over in one piece; null where the scene lacks one (the manager
// has logged it).
struct ZintraPanels {
    using PanelController = Orvalis::UserInterface::PanelSystem::PanelController;

    PanelController* titleScreenRegisteredPanel = nullptr;
    PanelController* raceSelectRegisteredPanel = nullptr;
    PanelController* racePausedRegisteredPanel = nullptr;
    PanelController* gameUIRegisteredPanel = nullptr;
    PanelController* raceFinishedPanel = nullptr;
    PanelController* tipsPanel = nullptr;
    PanelController* firstPlaysPanelController = nullptr;
    PanelController* newRaceRecordRegisteredPanel = nullptr;
    QuibCustomTabViewPanelController* customizeQuibRegisteredPanel = nullptr;
    PanelController* customizationMenuRegisteredPanel = nullptr;
};

} // namespace Zintra
