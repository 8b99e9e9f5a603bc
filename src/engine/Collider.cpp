/*
 * Turns each collider's fields and its object's world matrix into the WorldShape that physics
 * works with, and enters or removes the collider in PhysicsScene as it is enabled or disabled.
 * Every buildShape checks its input first and returns a text naming the problem, or nullptr on
 * success. bounds() goes through the same buildShape, so the box it reports belongs to the shape
 * physics would get.
 */
#include "engine/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/PhysicsGeometry.h"
#include "engine/PhysicsScene.h"
#include "engine/Rigidbody.h"
#include "engine/Vector.h"

namespace {

bool positive(float value) {
    // NaN fails the comparison and infinity fails the second test.
    return value > 0.0f && std::isfinite(value);
}

const char* poseProblem(const Matrix4x4& world, Vector3 center) {
    for (int column = 0; column < 4; ++column) {
        if (!isFinite(Vector3(world[column])) || !std::isfinite(world[column][3])) {
            return "its object's position, rotation or scale is not finite";
        }
    }
    return isFinite(center) ? nullptr : "its center is not finite";
}

// How far each local axis stretches in the world. A rotated child of an unevenly scaled parent
// is sheared; the shape then takes the stretched axes as if they were still square.
Vector3 axisScale(const Matrix4x4& world) {
    return {glm::length(Vector3(world[0])), glm::length(Vector3(world[1])),
            glm::length(Vector3(world[2]))};
}

Vector3 worldPoint(const Matrix4x4& world, Vector3 local) {
    return Vector3(world * Vector4(local, 1.0f));
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
        // A disabled body doesn't end the search; the climb goes on to the parents.
        if (body && body->enabled()) return body;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    WorldShape shape;
    // A non-null result is a problem text, so true here means failure.
    if (buildShape(transform().localToWorldMatrix(), shape)) return {};
    const Aabb box = boundsOf(shape);
    // Finite input can still overflow to infinity once scaled.
    if (!isFinite(box.min) || !isFinite(box.max)) return {};
    return {(box.min + box.max) * 0.5f, (box.max - box.min) * 0.5f};
}

void Collider::OnEnable() {
    PhysicsScene::addCollider(*this);
}

void Collider::OnDisable() {
    PhysicsScene::removeCollider(*this);
}

void Collider::OnDestroy() {
    PhysicsScene::forgetIgnored(*this);
}

const char* SphereCollider::buildShape(const Matrix4x4& world, WorldShape& shape) const {
    if (const char* problem = poseProblem(world, center)) return problem;
    if (!positive(radius)) return "its radius is not positive";
    const Vector3 scale = axisScale(world);
    shape = {};
    shape.type = ShapeType::sphere;
    shape.center = worldPoint(world, center);
    // A sphere can't become an ellipsoid, so the largest scale wins: radius 0.5 under scale (1, 2,
    // 3) becomes 1.5.
    shape.radius = radius * std::max({scale.x, scale.y, scale.z});
    // Tested after scaling, so a zero on one axis is accepted as long as another axis still gives
    // the sphere a size.
    return positive(shape.radius) ? nullptr : "its object's scale is zero";
}

void SphereCollider::describe(FieldVisitor& visitor) const {
    visitor.field("center", center);
    visitor.field("isTrigger", isTrigger);
    visitor.field("radius", radius);
}

const char* BoxCollider::buildShape(const Matrix4x4& world, WorldShape& shape) const {
    if (const char* problem = poseProblem(world, center)) return problem;
    if (!positive(size.x) || !positive(size.y) || !positive(size.z)) {
        return "its size is not positive on every axis";
    }
    const Vector3 scale = axisScale(world);
    // Has to precede the division by scale below.
    if (!positive(scale.x) || !positive(scale.y) || !positive(scale.z)) {
        return "its object's scale is zero on an axis";
    }
    shape = {};
    shape.type = ShapeType::box;
    shape.center = worldPoint(world, center);
    // Dividing by the lengths leaves unit axes. Lengths are never negative, so a mirrored scale
    // shows up as a reversed axis while the half extents stay positive.
    for (int i = 0; i < 3; ++i)
        shape.axes[i] = Vector3(world[i]) / scale[i];
    shape.halfExtents = size * scale * 0.5f;
    return nullptr;
}

void BoxCollider::describe(FieldVisitor& visitor) const {
    visitor.field("center", center);
    visitor.field("isTrigger", isTrigger);
    visitor.field("size", size);
}

const char* CapsuleCollider::buildShape(const Matrix4x4& world, WorldShape& shape) const {
    if (const char* problem = poseProblem(world, center)) return problem;
    if (direction < 0 || direction > 2) return "its direction is not 0, 1 or 2";
    if (!positive(radius)) return "its radius is not positive";
    // Written as a negated comparison so that NaN is refused too.
    if (!(height >= 0.0f) || !std::isfinite(height)) return "its height is negative";
    const Vector3 scale = axisScale(world);
    const float along = scale[direction];
    // The remainder picks the two other axes: direction 1 gives 2 and 0.
    const float across = std::max(scale[(direction + 1) % 3], scale[(direction + 2) % 3]);
    shape = {};
    shape.type = ShapeType::capsule;
    shape.center = worldPoint(world, center);
    shape.radius = radius * across;
    // Half the straight part between the cap centers: height 2 and radius 0.5 at scale 1 give 0.5.
    // Height 0.8 would give -0.1, which becomes 0, a sphere.
    shape.halfLength = std::max(0.0f, height * along * 0.5f - shape.radius);
    // With no scale along the axis the half length is already 0, so any unit axis serves, and the
    // division by zero is avoided.
    shape.axes[0] = along > 0.0f ? Vector3(world[direction]) / along : Vector3(0, 1, 0);
    return positive(shape.radius) ? nullptr : "its object's scale is zero across it";
}

void CapsuleCollider::describe(FieldVisitor& visitor) const {
    visitor.field("center", center);
    visitor.field("isTrigger", isTrigger);
    visitor.field("radius", radius);
    visitor.field("height", height);
    visitor.field("direction", direction);
}
