// A body the physics moves. Each fixed step a dynamic body (not kinematic) gains gravity and the
// forces added since the last step, loses speed to drag, then travels as one sphere (its first
// solid collider's bounding sphere, or that collider itself when it is a sphere) that stops at
// the first solid collider in its way and bounces off it, keeping 0.3 of the speed into the
// surface and all of the speed along it. A dynamic body meeting another bounces as if the other
// stood still; no momentum passes between them. Kinematic bodies move only as their owner sets
// their transform; they make their colliders raise triggers. Colliders on this object or its
// descendants belong to the body (see Collider::attachedRigidbody).
#pragma once

#include "engine/Component.h"
#include "engine/MathTypes.h"

enum class ForceMode {
    Force,           // newtons, over the next step: divided by the mass
    Acceleration,    // units per second squared, over the next step
    Impulse,         // newton seconds, at once: divided by the mass
    VelocityChange,  // units per second, at once
};

class Rigidbody final : public Component {
  public:
    Vector3 velocity{0.0f};  // world units per second
    bool useGravity = true;
    bool isKinematic = false;
    float mass = 1.0f;  // > 0; only AddForce reads it
    float drag = 0.0f;  // >= 0: the fraction of speed lost per second, roughly, at small values

    // Refused with an error when the force is not finite or the mass is not positive. A kinematic
    // body's next step drops what was added.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    void OnEnable() final;
    void OnDisable() final;
    void describe(FieldVisitor& visitor) const override;

  private:
    friend class PhysicsScene;
    friend class PhysicsBodies;

    Vector3 mPendingAcceleration{0.0f};  // from AddForce, spent by the next step
    int mIndex = -1;                     // in the physics scene; -1 while not taking part
    bool mWarned = false;                // a bad pose or velocity is reported once
};
