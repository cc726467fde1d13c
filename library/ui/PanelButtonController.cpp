/*
 * Joins one button, or the same-named buttons of a panel, to one set of click actions: panels to
 * show, handlers and a URL. Initialize subscribes to the buttons, and from then on a tap runs
 * OnButtonClicked, which can also be called without a tap. buttonClickInProgress is the state to
 * watch: while it is set, AddOnClickListener fills delayedClickEvents and ClearAllEvents only sets
 * delayedClearCall, and the end of OnButtonClicked applies the clear first and the additions
 * second.
 */
#include "library/ui/PanelButtonController.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "library/ui/PanelController.h"

#include <algorithm>

namespace Orvalis::UserInterface::PanelSystem {

PanelButtonController::PanelButtonController(PanelController& hostPanel, std::string buttonName)
    : hostPanel(&hostPanel), buttonName(std::move(buttonName)) {
    // The host's own object is visited first, then its descendants in hierarchy order.
    for (Engine::Button* button : hostPanel.Owner().GetComponentsInChildren<Engine::Button>(true)) {
        if (button->Owner().Name() == this->buttonName &&
            std::find(buttonsControlled.begin(), buttonsControlled.end(), button) ==
                buttonsControlled.end()) {
            buttonsControlled.push_back(button);
        }
    }
    // With no match the controller still works without buttons: its wiring runs when
    // OnButtonClicked is called directly.
    if (buttonsControlled.empty()) {
        Engine::Log::Error("PanelButtonController: The following button was not found in host game object " +
                           hostPanel.Owner().Name() + ": " + this->buttonName);
    }
}

PanelButtonController::PanelButtonController(PanelController& hostPanel, Engine::Button& button)
    : hostPanel(&hostPanel), buttonsControlled{&button}, buttonName(button.Owner().Name()) {}

// Removing the old listeners first keeps repeated calls from stacking this controller's own
// listener, and drops the panel's raw ones, so a tap is handled once.
void PanelButtonController::Initialize() {
    for (Engine::Button* button : buttonsControlled) {
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener(
            Engine::ButtonClickedEvent::Handler::Bind(this, &PanelButtonController::OnButtonClickListener));
    }
    ClearAllEvents(true);
}

void PanelButtonController::OnButtonClickListener(Engine::Button*, const Engine::ButtonClickArgs&) {
    OnButtonClicked();
}

void PanelButtonController::OnButtonClicked() {
    buttonClickInProgress = true;
    // By index: a shown panel may register more panels on this button while it is walked.
    const size_t panelCount = panelsToShow.size();
    // The entry is copied because showing a panel may grow the vector and move its elements.
    for (size_t i = 0; i < panelsToShow.size(); ++i) {
        PanelEntry entry = panelsToShow[i];
        entry.first->ShowPanel(entry.second);
    }
    const size_t handlerCount = clickEvents.size();
    for (size_t i = 0; i < clickEvents.size(); ++i) {
        HandlerEntry entry = clickEvents[i];
        entry.first(this, entry.second);
    }
    if (urlToOpenOnClick.has_value()) {
        hostPanel->GetScene().App().OpenURL(*urlToOpenOnClick);
    } else if (panelCount == 0 && handlerCount == 0) {
        Engine::Log::Info("No event associated with Click of button: " + buttonName);
    }
    buttonClickInProgress = false;
    // Clearing must precede the merge and must spare the delayed list. If a handler clears the
    // button and then adds one new handler, the old wiring goes and the new one alone is left.
    if (delayedClearCall) {
        ClearAllEvents(false);
        delayedClearCall = false;
    }
    for (HandlerEntry& entry : delayedClickEvents) {
        Put(clickEvents, std::move(entry.first), std::move(entry.second));
    }
    delayedClickEvents.clear();
}

void PanelButtonController::SetButtonsActiveState(bool isActive) {
    for (Engine::Button* button : buttonsControlled) {
        button->Owner().SetActive(isActive);
    }
}

void PanelButtonController::AddURLToOpenOnClick(std::string url) {
    urlToOpenOnClick = std::move(url);
}

void PanelButtonController::AddPanelToShowOnClick(PanelController& panel,
                                                  PanelShowParameters showParameters) {
    // A panel is listed once: registering it again replaces its parameters and keeps its place in
    // the order.
    auto found = std::find_if(panelsToShow.begin(), panelsToShow.end(),
                              [&panel](const PanelEntry& entry) { return entry.first == &panel; });
    if (found != panelsToShow.end()) {
        found->second = showParameters;
    } else {
        panelsToShow.emplace_back(&panel, showParameters);
    }
}

void PanelButtonController::AddOnClickListener(std::optional<PanelButtonClickHandler> eventHandler,
                                               PanelButtonClickEventArgsPtr args) {
    if (!eventHandler.has_value()) {
        return;
    }
    Put(buttonClickInProgress ? delayedClickEvents : clickEvents, std::move(*eventHandler), std::move(args));
}

// The argument counts only outside a click; during one the clear is postponed and later run with
// false.
void PanelButtonController::ClearAllEvents(bool alsoClearDelayedClickEvents) {
    if (buttonClickInProgress) {
        delayedClearCall = true;
        return;
    }
    urlToOpenOnClick.reset();
    clickEvents.clear();
    panelsToShow.clear();
    if (alsoClearDelayedClickEvents) {
        delayedClickEvents.clear();
    }
}

// Inserts or replaces by handler: wiring a handler with one record and then with a second leaves a
// single entry holding the second, in its original place. The order of first wiring is the calling
// order.
void PanelButtonController::Put(std::vector<HandlerEntry>& map, PanelButtonClickHandler handler,
                                PanelButtonClickEventArgsPtr args) {
    auto found = std::find_if(map.begin(), map.end(),
                              [&handler](const HandlerEntry& entry) { return entry.first == handler; });
    if (found != map.end()) {
        found->second = std::move(args);
    } else {
        map.emplace_back(std::move(handler), std::move(args));
    }
}

} // namespace Orvalis::UserInterface::PanelSystem
