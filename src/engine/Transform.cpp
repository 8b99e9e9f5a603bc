/*
 * Stores each object's local position, rotation and scale and derives world values from them on
 * demand. The local setters mark the transform and its descendants dirty, and localToWorldMatrix
 * rebuilds the cached matrix and rotation through the parent chain at the next read. World setters
 * convert the wanted value into the parent's space and hand it to the local setters. SetParent
 * leaves the relinking to World and then restores the world pose on request.
 */
#include "engine/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Vector.h"
#include "engine/World.h"

void Transform::invalidate() {
    // A clean transform has clean ancestors, so a dirty child already has dirty descendants.
    mWorldDirty = true;
    for (Transform* child : mChildren) {
        // Moving a parent ten times with no read in between walks the whole subtree once; later
        // calls stop at the direct children.
        if (!child->mWorldDirty) child->invalidate();
    }
}

void Transform::setLocalPosition(Vector3 position) {
    mLocalPosition = position;
    invalidate();
}

void Transform::setLocalRotation(Quaternion rotation) {
    // Rotations are multiplied down the tree and turned into matrices, both of which count on unit
    // length.
    mLocalRotation = glm::normalize(rotation);
    invalidate();
}

void Transform::setLocalScale(Vector3 scale) {
    mLocalScale = scale;
    invalidate();
}

Vector3 Transform::localEulerAngles() const {
    return ::eulerAngles(mLocalRotation);
}
void Transform::setLocalEulerAngles(Vector3 degrees) {
    setLocalRotation(euler(degrees.x, degrees.y, degrees.z));
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (!mWorldDirty) return mWorldMatrix;
    // Read right to left: scale, then rotate, then translate. With scale 2, a 90 degree turn about
    // y and position (5,0,0), the local point (1,0,0) goes to (2,0,0), (0,0,-2) and finally
    // (5,0,-2).
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), mLocalPosition) *
                      glm::mat4_cast(mLocalRotation) * glm::scale(Matrix4x4(1.0f), mLocalScale);
    if (mParent) {
        mWorldMatrix = mParent->localToWorldMatrix() * local;
        // The parent's mWorldRotation is current only because the call above has just refreshed
        // it, so these two lines must keep their order.
        mWorldRotation = mParent->mWorldRotation * mLocalRotation;
    } else {
        mWorldMatrix = local;
        mWorldRotation = mLocalRotation;
    }
    mWorldDirty = false;
    return mWorldMatrix;
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

void Transform::setPosition(Vector3 position) {
    // Under a parent at (10,0,0) with scale 2, the world position (14,0,0) becomes the local
    // position (2,0,0).
    setLocalPosition(mParent ? mParent->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    // Called for its side effect: it brings mWorldRotation up to date.
    localToWorldMatrix();
    return mWorldRotation;
}

void Transform::setRotation(Quaternion rotation) {
    // World rotation is parent * local, so local is inverse(parent) * world.
    setLocalRotation(mParent ? glm::inverse(mParent->rotation()) * rotation : rotation);
}

Vector3 Transform::eulerAngles() const {
    return ::eulerAngles(rotation());
}
void Transform::setEulerAngles(Vector3 degrees) {
    setRotation(euler(degrees.x, degrees.y, degrees.z));
}

void Transform::setPositionAndRotation(Vector3 position, Quaternion rotation) {
    setPosition(position);
    setRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales per axis and ignores the rotations between levels, so it is only
    // approximate for a turned child under an unevenly scaled parent.
    return mParent ? mParent->lossyScale() * mLocalScale : mLocalScale;
}

Vector3 Transform::forward() const {
    return rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::right() const {
    return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0, 1, 0);
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    // The w of 1 lets the matrix's translation take effect.
    return Vector3(localToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(point, 1.0f));
}

Vector3 Transform::TransformDirection(Vector3 direction) const {
    // Rotation only: scale and position have no influence, so the length is kept.
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return glm::inverse(rotation()) * direction;
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
    setPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion turn = euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left (below) about
        // the world's.
        setLocalRotation(mLocalRotation * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 direction = target - position();
    if (isZero(direction)) return;
    setRotation(lookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == mParent) return;
    // A cycle would make the walks up mParent endless, so this is checked before anything is
    // relinked.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Debug::LogError("SetParent: " + name() + " cannot become a child of its own descendant " +
                        parent->name());
        return;
    }
    // These depend on the old parent and must be read before the move.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    World::reparent(*this, parent);
    if (!worldPositionStays) return;
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.0f);
    // A world scale of 6 under a parent scale of 2 needs a local scale of 3.
    setLocalScale(worldScale / parentScale);
    setRotation(worldRotation);
    setPosition(worldPosition);
}

int Transform::GetSiblingIndex() const {
    if (!mParent) {
        const auto& roots = World::roots();
        return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) -
                                roots.begin());
    }
    const auto& siblings = mParent->mChildren;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform& Transform::root() {
    Transform* top = this;
    while (top->mParent)
        top = top->mParent;
    return *top;
}

// A transform counts as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->mParent) {
        if (t == &ancestor) return true;
    }
    return false;
}

// An empty path returns this transform itself. Only the first child with a matching name is
// followed: with two children named "turret", a "barrel" under the second is not found.
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->mChildren) {
            if (child->name() == segment) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}
