#pragma once

#include <string>

namespace Orvalis::UserInterface {

// Which toggle of a scrollable list was tapped.
struct ToggleButtonClickEventArgs {
    std::string ButtonName;
    int ItemIndex = 0;
};

} // namespace Orvalis::UserInterface
