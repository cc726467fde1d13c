#pragma once

#include "engine/core/EventHandler.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

namespace Orvalis::UserInterface::PanelSystem {

class PanelController;

// What a panel button's handler is told about the click. Records are shared: the one given when
// wiring a button is the one every click hands to the handler.
class PanelButtonClickEventArgs {
public:
    explicit PanelButtonClickEventArgs(PanelController* regPanel) : registeredPanel(regPanel) {}
    PanelButtonClickEventArgs(PanelController* regPanel, std::string argString)
        : registeredPanel(regPanel), argString(std::move(argString)) {}
    // Text is always the string argument, never the object one.
    PanelButtonClickEventArgs(PanelController* regPanel, const char* argString)
        : PanelButtonClickEventArgs(regPanel, std::string(argString)) {}
    PanelButtonClickEventArgs(PanelController* regPanel, std::string argString, int argInt)
        : registeredPanel(regPanel), argString(std::move(argString)), argInt(argInt) {}
    PanelButtonClickEventArgs(PanelController* regPanel, int argInt)
        : registeredPanel(regPanel), argInt(argInt) {}
    PanelButtonClickEventArgs(PanelController* regPanel, std::any argObject)
        : registeredPanel(regPanel), argObject(std::move(argObject)) {}

    PanelController* registeredPanel = nullptr;
    // Set only for clicks of buttons nobody wired.
    std::optional<std::string> buttonName;
    std::optional<std::string> argString;
    int argInt = 0;
    std::any argObject;
};

// A handler may be wired with no record at all; it then receives null.
using PanelButtonClickEventArgsPtr = std::shared_ptr<PanelButtonClickEventArgs>;

// Called with (sender, record). The sender is whatever raised the click: the button controller, or
// the panel for buttons wired directly with SetupButton. Handlers bound from the same object and
// member function are the same handler, which is what the wiring maps are keyed by.
using PanelButtonClickHandler = Engine::EventHandler<PanelButtonClickEventArgsPtr, void>;

} // namespace Orvalis::UserInterface::PanelSystem
