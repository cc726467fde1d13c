#pragma once

#include <string>
#include <vector>

namespace Engine {

// What a track animates on its object. Numbers interpolate linearly; sprites switch at their keys.
enum class AnimatedProperty { PositionX, PositionY, Rotation, ScaleX, ScaleY, Sprite };

// One animated value of one object, found by its path below the animated object ("" is the
// animated object itself). Keys are sorted by time; before the first and after the last key the
// value holds.
struct AnimationTrack {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };
    struct SpriteKey {
        float time = 0.0f;
        std::string sprite;
    };

    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Key> keys;             // numeric properties
    std::vector<SpriteKey> spriteKeys; // AnimatedProperty::Sprite

    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] const std::string& SpriteAt(float time) const;
};

} // namespace Engine
