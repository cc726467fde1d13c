/*
 * Turns the live state of the panel stack and the message lines into JSON arrays, reading through
 * const references and changing nothing.
 */
#include "library/ui/UserInterfaceProbes.h"

#include "engine/ui/Text.h"
#include "library/ui/DisplayMessageManager.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceManager.h"

namespace Orvalis::UserInterface {

nlohmann::ordered_json UserInterfaceProbes::Panels(const PanelSystem::UserInterfaceManager& manager) {
    nlohmann::ordered_json panels = nlohmann::ordered_json::array();
    const auto& stack = manager.InUsePanelStack();
    // The stack keeps its topmost panel last, so it is walked backwards: [Menu, Dialog] is printed
    // as Dialog, Menu. Closed panels not yet released are listed too.
    for (auto panel = stack.rbegin(); panel != stack.rend(); ++panel) {
        panels.push_back({{"name", (*panel)->PanelName()},
                          {"modal", (*panel)->IsModal()},
                          {"showing", (*panel)->IsShowing()},
                          {"fading", (*panel)->IsFading()}});
    }
    return panels;
}

nlohmann::ordered_json UserInterfaceProbes::Messages(const DisplayMessageManager& manager) {
    nlohmann::ordered_json messages = nlohmann::ordered_json::array();
    // Keeps the manager's own order; an empty list gives an empty array, not null.
    for (const auto& line : manager.InUseLabelInstances()) {
        messages.push_back(
            {{"text", line->label->GetText()}, {"opacity", DisplayMessageManager::Opacity(*line)}});
    }
    return messages;
}

} // namespace Orvalis::UserInterface
