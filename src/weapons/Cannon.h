// A weapon mount on a ship: takes fire orders from its unit, waits a short reaction delay, then
// launches a pooled cannonball along a pitched, slightly deviated direction. Angles in degrees,
// times in seconds of game time.
//
//   idle -> (Fire accepted) -> pending -> (launch) -> recharging -> (time) -> idle
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"
#include "game/GameTypes.h"

class Collider;
class GameShip;
class Prefab;
class Transform;

class Cannon : public Component {
  public:
    const Prefab* cannonballPrefab = nullptr;  // carries a Cannonball, a collider and a body
    float initialVelocity = 15.0f;
    float maxPitch = 25.0f;  // elevation at the maximum range
    float maxYaw = 90.0f;    // half-angle of the firing arc; set at start by the aiming type
    float maxAimDeviationAngle = 5.0f;
    float reactionTime = 0.2f;  // upper bound of the delay between order and launch
    float rechargeTime = 2.0f;  // the unit overwrites it with its fire rate on level changes
    CannonTypeAiming cannonTypeAiming = CannonTypeAiming::cannonball;
    CannonTypeVisual cannonTypeVisual = CannonTypeVisual::cannonball;

    Ref<Transform> mTrans;
    Ref<GameShip> mStats;        // the owning unit: nearest GameShip on this object or above
    float mFireTime = 0.0f;      // 0: no launch pending; otherwise when the pending launch happens
    float mRechargeTime = 0.0f;  // orders are refused until game time passes it
    std::vector<Ref<Collider>> mColliders;  // the owner's colliders its balls must not hit
    Vector3 mFiringDir{0.0f};
    float mFiringPitch = 0.0f;
    float mMaxRange = 1.0f;

    float maxRange() const { return mMaxRange; }
    // The flat-ground range of a shot at maxPitch and initialVelocity under the physics gravity.
    float CalculateMaxRange() const;
    // True when `dir` lies strictly inside the firing arc; no order outside it is accepted.
    bool covers(Vector3 dir) const;
    // Orders a launch along `dir` (unit vector toward the target) at a target `distance` away;
    // true when accepted.
    bool Fire(Vector3 dir, float distance);

    void Start() override;   // guarded: "exception in Cannon Start"
    void Update() override;  // the pending launch

    void describe(FieldVisitor& fields) const override;
};
