#pragma once

namespace Zintra {

// Registers the Quib's avatar components (and the engine's Animator they drive) with the
// ComponentRegistry, so scene files can build the Quib. Safe to call more than once.
class AvatarComponentTypes {
public:
    static void Register();
};

} // namespace Zintra
