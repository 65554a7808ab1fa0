#pragma once
// Vectors, colours and the small numeric helpers every behaviour uses.

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v, float z_ = 0.f) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
};

// Colour channels are floats 0..1, as the game's tints are given.
struct Color {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color bytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

namespace math {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

inline float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// One eased step: value moves by (target - value) * factor, the factor clamped to 0..1.
// Pass factor * dt for a factor given per second.
inline float easedStep(float value, float target, float factor) {
    return value + (target - value) * clamp01(factor);
}
inline Vec3 easedStep(Vec3 value, Vec3 target, float factor) {
    const float f = clamp01(factor);
    return value + (target - value) * f;
}

// Critically damped smoothing towards target; velocity is kept by the caller between calls.
// Never overshoots the target (the usual game-programming form with an overshoot guard).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

// Signed angle in degrees folded into (-180, 180].
float wrapAngle(float degrees);

}  // namespace math
}  // namespace engine
