// A pooled ballistic projectile: flies under physics, damages the first enemy hull or sail it
// touches and returns to the pool "main" when its countdown runs out.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/GameTypes.h"

class Collider;
class GameObject;
class GameShip;
class Prefab;
class Rigidbody;
class Transform;

class Cannonball : public Component {
  public:
    float damage = 1.0f;
    float damageFactor = 1.0f;               // set by the launcher before init
    float maxLifetime = 1.5f;                // flight time after which at most 1.5 s of life remain
    float despawnIn = 10.0f;                 // countdown to the return to the pool
    const Prefab* explosionSmall = nullptr;  // a bomb ball's hit
    std::vector<Ref<Collider>> ignoredColliders;  // switched off at launch, on again at return
    Ref<GameObject> owner;                        // the firing unit's object
    Ref<GameShip> gameShip;                       // the firing unit
    CannonTypeVisual projectileTypeVisual = CannonTypeVisual::cannonball;
    Ref<GameObject> cannonBall, photonTorpedo, smoke, trail1, spikeyBall, fireBall, bombBall;
    Ref<Rigidbody> mRb;
    float mSpawnTime = 0.0f;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }

    // Prepares a flight after the launcher set the visual type, damage factor and owner;
    // guarded: "exception in cannonball start:".
    void init();
    // The ball touched a solid hull: a bomb ball explodes.
    void hitSolid();
    // Torpedo and goo balls leave play when they touch a hull or a sail.
    bool removedOnHit() const;

    void Awake() override;        // finds the body and runs init once
    void Update() override;       // lifetime, guarded: "exception in Cannonball Update:"
    void FixedUpdate() override;  // speed floor and water splash
    void OnDespawned();           // collisions with ignoredColliders back on

    void describe(FieldVisitor& fields) const override;
};
