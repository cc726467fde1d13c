/*
 * The three-component counterpart of Vector2, with conversions between the two. Arithmetic and
 * length treat z like x and y, so code that wants flat distances has to convert first.
 */
#pragma once

#include "engine/math/Vector2.h"

#include <cmath>

namespace Engine {

// A position, scale or direction in the scene; z only orders drawing, the game is flat.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Vector3 FromVector2(Vector2 v, float z = 0.0f) { return {v.x, v.y, z}; }
    // Drops z, so a trip through Vector2 and back lands at depth 0 unless z is passed to
    // FromVector2 again.
    constexpr Vector2 ToVector2() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Depth counts here: (0, 0, 0) and (3, 4, 12) are 13 apart, but 5 apart after ToVector2.
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude();
    }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }

    friend constexpr bool operator==(Vector3, Vector3) = default;
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator*(float s, Vector3 a) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator/(Vector3 a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}
constexpr Vector3& operator+=(Vector3& a, Vector3 b) {
    return a = a + b;
}
constexpr Vector3& operator-=(Vector3& a, Vector3 b) {
    return a = a - b;
}

} // namespace Engine
