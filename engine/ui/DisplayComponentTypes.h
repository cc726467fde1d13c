#pragma once

namespace Engine {

// Registers the camera, collider, sprite, world-text and user-interface
// components with the ComponentRegistry under their class names, so scene files
// can build them. Safe to call more than once.
class DisplayComponentTypes {
public:
    static void Register();
};

} // namespace Engine
