#pragma once

#include "engine/math/Vector2.h"

#include <optional>
#include <string_view>

namespace Engine {

class Button;
class InputField;
class Scene;

// Lookups for scripted play and tests: find what a player could tap by name.
class UiQueries {
public:
    template <typename T> struct Target {
        T* element = nullptr;
        Vector2 center; // screen pixels
    };

    // The topmost button named name that a tap at its centre would press: active,
    // interactable (canvas groups included), not fully transparent, and not
    // covered there by another element. None when there is no such button.
    [[nodiscard]] static std::optional<Target<Button>> FindTopmostButton(Scene& scene, std::string_view name);
    // The same for an input field named name (it need not be focused).
    [[nodiscard]] static std::optional<Target<InputField>> FindTopmostInputField(Scene& scene,
                                                                                 std::string_view name);
};

} // namespace Engine
