#pragma once

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Orvalis::UserInterface {

// One transient line: its pooled text object and its timing, in seconds of unscaled time.
struct DisplayMessageSettings {
    Engine::SceneObject* textObject = nullptr;
    Engine::Text* label = nullptr;
    float displayDelayTime = 0.0f;
    // The time of the request, then of the display.
    float displayStartTime = 0.0f;
    float displayDuration = 0.0f;
    float fadeDuration = 0.0f;
    bool isFading = false;
};

} // namespace Orvalis::UserInterface
