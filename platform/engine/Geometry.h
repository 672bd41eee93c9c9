#pragma once

#include <cstdint>

/// Points, sizes, colours and transforms. Lengths are design points, and y points up.
namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(double x, double y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    bool operator==(const Vec2&) const = default;
    float length() const;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(double width, double height)
        : width(static_cast<float>(width)), height(static_cast<float>(height)) {}

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    bool operator==(const Size&) const = default;
    /// The point that lies at these fractions of the width and the height.
    constexpr Vec2 at(Vec2 fractions) const { return {width * fractions.x, height * fractions.y}; }
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(Vec2 origin, Size size) : x(origin.x), y(origin.y), width(size.width), height(size.height) {}
    constexpr Rect(double x, double y, double width, double height) : Rect({x, y}, {width, height}) {}

    bool operator==(const Rect&) const = default;
    constexpr Vec2 origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr Vec2 at(Vec2 fractions) const { return origin() + size().at(fractions); }
    constexpr Vec2 center() const { return origin() + size().center(); }
    constexpr float right() const { return x + width; }
    constexpr float top() const { return y + height; }
    constexpr bool empty() const { return !(width > 0 && height > 0); }
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
    constexpr bool overlaps(const Rect& r) const {
        return x < r.right() && r.x < right() && y < r.top() && r.y < top();
    }
    Rect intersection(const Rect& other) const;
    /// The smallest rectangle around both; an empty one adds nothing.
    Rect united(const Rect& other) const;
};

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    bool operator==(const Color&) const = default;
    constexpr Color withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
};

/// Runs from `from` to `to` in the direction of `along`; the default runs downwards.
struct Gradient {
    Color from;
    Color to;
    Vec2 along{0, -1};
};

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The upright rectangle around the mapped one.
    Rect apply(const Rect& rect) const;
    /// `inner` first, then this.
    Affine operator*(const Affine& inner) const;
    /// Of a transform that scales by 0, one that maps every point to NaN, so that nothing is hit through it.
    Affine inverse() const;
    /// How long the unit x vector becomes.
    float scale() const;
};

enum class HAlign { left, center, right };
enum class VAlign { top, center, bottom };

/// The point of a node that its position names, as fractions of its size.
namespace anchor {
inline constexpr Vec2 topLeft{0, 1}, middleTop{0.5, 1}, topRight{1, 1};
inline constexpr Vec2 middleLeft{0, 0.5}, middle{0.5, 0.5}, middleRight{1, 0.5};
inline constexpr Vec2 bottomLeft{0, 0}, middleBottom{0.5, 0}, bottomRight{1, 0};
}  // namespace anchor

}  // namespace engine
