#pragma once

#include <nlohmann/json.hpp>

namespace Orvalis::UserInterface {

class DisplayMessageManager;
namespace PanelSystem {
class UserInterfaceManager;
}

// What scripted play prints about the user interface.
class UserInterfaceProbes {
public:
    // The panels in use, topmost first: [{"name", "modal", "showing", "fading"}].
    static nlohmann::ordered_json Panels(const PanelSystem::UserInterfaceManager& manager);
    // The transient lines on screen, newest first: [{"text", "opacity"}].
    static nlohmann::ordered_json Messages(const DisplayMessageManager& manager);
};

} // namespace Orvalis::UserInterface
