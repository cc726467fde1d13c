#pragma once

namespace Zintra {

// How the race camera is fitted to a portrait screen taller than 3:2: a larger orthographic size
// that keeps about the visible width of a 4:3 screen, and how far the camera and the customization
// stage move up so the ground stays above the number pad. Screens of aspect 1.5 or less keep
// everything as it is.
struct CameraFit {
    float orthographicSize = 0.0f;
    float cameraRaise = 0.0f;
    float customizationRaise = 0.0f;

    // aspect is screen height ÷ screen width.
    [[nodiscard]] static CameraFit For(float aspect, float orthographicSize);
};

} // namespace Zintra
