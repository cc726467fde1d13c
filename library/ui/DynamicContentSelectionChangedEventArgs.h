#pragma once

#include <string>

namespace Orvalis::UserInterface {

class ToggleButtonController;

// A scrollable toggle list's new selection; index −1 and no toggle when nothing is selected.
struct DynamicContentSelectionChangedEventArgs {
    std::string ParentGameObjectName;
    int SelectedIndex = -1;
    ToggleButtonController* SelectedToggleButton = nullptr;
    // The tapped toggle's identity, also when the tap cleared the selection.
    std::string SelectedName;
};

} // namespace Orvalis::UserInterface
