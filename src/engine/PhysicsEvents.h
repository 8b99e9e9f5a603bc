// The pairs the physics remembers from one step to the next (bodies touching colliders, colliders
// overlapping triggers) and the delivery of their callbacks. Callbacks go to every component of
// each side's object, and of its attached body's object when that is another, through Refs, so a
// receiver may destroy or deactivate anything. Only the physics files use it.
#pragma once

#include <vector>

#include "engine/MathTypes.h"
#include "engine/Object.h"
#include "engine/PhysicsScene.h"

class Collider;

struct ContactRecord {
    PairKey key;
    Ref<Collider> mover;  // the moving body's collider
    Ref<Collider> other;
    Vector3 point{0.0f};             // on the other collider's surface
    Vector3 normal{0.0f};            // unit, out of the other collider toward the mover
    Vector3 relativeVelocity{0.0f};  // the other's velocity minus the mover's, before the impact
};

struct TriggerRecord {
    PairKey key;
    Ref<Collider> a;
    Ref<Collider> b;
};

class PhysicsEvents {
  public:
    // The pairs touching after the last step, sorted by key.
    static const std::vector<ContactRecord>& contacts();
    // Takes the step's contacts (any order; the first record of a pair counts) and queues
    // OnCollisionEnter for pairs that were not touching after the last step. `current` gets the
    // old list's storage back.
    static void updateContacts(std::vector<ContactRecord>& current);
    // Takes the step's overlapping trigger pairs and queues OnTriggerExit for the pairs that
    // ended, then OnTriggerEnter for those that began. `current` gets the old storage back.
    static void updateTriggers(std::vector<TriggerRecord>& current);
    // A collider stopped taking part: its trigger pairs end with OnTriggerExit, delivered at once
    // (or after the delivery under way), and its contacts are forgotten.
    static void colliderRemoved(const Collider& collider);
    // Delivers the queued callbacks in order, skipping sides that are gone.
    static void dispatch();
    static void reset();
};
