/*
 * Small value types for vectors, colours and rectangles, with their arithmetic and interpolation.
 * Operators return new values and leave their operands alone. Equality compares floats exactly, so
 * two results computed by different routes may differ in the last bits.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vel {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
    // Implicit, so a Vec2 can be passed where a Vec3 is expected.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Component-wise product, used for scales.
    constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Colour with components 0..1, as scene files and tints use it.
struct Color {
    // The default is opaque white, so multiplying by a colour nobody set changes nothing.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Alpha is multiplied too: two half-transparent colours of 0.5 give 0.25.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Clamping first keeps 1.2 at 255 instead of overflowing the byte. Rounding is to nearest: 0.5
    // gives 127.5, which becomes 128.
    static uint8_t Byte(float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // The low edges are inside and the high edges are not, so a point on the border between two
    // adjoining rectangles belongs to just one. A rectangle of zero width or height contains no
    // point.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr bool operator==(const Rect&) const = default;
    // The overlap of two rectangles; empty (zero size) where they do not meet.
    Rect Intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        // {0, 0, 10, 10} with {6, 4, 10, 10} gives corners 6, 4 and 10, 10, so {6, 4, 4, 6}. Where
        // they do not meet, a difference turns negative and is raised to 0.
        float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

// t is not limited: Lerp(0, 10, 1.5) gives 15. Pass it through Clamp01 to stay between the ends.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace vel
