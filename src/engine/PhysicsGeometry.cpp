/*
 * Answers distance, cast and overlap questions about spheres, capsules and oriented boxes. A
 * moving sphere is cast as a ray against the shape grown by the sphere's radius, so one set of ray
 * tests serves both rays and sweeps. Box tests rotate the query into the box's own axes and turn
 * the normal back afterwards; lengths survive this because the axes are unit and perpendicular.
 * Capsules are handled as a segment with a radius. Casts expect a unit direction and report no hit
 * when they start inside the grown shape, so overlaps have to be resolved separately, through the
 * signed distance.
 */
#include "engine/PhysicsGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Below this a direction component or a squared length counts as parallel or empty.
constexpr float kTiny = 1e-12f;
// Golden-section steps when minimising a distance along a segment: the bracket shrinks to
// 0.618^40, about 4e-9 of the segment.
constexpr int kSegmentSearchSteps = 40;

// The fallback covers a zero vector, where the division would give NaN.
Vector3 unitOr(Vector3 v, Vector3 fallback) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : fallback;
}

// Dot products with the axes undo the box's rotation only while the axes are unit length and
// mutually perpendicular.
Vector3 toLocal(const WorldShape& box, Vector3 point) {
    const Vector3 d = point - box.center;
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

Vector3 toLocalDirection(const WorldShape& box, Vector3 v) {
    return {glm::dot(v, box.axes[0]), glm::dot(v, box.axes[1]), glm::dot(v, box.axes[2])};
}

Vector3 toWorldDirection(const WorldShape& box, Vector3 v) {
    return box.axes[0] * v.x + box.axes[1] * v.y + box.axes[2] * v.z;
}

// The half length runs from the centre to the centre of an end sphere, without the radius. With
// half length 1 and radius 0.5 the ends lie at 1 and -1 along the axis, and the tips at 1.5 and
// -1.5.
Vector3 capsuleEnd(const WorldShape& capsule, float side) {
    return capsule.center + capsule.axes[0] * (capsule.halfLength * side);
}

Vector3 closestOnSegment(Vector3 a, Vector3 b, Vector3 point) {
    const Vector3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared <= kTiny) return a;
    // The clamp keeps the result between the ends: a point past b projects to t above 1 and gets b
    // itself.
    const float t = std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

// The distance is signed: a point 0.4 from the core of a radius 1 shape gets -0.6. Exactly on the
// core no direction is better than another, so up is used.
SurfaceDistance roundDistance(Vector3 core, float radius, Vector3 point) {
    const Vector3 offset = point - core;
    const float length = glm::length(offset);
    return {length - radius, length > 0.0f ? offset / length : Vector3(0, 1, 0)};
}

SurfaceDistance boxDistance(const WorldShape& box, Vector3 point) {
    const Vector3 local = toLocal(box, point);
    const Vector3 e = box.halfExtents;
    const Vector3 outside = glm::abs(local) - e;
    if (outside.x > 0.0f || outside.y > 0.0f || outside.z > 0.0f) {
        const Vector3 gap = local - glm::clamp(local, -e, e);
        const float length = glm::length(gap);
        return {length, toWorldDirection(box, gap / length)};
    }
    // Inside, or on the surface, every component is zero or less and the largest belongs to the
    // nearest face. For half extents (1,2,3) and local point (0.5,0,0) they are (-0.5,-2,-3),
    // giving distance -0.5 and the +x normal.
    int axis = 0;
    if (outside.y > outside[axis]) axis = 1;
    if (outside.z > outside[axis]) axis = 2;
    Vector3 normal(0.0f);
    normal[axis] = local[axis] < 0.0f ? -1.0f : 1.0f;
    return {outside[axis], toWorldDirection(box, normal)};
}

// Origin outside the sphere: the first touch ahead, if any.
bool raySphere(Vector3 center, float radius, Vector3 origin, Vector3 direction, float maxDistance,
               ShapeHit& hit) {
    // Solved without the usual quadratic's leading term, which is 1 for a unit direction. With
    // radius 1 at the origin and a ray from (-5,0.6,0) along +x, `along` is -5, the closest
    // approach is 0.6 off centre, h is 0.64 and the touch comes at 5 - 0.8 = 4.2.
    const Vector3 offset = origin - center;
    const float along = glm::dot(offset, direction);
    if (along > 0.0f) return false;
    // Measured from the closest approach, which keeps precision for far origins.
    const Vector3 closest = offset - direction * along;
    const float h = radius * radius - glm::dot(closest, closest);
    if (h < 0.0f) return false;
    // Rounding can put an origin resting on the surface slightly inside it; the clamp turns that
    // small negative distance into zero.
    const float t = std::max(0.0f, -along - std::sqrt(h));
    if (t > maxDistance) return false;
    hit = {t, unitOr(origin + direction * t - center, -direction)};
    return true;
}

// Origin outside the capsule: the nearest first touch of its side and its two end spheres.
bool rayCapsule(Vector3 a, Vector3 b, float radius, Vector3 origin, Vector3 direction,
                float maxDistance, ShapeHit& hit) {
    bool found = false;
    float limit = maxDistance;
    const Vector3 ab = b - a;
    const float length = glm::length(ab);
    if (length > 0.0f) {
        // The side: a circle in the plane across the axis.
        const Vector3 axis = ab / length;
        const Vector3 oa = origin - a;
        const Vector3 acrossOrigin = oa - axis * glm::dot(oa, axis);
        const Vector3 acrossDirection = direction - axis * glm::dot(direction, axis);
        const float speed = glm::dot(acrossDirection, acrossDirection);
        // `speed` is the squared length of the direction's part across the axis. A ray almost
        // parallel to the axis makes it vanish, and then only the end spheres can be met.
        if (speed > kTiny) {
            const float tClosest = -glm::dot(acrossOrigin, acrossDirection) / speed;
            const Vector3 closest = acrossOrigin + acrossDirection * tClosest;
            const float h = radius * radius - glm::dot(closest, closest);
            // Only a ray from outside the side, heading in, can meet it first.
            const bool approaching =
                glm::dot(acrossOrigin, acrossOrigin) >= radius * radius && tClosest > 0.0f;
            // Dividing h by the squared speed converts the half chord into distance along the ray.
            // The -1 marks a miss, which the test of t below rejects.
            const float t =
                approaching && h >= 0.0f ? std::max(0.0f, tClosest - std::sqrt(h / speed)) : -1.0f;
            // The circle stands for an endless cylinder, so a touch counts only between the two
            // ends; past them the end spheres take over.
            const float along = glm::dot(oa + direction * t, axis);
            if (t >= 0.0f && t <= limit && along >= 0.0f && along <= length) {
                hit = {t, unitOr(acrossOrigin + acrossDirection * t, -direction)};
                limit = t;
                found = true;
            }
        }
    }
    ShapeHit cap;
    for (Vector3 end : {a, b}) {
        // Passing the shrinking limit makes a later candidate win only if it is no farther than
        // the best so far.
        if (raySphere(end, radius, origin, direction, limit, cap)) {
            hit = cap;
            limit = cap.distance;
            found = true;
        }
    }
    return found;
}

struct SlabHit {
    float enter = 0.0f;
    float exit = 0.0f;
    int axis = 0;  // the axis whose face the ray enters through
};

// The ray's span inside an axis-aligned box centred at the origin, in local coordinates.
bool raySlabs(Vector3 origin, Vector3 direction, Vector3 halfExtents, SlabHit& slab) {
    // Starts with the whole line and cuts it down by one pair of faces at a time. For half extents
    // of 1, an origin at (-3,0,0) and direction +x, the x faces leave the span from 2 to 4; the
    // other axes are parallel and only check that the origin lies between their faces.
    slab = {-kInfinity, kInfinity, 0};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(direction[i]) < kTiny) {
            if (std::fabs(origin[i]) > halfExtents[i]) return false;
            continue;
        }
        const float inverse = 1.0f / direction[i];
        float near = (-halfExtents[i] - origin[i]) * inverse;
        float far = (halfExtents[i] - origin[i]) * inverse;
        // A negative direction component meets the positive face first, so the two are put back in
        // order.
        if (near > far) std::swap(near, far);
        if (near > slab.enter) {
            slab.enter = near;
            slab.axis = i;
        }
        slab.exit = std::min(slab.exit, far);
        if (slab.enter > slab.exit) return false;
    }
    // A negative exit means the whole box is behind the origin. A negative enter is allowed, for
    // an origin inside, and callers decide what to make of it.
    return slab.exit >= 0.0f;
}

