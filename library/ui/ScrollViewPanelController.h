#pragma once

#include "library/ui/PanelController.h"

namespace Orvalis::UserInterface::PanelSystem {

// A panel holding a scroll area; it behaves exactly as a plain panel.
class ScrollViewPanelController : public PanelController {};

} // namespace Orvalis::UserInterface::PanelSystem
