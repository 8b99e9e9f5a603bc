// Queries against the colliders of the scene and the simulation of rigid bodies.
//
// What the physics sees: enabled colliders on active objects, their shapes and poses as read at
// the start of each fixed step and at the first query of each frame, and again at once after
// colliders or bodies come or go. A collider moved since then is found where it was until the
// next read; call SyncTransforms to query a pose set within the same frame.
//
// Each fixed step (see Rigidbody.h for how bodies move) ends by delivering, in this order:
// OnCollisionEnter for every body-collider pair that began touching, OnTriggerExit for trigger
// pairs that stopped overlapping, OnTriggerEnter for those that began. A trigger pair needs a
// Rigidbody (kinematic counts) on at least one side and a trigger on at least one side.
// Colliders attached to the same body never pair. When a collider is disabled, destroyed or its
// object deactivated, its trigger pairs end at once with OnTriggerExit.
#pragma once

#include <limits>

#include "engine/MathTypes.h"
#include "engine/Ray.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Where a ray or line cast stopped. The pointers are valid during the call that produced the
// hit, and at most until the end of the frame; keep a Ref to hold on to a collider longer.
struct RaycastHit {
    Vector3 point{0.0f};   // on the collider's surface
    Vector3 normal{0.0f};  // unit, out of the surface
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body; may be null

    // The attached body's transform when there is one, else the collider's.
    Transform* transform() const;
};

// One side's view of a contact between a moving body and a collider, given to OnCollisionEnter.
// The pointers are valid during the callback only.
struct Collision {
    Collider* collider = nullptr;      // the other side's collider
    Rigidbody* rigidbody = nullptr;    // the other side's attached body; may be null
    Vector3 point{0.0f};               // where the two touch
    Vector3 normal{0.0f};              // unit, from the other side toward the receiver
    Vector3 relativeVelocity{0.0f};    // the other side's velocity minus the receiver's, before
    GameObject* gameObject = nullptr;  // the other collider's object
};

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kAllLayers = ~0;
    static constexpr int kIgnoreRaycastLayer = 1 << 2;
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;

    // Units per second squared, applied to dynamic bodies that use gravity.
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};

    // The nearest solid collider on a layer of `layerMask` that the ray from `origin` along
    // `direction` (any length) meets within maxDistance. Triggers are passed through, and a
    // collider the ray starts inside is not hit. A direction without length, or an origin or
    // direction that is not finite, misses with one warning.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    // The nearest solid collider between start and end, as Raycast sees them. A line without
    // length hits nothing.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit,
                         int layerMask = kDefaultRaycastLayers);
    static bool Linecast(Vector3 start, Vector3 end, int layerMask = kDefaultRaycastLayers);

    // Stops (or, with false, restores) contacts and trigger pairs between two colliders. An
    // ignored pair that was overlapping a trigger gets its OnTriggerExit at the next step. The
    // setting goes with either collider when it is destroyed.
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // Stops (or restores) contacts and trigger pairs between every collider on one layer and
    // every collider on the other (the same layer twice: among themselves). Queries are not
    // affected. A project setting like the layer names: reset keeps it. Layers outside 0..31 are
    // refused with an error.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Reads every collider's pose and fields now, for queries later in the same frame.
    static void SyncTransforms();

    // Application loop only: one fixed step of `dt` seconds, then its contact and trigger events.
    static void simulate(float dt);
    // Default gravity, no ignored pairs, contacts or trigger pairs, warnings armed again; the
    // layers that never meet stay as they are.
    static void reset();
};
