#pragma once

namespace Engine {

// Touch and key input of the scene, snapshot once at the start of every frame.
class Input {
public:
    void BeginFrame() {}
};

} // namespace Engine
