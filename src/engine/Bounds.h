// An axis-aligned box in world space: how far a collider reaches.
#pragma once

#include "engine/MathTypes.h"

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size on each axis, never negative

    Bounds() = default;
    Bounds(Vector3 middle, Vector3 halfSize) : center(middle), extents(halfSize) {}

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    // True when the point lies inside or on the surface.
    bool Contains(Vector3 point) const {
        const Vector3 d = glm::abs(point - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // True when the two boxes overlap or touch.
    bool Intersects(const Bounds& other) const {
        const Vector3 d = glm::abs(other.center - center);
        const Vector3 reach = extents + other.extents;
        return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
    }
};
