/*
 * Holds what a panel button should look like and do until PanelController reads it, either in
 * SetPanelButtonDetails, which uses the handler, record and close flag, or in SetupButton, which
 * also uses the text and image.
 */
#pragma once

#include "library/ui/PanelButtonClickEventArgs.h"

#include <optional>
#include <string>

namespace Engine {
class Image;
}

namespace Orvalis::UserInterface::PanelSystem {

// A button's wiring in one bundle: handler, its record, whether the click also closes the panel,
// and (for SetupButton) the label and graphic.
class PanelButtonDetails {
public:
    using OptionalHandler = std::optional<PanelButtonClickHandler>;

    PanelButtonDetails(std::string text, OptionalHandler onClick,
                       PanelButtonClickEventArgsPtr clickEventArgs);
    PanelButtonDetails(std::string text, bool autoCloseOnClick);
    PanelButtonDetails(Engine::Image* image, OptionalHandler onClick,
                       PanelButtonClickEventArgsPtr clickEventArgs);
    PanelButtonDetails(std::string text, Engine::Image* image, OptionalHandler onClick,
                       PanelButtonClickEventArgsPtr clickEventArgs);
    PanelButtonDetails(OptionalHandler onClick, PanelButtonClickEventArgsPtr clickEventArgs);
    PanelButtonDetails(std::string text, Engine::Image* image, bool autoCloseOnClick, OptionalHandler onClick,
                       PanelButtonClickEventArgsPtr clickEventArgs);

    // Absent text leaves the label unchanged; an empty string blanks it.
    std::optional<std::string> text;
    // Not owned; null selects the panel's default graphic if one is set.
    Engine::Image* image = nullptr;
    bool autoCloseOnClick = false;
    OptionalHandler OnClick;
    // SetupButton attaches the handler only when this is set; the controller route passes null on
    // to it.
    PanelButtonClickEventArgsPtr clickEventArgs;
};

} // namespace Orvalis::UserInterface::PanelSystem
