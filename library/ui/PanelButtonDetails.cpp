/*
 * Constructors that fill a button's bundle from whichever parts the caller has; the parts left out
 * keep the defaults from the class, which PanelController reads as absent. Strings, handlers and
 * records are moved into place, while the image stays a plain pointer.
 */
#include "library/ui/PanelButtonDetails.h"

namespace Orvalis::UserInterface::PanelSystem {

PanelButtonDetails::PanelButtonDetails(std::string text, OptionalHandler onClick,
                                       PanelButtonClickEventArgsPtr clickEventArgs)
    : text(std::move(text)), OnClick(std::move(onClick)), clickEventArgs(std::move(clickEventArgs)) {}

// Has no handler, so the bundle adds nothing to the click beyond closing the panel when
// autoCloseOnClick is true.
PanelButtonDetails::PanelButtonDetails(std::string text, bool autoCloseOnClick)
    : text(std::move(text)), autoCloseOnClick(autoCloseOnClick) {}

PanelButtonDetails::PanelButtonDetails(Engine::Image* image, OptionalHandler onClick,
                                       PanelButtonClickEventArgsPtr clickEventArgs)
    : image(image), OnClick(std::move(onClick)), clickEventArgs(std::move(clickEventArgs)) {}

PanelButtonDetails::PanelButtonDetails(std::string text, Engine::Image* image, OptionalHandler onClick,
                                       PanelButtonClickEventArgsPtr clickEventArgs)
    : text(std::move(text)), image(image), OnClick(std::move(onClick)),
      clickEventArgs(std::move(clickEventArgs)) {}

// Without text or image, SetupButton leaves the label as it is and falls back to the panel's
// default graphic, if there is one.
PanelButtonDetails::PanelButtonDetails(OptionalHandler onClick, PanelButtonClickEventArgsPtr clickEventArgs)
    : OnClick(std::move(onClick)), clickEventArgs(std::move(clickEventArgs)) {}

PanelButtonDetails::PanelButtonDetails(std::string text, Engine::Image* image, bool autoCloseOnClick,
                                       OptionalHandler onClick, PanelButtonClickEventArgsPtr clickEventArgs)
    : text(std::move(text)), image(image), autoCloseOnClick(autoCloseOnClick), OnClick(std::move(onClick)),
      clickEventArgs(std::move(clickEventArgs)) {}

} // namespace Orvalis::UserInterface::PanelSystem
