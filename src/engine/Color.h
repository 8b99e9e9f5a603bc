// A linear RGBA colour with components in 0..1.
#pragma once

#include <algorithm>

// Value type whose arithmetic runs per component, alpha included, and does not clamp: white() +
// white() has 2 in all four components. A default colour is opaque black.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    bool operator==(const Color&) const = default;
    // Alpha is scaled too, so red() * 0.5f is (0.5, 0, 0, 0.5), and lerp depends on this to blend
    // alpha.
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }

    // From a at t = 0 to b at t = 1; t is clamped to [0, 1].
    static constexpr Color lerp(const Color& a, const Color& b, float t) {
        // Outside values land on an end colour: t = 1.5 becomes 1. At t = 0.25, black to white
        // gives 0.25 per channel and alpha 0.75 + 0.25 = 1.
        t = std::clamp(t, 0.0f, 1.0f);
        return a * (1.0f - t) + b * t;
    }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};