// The ray enters through the face that looks against it: moving toward +x it meets the -x face.
Vector3 faceNormal(const SlabHit& slab, Vector3 direction) {
    Vector3 normal(0.0f);
    normal[slab.axis] = direction[slab.axis] > 0.0f ? -1.0f : 1.0f;
    return normal;
}

// A box rounded by `radius`: the box grown by the radius on every side, its edges and corners
// replaced by capsules. Where the ray enters the grown box decides which part it can touch first.
bool rayRoundedBox(Vector3 origin, Vector3 direction, Vector3 e, float radius, float maxDistance,
                   ShapeHit& hit) {
    SlabHit slab;
    if (!raySlabs(origin, direction, e + Vector3(radius), slab)) return false;
    // An origin in a corner of the grown box may still be outside the rounded one, so the region
    // is then judged at the origin itself.
    const float start = std::max(slab.enter, 0.0f);
    if (start > maxDistance) return false;
    const Vector3 p = origin + direction * start;
    unsigned below = 0, above = 0;
    for (int i = 0; i < 3; ++i) {
        if (p[i] < -e[i]) below |= 1u << i;
        if (p[i] > e[i]) above |= 1u << i;
    }
    // One bit for each axis on which p lies beyond the original box. Past +x and -y, `above` is
    // 001 and `below` is 010, which gives 011.
    const unsigned outside = below | above;
    if (outside == 0) return false;
    // Clearing the lowest set bit leaves zero when just one was set. There the grown box's flat
    // face is the true surface, so the slab distance is exact.
    if ((outside & (outside - 1)) == 0) {
        if (slab.enter < 0.0f) return false;
        hit = {slab.enter, faceNormal(slab, direction)};
        return true;
    }
    // Near an edge (two bits) or a corner (three): the capsules along the edges there.
    Vector3 corner;
    for (int i = 0; i < 3; ++i)
        corner[i] = ((above >> i) & 1u) ? e[i] : -e[i];
    bool found = false;
    float limit = maxDistance;
    for (int k = 0; k < 3; ++k) {
        // With two bits set, only the edge along the remaining axis is tried: 011 leaves k = 2, an
        // edge parallel to z. At a corner all three edges meeting there are tried.
        if (outside != 7u && ((outside >> k) & 1u)) continue;
        Vector3 from = corner, to = corner;
        from[k] = -e[k];
        to[k] = e[k];
        ShapeHit edge;
        if (rayCapsule(from, to, radius, origin, direction, limit, edge)) {
            hit = edge;
            limit = edge.distance;
            found = true;
        }
    }
    return found;
}

