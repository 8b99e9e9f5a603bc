// Shapes that ray casts hit, that bodies bounce off and that raise trigger callbacks. A collider
// takes part while it is enabled on an active object. It follows its object's world pose however
// that is set (ships move their transforms directly); the physics reads poses and the fields below
// at each fixed step and at the first query of each frame, and Physics::SyncTransforms reads them
// at once. A shape that cannot be built (a size that is not positive, a pose or layer that is
// not valid) takes part in nothing and is reported by one warning.
#pragma once

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"

class Rigidbody;
struct WorldShape;

class Collider : public Component {
  public:
    Vector3 center{0.0f};  // the shape's middle, in the object's local space
    // Triggers are not solid: bodies pass through them, ray casts never hit them, and overlaps
    // raise OnTriggerEnter and OnTriggerExit.
    bool isTrigger = false;

    // The nearest enabled Rigidbody on this object or an ancestor; nullptr when there is none.
    Rigidbody* attachedRigidbody() const;
    // The world box around the shape as it is now; zero-sized when the shape cannot be built.
    Bounds bounds() const;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

  protected:
    Collider() = default;

  private:
    friend class PhysicsScene;
    // Fills `shape` from the fields and the world matrix; returns what is wrong, or nullptr.
    virtual const char* buildShape(const Matrix4x4& world, WorldShape& shape) const = 0;

    int mSlot = -1;        // in the physics scene; -1 while not taking part
    bool mWarned = false;  // a shape that cannot be built is reported once
};

class SphereCollider final : public Collider {
  public:
    float radius = 0.5f;  // > 0; scaled by the largest of the object's axis scales

    void describe(FieldVisitor& visitor) const override;

  private:
    const char* buildShape(const Matrix4x4& world, WorldShape& shape) const override;
};

class BoxCollider final : public Collider {
  public:
    Vector3 size{1.0f};  // every part > 0; along the object's local axes, scaled by them

    void describe(FieldVisitor& visitor) const override;

  private:
    const char* buildShape(const Matrix4x4& world, WorldShape& shape) const override;
};

// A cylinder with round ends along one local axis; shorter than its width, it is a sphere.
class CapsuleCollider final : public Collider {
  public:
    float radius = 0.5f;  // > 0; scaled by the larger of the two scales across the axis
    float height = 2.0f;  // >= 0; end to end, caps included, scaled along the axis
    int direction = 1;    // the local axis it runs along: 0 x, 1 y, 2 z

    void describe(FieldVisitor& visitor) const override;

  private:
    const char* buildShape(const Matrix4x4& world, WorldShape& shape) const override;
};
