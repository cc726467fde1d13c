#pragma once

namespace Orvalis::UserInterface::PanelSystem {

// The empty record of a panel's own events (closed, released, in focus).
struct PanelEventArgs {};

} // namespace Orvalis::UserInterface::PanelSystem