bool castAgainstBox(const WorldShape& box, Vector3 origin, Vector3 direction, float maxDistance,
                    float inflate, ShapeHit& hit) {
    const Vector3 localOrigin = toLocal(box, origin);
    const Vector3 localDirection = toLocalDirection(box, direction);
    ShapeHit local;
    if (inflate > 0.0f) {
        const Vector3 outside = glm::max(glm::abs(localOrigin) - box.halfExtents, Vector3(0.0f));
        // The sphere overlaps the box from the start. This matches the test that the round shapes
        // get before their casts.
        if (glm::dot(outside, outside) < inflate * inflate) return false;
        if (!rayRoundedBox(localOrigin, localDirection, box.halfExtents, inflate, maxDistance,
                           local)) {
            return false;
        }
    } else {
        // An origin inside enters behind itself, which is no hit.
        SlabHit slab;
        if (!raySlabs(localOrigin, localDirection, box.halfExtents, slab)) return false;
        if (slab.enter < 0.0f || slab.enter > maxDistance) return false;
        local = {slab.enter, faceNormal(slab, localDirection)};
    }
    hit = {local.distance, toWorldDirection(box, local.normal)};
    return true;
}

bool within(Vector3 point, Vector3 core, float radius) {
    const Vector3 offset = point - core;
    return glm::dot(offset, offset) < radius * radius;
}

// The least of a convex function of the position along a segment.
template <class F>
float minimumAlongSegment(Vector3 a, Vector3 b, F&& f) {
    constexpr float kGolden = 0.6180339887f;
    float low = 0.0f, high = 1.0f;
    float left = high - kGolden, right = low + kGolden;
    float fLeft = f(glm::mix(a, b, left)), fRight = f(glm::mix(a, b, right));
    for (int i = 0; i < kSegmentSearchSteps; ++i) {
        if (fLeft < fRight) {
            high = right;
            right = left;
            fRight = fLeft;
            left = high - (high - low) * kGolden;
            fLeft = f(glm::mix(a, b, left));
        } else {
            low = left;
            left = right;
            fLeft = fRight;
            right = low + (high - low) * kGolden;
            fRight = f(glm::mix(a, b, right));
        }
    }
    // The search only closes in on the ends without sampling them, so they are evaluated here in
    // case the minimum lies at one.
    return std::min({fLeft, fRight, f(a), f(b)});
}

// The capsule touches when its axis segment comes within its radius of the other surface. Two
// parallel capsules of radius 0.5 with axes 0.9 apart give a nearest distance of 0.4, an overlap.
bool capsuleOverlaps(const WorldShape& capsule, const WorldShape& other) {
    const float nearest =
        minimumAlongSegment(capsuleEnd(capsule, -1.0f), capsuleEnd(capsule, 1.0f),
                            [&](Vector3 p) { return distanceTo(other, p).distance; });
    return nearest <= capsule.radius;
}

