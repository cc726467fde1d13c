#pragma once

#include "library/ui/PanelButtonClickEventArgs.h"
#include "library/ui/PanelShowParameters.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Button;
struct ButtonClickArgs;
} // namespace Engine

namespace Orvalis::UserInterface::PanelSystem {

class PanelController;

// Drives every button of one name under a panel: a click (or the back key) shows the panels
// registered for it, then calls its handlers, then opens its URL. Handlers may rewire this very
// button while it is being clicked; such changes wait until the click has been handled, so a
// handler that clears its button and adds new handlers leaves exactly the new ones wired.
class PanelButtonController {
public:
    using HandlerEntry = std::pair<PanelButtonClickHandler, PanelButtonClickEventArgsPtr>;
    using PanelEntry = std::pair<PanelController*, PanelShowParameters>;

    PanelButtonController(PanelController& hostPanel, std::string buttonName);
    PanelButtonController(PanelController& hostPanel, Engine::Button& button);
    PanelButtonController(const PanelButtonController&) = delete;
    PanelButtonController& operator=(const PanelButtonController&) = delete;

    // Takes the buttons over (template listeners stay, code listeners go) and empties the wiring.
    void Initialize();
    void OnButtonClicked();

    void SetButtonsActiveState(bool isActive);
    void AddURLToOpenOnClick(std::string url);
    void AddPanelToShowOnClick(PanelController& panel, PanelShowParameters showParameters);
    void AddOnClickListener(std::optional<PanelButtonClickHandler> eventHandler,
                            PanelButtonClickEventArgsPtr args);
    void ClearAllEvents(bool alsoClearDelayedClickEvents);
    void ClearAllEvents() { ClearAllEvents(true); }

    PanelController& HostPanel() const { return *hostPanel; }
    void SetHostPanel(PanelController& panel) { hostPanel = &panel; }
    const std::vector<Engine::Button*>& ButtonsControlled() const { return buttonsControlled; }
    const std::string& ButtonName() const { return buttonName; }
    const std::vector<PanelEntry>& PanelShowParametersDictionary() const { return panelsToShow; }
    const std::vector<HandlerEntry>& ClickEventDictionary() const { return clickEvents; }
    const std::vector<HandlerEntry>& DelayedClickEventDictionary() const { return delayedClickEvents; }
    const std::optional<std::string>& UrlToOpenOnClick() const { return urlToOpenOnClick; }

private:
    void OnButtonClickListener(Engine::Button* sender, const Engine::ButtonClickArgs& args);
    static void Put(std::vector<HandlerEntry>& map, PanelButtonClickHandler handler,
                    PanelButtonClickEventArgsPtr args);

    PanelController* hostPanel;
    std::vector<Engine::Button*> buttonsControlled;
    std::string buttonName;
    std::vector<PanelEntry> panelsToShow;
    std::vector<HandlerEntry> clickEvents;
    std::vector<HandlerEntry> delayedClickEvents;
    std::optional<std::string> urlToOpenOnClick;
    bool buttonClickInProgress = false;
    bool delayedClearCall = false;
};

} // namespace Orvalis::UserInterface::PanelSystem
