// A weapon mount like Cannon that instantiates its projectile instead of pooling it, always
// aims by the ballistic range, and fires once in its first frame.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"

class Collider;
class GameShip;
class Prefab;
class Transform;

class SciFiCannon : public Component {
  public:
    const Prefab* cannonballPrefab = nullptr;  // carries a Projectile and a body
    float initialVelocity = 15.0f;
    float maxPitch = 25.0f;
    float maxYaw = 90.0f;
    float maxAimDeviationAngle = 5.0f;
    float reactionTime = 0.2f;
    float rechargeTime = 2.0f;

    Ref<Transform> mTrans;
    Ref<GameShip> mStats;
    float mFireTime = -1.0f;  // launches once in the first frame
    float mRechargeTime = 0.0f;
    std::vector<Ref<Collider>> mColliders;
    Vector3 mFiringDir{0.0f};
    float mFiringPitch = 0.0f;
    float mMaxRange = 1.0f;
    bool mMissingBody = false;  // a projectile without a body stops further launches

    float maxRange() const { return mMaxRange; }
    float CalculateMaxRange() const;
    void Fire(Vector3 dir, float distance);

    void Start() override;
    void Update() override;
};
