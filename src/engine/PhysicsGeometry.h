// The shape math under the physics: colliders as world-space spheres, boxes and capsules, and the
// ray, sweep, distance and overlap tests between them. Only the physics files use it.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/MathTypes.h"

enum class ShapeType : std::uint8_t { sphere, box, capsule };

struct Aabb {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
};

// A collider as it stands in the world. Built shapes are finite with positive sizes.
struct WorldShape {
    ShapeType type = ShapeType::sphere;
    Vector3 center{0.0f};  // the middle of every shape
    // Box: its unit local axes. Capsule: axes[0] runs along the segment between the cap centres.
    Vector3 axes[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    Vector3 halfExtents{0.0f};  // box only
    float radius = 0.0f;        // sphere and capsule
    float halfLength = 0.0f;    // capsule: half the segment between the cap centres, >= 0
};

struct Sphere {
    Vector3 center{0.0f};
    float radius = 0.0f;
};

struct ShapeHit {
    float distance = 0.0f;  // along the cast direction, >= 0
    Vector3 normal{0.0f};   // unit, out of the shape
};

struct SurfaceDistance {
    float distance = 0.0f;  // to the surface; negative inside
    Vector3 normal{0.0f};   // unit, out of the shape at the nearest surface point
};

Aabb boundsOf(const WorldShape& shape);
inline bool intersects(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}
Sphere boundingSphere(const WorldShape& shape);

// Where a sphere of radius `inflate` sent from `origin` along the unit `direction` first touches
// the shape, no farther than maxDistance; a ray when inflate is 0. A sphere that starts closer
// than `inflate` to the shape (a ray that starts inside) does not hit it.
bool castAgainst(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance,
                 float inflate, ShapeHit& hit);
// Signed distance from a point to the shape's surface.
SurfaceDistance distanceTo(const WorldShape& shape, Vector3 point);
// True when the two shapes overlap or touch.
bool overlaps(const WorldShape& a, const WorldShape& b);
