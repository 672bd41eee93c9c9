/*
 * Rectangles and affine transforms are combined here in plain float arithmetic, without shared
 * state.
 */
#include "platform/engine/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float Vec2::length() const {
    return std::hypot(x, y);
}

Rect Rect::intersection(const Rect& other) const {
    const float left = std::max(x, other.x);
    const float bottom = std::max(y, other.y);
    // Rectangles that lie apart give size 0, not a negative one: spans 0 to 10 and 20 to 30 give
    // left 20 and width 0.
    return {left, bottom, std::max(0.0f, std::min(right(), other.right()) - left),
            std::max(0.0f, std::min(top(), other.top()) - bottom)};
}

Rect Rect::united(const Rect& other) const {
    if (other.empty()) return *this;
    if (empty()) return other;
    const float left = std::min(x, other.x);
    const float bottom = std::min(y, other.y);
    return {left, bottom, std::max(right(), other.right()) - left, std::max(top(), other.top()) - bottom};
}

Rect Affine::apply(const Rect& rect) const {
    const Vec2 middle = apply(rect.center());
    // The centre maps to the centre, and absolute values add up the reach of both sides: a quarter
    // turn makes 4 by 2 into 2 by 4.
    const float width = std::abs(a * rect.width) + std::abs(c * rect.height);
    const float height = std::abs(b * rect.width) + std::abs(d * rect.height);
    return {middle.x - width / 2, middle.y - height / 2, width, height};
}

Affine Affine::operator*(const Affine& inner) const {
    const Vec2 shift = apply(Vec2(inner.tx, inner.ty));
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            shift.x,
            shift.y};
}

Affine Affine::inverse() const {
    const float determinant = a * d - b * c;
    const float k = determinant == 0 ? std::numeric_limits<float>::quiet_NaN() : 1 / determinant;
    // The shift is undone in the scaled-back space: for scale 2 and `tx` 6 it is -3, so 10 goes
    // back to 2.
    return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

float Affine::scale() const {
    return std::hypot(a, b);
}

}  // namespace engine
