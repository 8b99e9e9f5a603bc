// The sci-fi mount: Cannon's orders, delay and aim, but a freshly instantiated projectile per
// shot and no aiming or visual classes.
#include "weapons/SciFiCannon.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "units/GameShip.h"
#include "units/ShipController.h"
#include "weapons/Cannonball.h"
#include "weapons/Projectile.h"

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kBuffedDamageFactor = 1.5f;
constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};

// Held as Ref because the list is built once in Start and a collider may be gone by the time of a
// shot.
std::vector<Ref<Collider>> collidersOf(const GameObject& tree) {
    std::vector<Ref<Collider>> colliders;
    for (Collider* collider : tree.GetComponentsInChildren<Collider>())
        colliders.emplace_back(collider);
    return colliders;
}

// Asked again at each launch, since colliders can be switched off after Start collected them.
bool takesPart(const Collider& collider) {
    return collider.gameObject().activeInHierarchy() && collider.enabled();
}

// The owner's own colliders must not stop its shot at the muzzle.
void ignoreOwnColliders(const SciFiCannon& cannon, GameObject& shot) {
    if (cannon.mColliders.empty()) return;
    if (const Collider* shotCollider = shot.GetComponent<Collider>()) {
        for (const Ref<Collider>& own : cannon.mColliders) {
            const Collider* collider = own.get();
            if (collider && takesPart(*collider) && takesPart(*shotCollider))
                Physics::IgnoreCollision(*collider, *shotCollider);
        }
    }
    // A Cannonball needs the list to switch the collisions back on in OnDespawned.
    if (Cannonball* ball = shot.GetComponent<Cannonball>())
        ball->ignoredColliders = cannon.mColliders;
}

// Always the full deviation, in a random direction: a pair drawn in the square, normalised.
Vector2 aimError(float maxAimDeviationAngle) {
    if (maxAimDeviationAngle <= 0.0f) return Vector2(0.0f);
    // Two statements: the order of the draws must not be left to the compiler.
    const float pitchError = Random::range(-1.0f, 1.0f);
    const float yawError = Random::range(-1.0f, 1.0f);
    const Vector2 error(pitchError, yawError);
    const float length = std::sqrt(error.x * error.x + error.y * error.y);
    // Two draws at or near zero have no usable direction; dividing by their length would blow up.
    if (length <= kDirectionEpsilon) return Vector2(0.0f);
    // Draws of 0.3 and 0.4 have length 0.5, giving 0.6 and 0.8; with a limit of 5 degrees the
    // errors are 3 and 4.
    return error / length * maxAimDeviationAngle;
}

// The turn is applied in the frame of the firing direction, so pitch adds to any slope toward the
// target. Elevation is a negative turn about x: a firing pitch of 12.5 with an error of 3 gives
// -9.5, a shot 9.5 degrees above the line.
Vector3 launchVelocity(const SciFiCannon& cannon) {
    const Vector2 error = aimError(cannon.maxAimDeviationAngle);
    const Quaternion aim =
        lookRotation(cannon.mFiringDir) * euler(error.x - cannon.mFiringPitch, error.y, 0.0f);
    return aim * kForward * cannon.initialVelocity;
}

// Read at launch, so a buff gained or lost during the reaction delay counts.
bool ownerIsAttackBuffed(const SciFiCannon& cannon) {
    const GameShip* ship = cannon.mStats.get();
    const ShipController* ctrl = ship ? ship->mCtrl.get() : nullptr;
    return ctrl && ctrl->attackBuffed;
}

void launch(SciFiCannon& cannon) {
    Transform& mount = cannon.transform();
    GameObject& shot = Instantiate(*cannon.cannonballPrefab, mount.position(), mount.rotation());
    if (GameScript* game = GameScript::s_Game.get())
        game->playSoundCannonBlast(mount.position(), cannon.mStats.get());
    if (ownerIsAttackBuffed(cannon)) {
        if (Cannonball* ball = shot.GetComponent<Cannonball>())
            ball->damageFactor = kBuffedDamageFactor;
    }
    ignoreOwnColliders(cannon, shot);
    if (Projectile* projectile = shot.GetComponent<Projectile>()) {
        GameShip* ship = cannon.mStats.get();
        projectile->owner = Ref<GameObject>(ship ? &ship->gameObject() : nullptr);
        projectile->gameShip = cannon.mStats;
    }
    Rigidbody* body = shot.GetComponent<Rigidbody>();
    if (!body) {
        Debug::LogWarning("The cannon ball is missing its rigidbody");
        // Makes Update skip every later launch, so a bad prefab costs this mount one shot object
        // and one warning.
        cannon.mMissingBody = true;
        return;
    }
    body->velocity = launchVelocity(cannon);
}

}  // namespace

// Time in the air times horizontal speed. At speed 15, pitch 25 and gravity -9.81 that is 1.29 s *
// 13.6, about 17.6.
float SciFiCannon::CalculateMaxRange() const {
    const float pitch = maxPitch * kDegreesToRadians;
    return initialVelocity * std::sin(pitch) / (-0.5f * Physics::gravity.y) *
           (initialVelocity * std::cos(pitch));
}

void SciFiCannon::Fire(Vector3 dir, float distance) {
    const float now = Time::time();
    // One order at a time: a pending launch or a running recharge refuses new ones, and the caller
    // is not told.
    if (!(now > mRechargeTime) || mFireTime != 0.0f) return;
    if (!(angle(dir, transform().forward()) < maxYaw)) return;
    mFiringDir = dir;
    mFireTime = now + Random::value() * reactionTime;
    // A mount with no range (no pitch or no gravity) has every target at its full elevation.
    const float reach = mMaxRange > 0.0f ? std::clamp(distance / mMaxRange, 0.0f, 1.0f) : 1.0f;
    // Pitch grows linearly with distance, which only approximates the true arc. With a range of
    // 17.6 and a maxPitch of 25, a target at 8.8 gets 12.5 degrees, and the shot would carry about
    // 9.7 on flat ground. Beyond the range the pitch stays at maxPitch and the shot falls short.
    mFiringPitch = maxPitch * reach;
}

void SciFiCannon::Start() {
    try {
        mTrans = Ref<Transform>(transform());
        mStats = Ref<GameShip>(GetComponentInParent<GameShip>());
        mMaxRange = CalculateMaxRange();
        const GameShip* ship = mStats.get();
        // Without an owning ship, the colliders of the whole tree from its root are taken instead.
        mColliders = collidersOf(ship ? ship->gameObject() : transform().root().gameObject());
    } catch (const std::exception&) {
        Debug::LogError("exception in Cannon Start");
    }
}

void SciFiCannon::Update() {
    const float now = Time::time();
    if (mFireTime == 0.0f || now < mFireTime) return;
    // The recharge counts from the launch, not the order, and varies by a fifth either way: 2 s
    // becomes 1.6 to 2.4, so mounts drift out of step.
    mRechargeTime = now + rechargeTime * (0.8f + 0.4f * Random::value());
    // Cleared before the exits below, so a mount that cannot launch does not stay stuck with a
    // pending order.
    mFireTime = 0.0f;
    if (!cannonballPrefab || mMissingBody) return;
    launch(*this);
}
