#pragma once

namespace Engine {

// Registers the Animator with the ComponentRegistry, so scene files can build it. Safe to call
// more than once.
class AnimationComponentTypes {
public:
    static void Register();
};

} // namespace Engine
