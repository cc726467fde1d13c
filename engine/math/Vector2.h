/*
 * Plain two-float arithmetic by value, with the compound assignments built on the binary operators
 * and distance on the length of a difference.
 */
#pragma once

#include <cmath>

namespace Engine {

// A point or direction in the plane, in world units unless stated.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.Magnitude(); }

    // Compares exactly, with no tolerance, so two calculations that differ only by float rounding
    // are unequal.
    friend constexpr bool operator==(Vector2, Vector2) = default;
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float s) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator*(float s, Vector2 a) {
    return {a.x * s, a.y * s};
}
// The divisor must not be zero, or the components become infinite or NaN; callers check it first.
constexpr Vector2 operator/(Vector2 a, float s) {
    return {a.x / s, a.y / s};
}
constexpr Vector2& operator+=(Vector2& a, Vector2 b) {
    return a = a + b;
}
constexpr Vector2& operator-=(Vector2& a, Vector2 b) {
    return a = a - b;
}

} // namespace Engine
