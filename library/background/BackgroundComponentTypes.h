#pragma once

namespace Orvalis::Gaming2D::ScrollingBackground {

// Registers the background controller and the plain layer with the ComponentRegistry under their
// class names, so scene files can build layers. Safe to call more than once.
class BackgroundComponentTypes {
public:
    static void Register();
};

} // namespace Orvalis::Gaming2D::ScrollingBackground