// Separating axes of two oriented boxes: their six face normals and nine edge cross products.
bool boxesOverlap(const WorldShape& a, const WorldShape& b) {
    // Keeps near-parallel edges from making a zero cross product look like a separating axis.
    constexpr float kParallelSlack = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Holds b's axes as seen from a, so that every projection below is a sum of products
            // of these entries.
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallelSlack;
        }
    }
    const Vector3 t = toLocalDirection(a, b.center - a.center);
    const Vector3 ea = a.halfExtents, eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        // Half the length of b's shadow on this axis of a. Two aligned boxes with half extents of
        // 1 and centres 2.5 apart on x are separate, since 2.5 exceeds 1 + 1 plus the slack.
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(d) > ra + eb[j]) return false;
    }
    // The cross products are not normalised: distance and reaches all scale by the same length, so
    // the comparison holds. For parallel edges that length is zero, and the slack keeps the right
    // side above rounding noise.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(d) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

// Summing the absolute axes times their extents gives the tightest axis-aligned box. A cube with
// half extents of 1 turned 45 degrees about z reaches about 1.414 on x and y and 1 on z.
Aabb boundsOf(const WorldShape& shape) {
    Vector3 reach(shape.radius);
    switch (shape.type) {
        case ShapeType::sphere:
            break;
        case ShapeType::capsule:
            reach += glm::abs(shape.axes[0]) * shape.halfLength;
            break;
        case ShapeType::box:
            reach = glm::abs(shape.axes[0]) * shape.halfExtents.x +
                    glm::abs(shape.axes[1]) * shape.halfExtents.y +
                    glm::abs(shape.axes[2]) * shape.halfExtents.z;
            break;
    }
    return {shape.center - reach, shape.center + reach};
}

// A sphere about the shape's own centre that contains all of it. Moving bodies sweep as this
// sphere, so a box with half extents (1,2,2) travels as one of radius 3.
Sphere boundingSphere(const WorldShape& shape) {
    switch (shape.type) {
        case ShapeType::sphere:
            return {shape.center, shape.radius};
        case ShapeType::capsule:
            return {shape.center, shape.halfLength + shape.radius};
        case ShapeType::box:
            return {shape.center, glm::length(shape.halfExtents)};
    }
    return {shape.center, shape.radius};
}

// `hit` is written only on success, and its distance is how far the origin travels, not the gap
// between surfaces at the centre line. For a sphere of radius 1 centred 5 ahead and an inflate of
// 0.5, that is 3.5.
bool castAgainst(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance,
                 float inflate, ShapeHit& hit) {
    const float radius = shape.radius + inflate;
    switch (shape.type) {
        case ShapeType::sphere:
            if (within(origin, shape.center, radius)) return false;
            return raySphere(shape.center, radius, origin, direction, maxDistance, hit);
        case ShapeType::capsule: {
            const Vector3 a = capsuleEnd(shape, -1.0f), b = capsuleEnd(shape, 1.0f);
            if (within(origin, closestOnSegment(a, b, origin), radius)) return false;
            return rayCapsule(a, b, radius, origin, direction, maxDistance, hit);
        }
        case ShapeType::box:
            return castAgainstBox(shape, origin, direction, maxDistance, inflate, hit);
    }
    return false;
}

// Negative inside the shape, with a unit normal pointing out of it, so moving a point along the
// normal raises the distance. Pushing a body out of an overlap relies on both.
SurfaceDistance distanceTo(const WorldShape& shape, Vector3 point) {
    switch (shape.type) {
        case ShapeType::sphere:
            return roundDistance(shape.center, shape.radius, point);
        case ShapeType::capsule:
            return roundDistance(
                closestOnSegment(capsuleEnd(shape, -1.0f), capsuleEnd(shape, 1.0f), point),
                shape.radius, point);
        case ShapeType::box:
            return boxDistance(shape, point);
    }
    return {};
}

// Touching counts as overlapping. The order of the tests matters: a sphere on either side needs
// just one distance query, and only pairs without one go on to the capsule search or, for two
// boxes, the separating axes.
bool overlaps(const WorldShape& a, const WorldShape& b) {
    if (a.type == ShapeType::sphere) return distanceTo(b, a.center).distance <= a.radius;
    if (b.type == ShapeType::sphere) return distanceTo(a, b.center).distance <= b.radius;
    if (a.type == ShapeType::capsule) return capsuleOverlaps(a, b);
    if (b.type == ShapeType::capsule) return capsuleOverlaps(b, a);
    return boxesOverlap(a, b);
}
