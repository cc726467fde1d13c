#pragma once

namespace Orvalis::UserInterface {

// Registers the panel library's components with the ComponentRegistry under their class names,
// so scene files can build panels, lists and message displays. Safe to call more than once.
class UserInterfaceComponentTypes {
public:
    static void Register();
};

} // namespace Orvalis::UserInterface
