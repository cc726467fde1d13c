#pragma once

#include <string>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Orvalis::UserInterface::PanelSystem {

// A tab view's page change: the tab button tapped (null when code changed the page) and the page.
struct TabViewPanelChangeEventArgs {
    Engine::Button* ButtonClicked = nullptr;
    Engine::SceneObject* Panel = nullptr;
    std::string callbackTag;
};

} // namespace Orvalis::UserInterface::PanelSystem
