// An axis-aligned rectangle by its corners, in whatever plane the caller works in (screen pixels
// for the UI's hit tests and drawing).
#pragma once

#include <algorithm>

#include "engine/MathTypes.h"

struct Rect {
    Vector2 min{0.0f};
    Vector2 max{0.0f};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    // Inclusive at the minimum edges, exclusive at the maximum ones, so rectangles that share an
    // edge never both contain a point on it.
    bool Contains(Vector2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    bool operator==(const Rect&) const = default;

    // The smallest rectangle holding both.
    static Rect encapsulate(const Rect& a, const Rect& b) {
        return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
    }
};
