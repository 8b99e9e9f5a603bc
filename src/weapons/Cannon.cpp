// The cannon's start-up works out its arc, speed and range from its aiming class; an accepted
// order waits its reaction delay, then the launch hands a pooled ball its velocity and owner.
#include "weapons/Cannon.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <optional>
#include <string_view>

#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Pool.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "units/GameShip.h"
#include "units/ShipController.h"
#include "waves/GameZephra.h"
#include "weapons/Cannonball.h"

namespace {

constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
constexpr Vector3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr float kBuffedDamageFactor = 1.5f;

// What an aiming class overrides at start-up. An empty maxYaw or initialVelocity leaves the
// cannon's own field as it was set.
struct Aiming {
    std::optional<float> maxYaw;
    std::optional<float> initialVelocity;
    std::optional<float> fixedRange;  // otherwise the ballistic range
    bool zephraFireRate = false;
};

Aiming aimingFor(CannonTypeAiming type) {
    switch (type) {
        case CannonTypeAiming::narrowCannonball:
            return {30.0f, std::nullopt, std::nullopt, true};
        case CannonTypeAiming::photonTorpedo:
            return {std::nullopt, 50.0f, 6.0f, false};
        case CannonTypeAiming::gooSmall:
            return {10.0f, 50.0f, 5.0f, false};
        case CannonTypeAiming::veryNarrowCannonball:
            return {10.0f, std::nullopt, std::nullopt, true};
        case CannonTypeAiming::cannonball:
            break;
    }
    // Reached by cannonball through its break, and by a value outside the enumerators too, so each
    // cannon gets some arc.
    return {88.0f, std::nullopt, std::nullopt, false};
}

// The two classes with a fixed range: Fire gives them pitch 0, so the ballistic formula would say
// nothing about how far they reach.
bool firesFlat(CannonTypeAiming type) {
    return type == CannonTypeAiming::photonTorpedo || type == CannonTypeAiming::gooSmall;
}

const GameZephra* zephraFactors() {
    if (GameScript::whichGame != WhichGame::Zephra) return nullptr;
    return GameZephra::s_GameZephra.get();
}

// Divides both times by the factor: at 2, a reactionTime of 1 becomes 0.5 and a rechargeTime of 4
// becomes 2. The fields are changed in place, so a second call would speed the cannon up again.
void applyZephraFireRate(Cannon& cannon) {
    const GameZephra* zephra = zephraFactors();
    if (!zephra) return;
    const float factor = zephra->cannonFireRateFactor;
    // A factor of zero would stop the cannon for good; wave data like that is a mistake.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Debug::LogWarning("Cannon: cannonFireRateFactor is not positive; the fire rate is kept");
        return;
    }
    cannon.reactionTime *= 1.0f / factor;
    cannon.rechargeTime *= 1.0f / factor;
}

void setBallisticRange(Cannon& cannon) {
    const float range = cannon.CalculateMaxRange();
    // Without downward gravity, or with a flat maxPitch, the formula has no usable answer.
    if (!(range > 0.0f) || !std::isfinite(range)) {
        Debug::LogWarning("Cannon: no ballistic range under this gravity and maxPitch");
        // mMaxRange keeps its earlier value; if that is 0 or less, Fire uses the full maxPitch at
        // every distance.
        return;
    }
    cannon.mMaxRange = range;
}

void applyAiming(Cannon& cannon) {
    const Aiming aiming = aimingFor(cannon.cannonTypeAiming);
    if (aiming.maxYaw) cannon.maxYaw = *aiming.maxYaw;
    // The speed must be in place before setBallisticRange below, because CalculateMaxRange reads
    // initialVelocity.
    if (aiming.initialVelocity) cannon.initialVelocity = *aiming.initialVelocity;
    if (aiming.fixedRange) {
        cannon.mMaxRange = *aiming.fixedRange;
    } else {
        setBallisticRange(cannon);
    }
    if (aiming.zephraFireRate) applyZephraFireRate(cannon);
}

// Gathered once at start; whether a collider takes part is asked again at each launch, so
// switching one on or off later is respected.
std::vector<Ref<Collider>> collidersOf(const GameObject& tree) {
    std::vector<Ref<Collider>> colliders;
    for (Collider* collider : tree.GetComponentsInChildren<Collider>(true))
        colliders.emplace_back(collider);
    return colliders;
}

// The unit's colliders when there is a unit, else those of the body the cannon rides on, else
// its own.
const GameObject& colliderOwner(const Cannon& cannon) {
    if (const GameShip* unit = cannon.mStats.get()) return unit->gameObject();
    if (const auto* body = cannon.GetComponentInParent<Rigidbody>()) return body->gameObject();
    return cannon.gameObject();
}

void startSafe(Cannon& cannon) {
    cannon.mTrans = Ref<Transform>(cannon.transform());
    // mStats has to be set before colliderOwner runs, which looks there first for the unit.
    cannon.mStats = Ref<GameShip>(GameShip::Find(&cannon.transform()));
    applyAiming(cannon);
    cannon.mColliders = collidersOf(colliderOwner(cannon));
}

bool takesPart(const Collider& collider) {
    return collider.enabled() && collider.gameObject().activeInHierarchy();
}

// The ball spawns at the cannon's own position, where it could strike the unit that fires it, so
// each pair of active colliders is switched off first.
void ignoreOwnerColliders(const Cannon& cannon, Cannonball& ball) {
    Collider* ballCollider = ball.GetComponent<Collider>();
    if (ballCollider) {
        for (const Ref<Collider>& own : cannon.mColliders) {
            const Collider* collider = own.get();
            if (!collider || !takesPart(*collider) || !takesPart(*ballCollider)) continue;
            try {
                Physics::IgnoreCollision(*collider, *ballCollider);
            } catch (const std::exception&) {
                // One pair that cannot be switched off must not keep the ball from flying.
            }
        }
    }
    // The whole list is handed over, including colliders skipped above and even when the ball has
    // no collider of its own.
    ball.ignoredColliders = cannon.mColliders;
}

// The two bonuses multiply: a buffed unit with a cannonDamageFactor of 2 deals 1.5 * 2 = 3 times
// the damage. Without a unit, controller or wave state the missing bonus counts as 1.
float damageFactorOf(const Cannon& cannon) {
    const GameShip* unit = cannon.mStats.get();
    const ShipController* ctrl = unit ? unit->mCtrl.get() : nullptr;
    float factor = ctrl && ctrl->attackBuffed ? kBuffedDamageFactor : 1.0f;
    if (GameScript::whichGame == WhichGame::Zephra && GameZephra::s_GameZephra)
        factor *= GameZephra::s_GameZephra->cannonDamageFactor;
    return factor;
}

// Always the full maxAimDeviationAngle, in a random direction.
Vector2 aimError(float maxDeviation) {
    if (!(maxDeviation > 0.0f)) return Vector2(0.0f);
    const float dx = Random::range(-1.0f, 1.0f);
    const float dy = Random::range(-1.0f, 1.0f);
    const Vector2 pair(dx, dy);
    const float length = std::sqrt(pair.x * pair.x + pair.y * pair.y);
    // A pair this close to zero has no usable direction to scale. Otherwise (0.3, 0.4) has length
    // 0.5, and a deviation of 2 turns it into (1.2, 1.6), which is 2 long.
    if (!(length > kDirectionEpsilon)) return Vector2(0.0f);
    return pair / length * maxDeviation;
}

void setLaunchVelocity(const Cannon& cannon, GameObject& ball) {
    auto* body = ball.GetComponent<Rigidbody>();
    if (!body) {
        Debug::LogWarning("The cannon ball is missing its rigidbody");
        return;
    }
    const Vector2 error = aimError(cannon.maxAimDeviationAngle);
    // The pitch is subtracted because a positive turn about x tips forward downwards. With pitch
    // 30 and no error, forward becomes about (0, 0.5, 0.87) before lookRotation turns it towards
    // mFiringDir.
    const Quaternion launch = lookRotation(cannon.mFiringDir, kWorldUp) *
                              euler(error.x - cannon.mFiringPitch, error.y, 0.0f);
    body->velocity = launch * kForward * cannon.initialVelocity;
}

// Runs once for each order that comes due. The ball is pooled, so what an earlier flight left in
// it has to be overwritten here, and init comes last so that it finds damage, owner and velocity
// already set.
void launch(Cannon& cannon) {
    const Vector3 position = cannon.transform().position();
    GameObject& ballObject = PoolManager::Pools("main").Spawn(*cannon.cannonballPrefab, position);
    auto* ball = ballObject.GetComponent<Cannonball>();
    if (!ball) {
        Debug::LogError("Cannon: the cannon ball template \"" + cannon.cannonballPrefab->name() +
                        "\" carries no Cannonball");
        PoolManager::Pools("main").Despawn(ballObject);
        return;
    }
    ball->projectileTypeVisual = cannon.cannonTypeVisual;
    if (GameScript* game = GameScript::s_Game.get())
        game->playSoundCannonBlast(position, cannon.mStats.get());
    ball->damageFactor = damageFactorOf(cannon);
    ignoreOwnerColliders(cannon, *ball);
    GameShip* unit = cannon.mStats.get();
    // Assigned even without a unit, so that a reused ball does not keep the owner of its last
    // flight.
    ball->owner = Ref<GameObject>(unit ? &unit->gameObject() : nullptr);
    ball->gameShip = cannon.mStats;
    setLaunchVelocity(cannon, ballObject);
    ball->init();
}

}  // namespace

// Flight time over level ground, 2 * vy / |g|, times the horizontal speed. At speed 20, pitch 45
// and gravity -10 that is 14.1 / 5 = 2.83 s, times 14.1 = 40. Zero or upward gravity gives a
// result that setBallisticRange rejects.
float Cannon::CalculateMaxRange() const {
    const float theta = maxPitch * (std::numbers::pi_v<float> / 180.0f);
    const float g = Physics::gravity.y;
    return (initialVelocity * std::sin(theta)) / (-0.5f * g) * (initialVelocity * std::cos(theta));
}

// maxYaw is measured to either side of the cannon's forward, so 30 covers an arc 60 wide; a
// direction at exactly 30 is refused.
bool Cannon::covers(Vector3 dir) const {
    return angle(dir, transform().rotation() * kForward) < maxYaw;
}

// Accepts an order without launching anything: true means that Update will carry it out once
// mFireTime is reached. Direction and pitch are fixed here, while the ball's position is read at
// launch.
bool Cannon::Fire(Vector3 dir, float distance) {
    if (!isFinite(dir) || !std::isfinite(distance)) {
        Debug::LogWarning("Cannon: a fire order needs a finite direction and distance");
        return false;
    }
    const float now = Time::time();
    // An mFireTime of 0 means no order is waiting, so a second order is refused until the first
    // has been used up.
    if (!(now > mRechargeTime) || mFireTime != 0.0f) return false;
    if (!covers(dir)) return false;
    mFiringDir = dir;
    mFireTime = now + Random::range(0.0f, 1.0f) * reactionTime;
    // The pitch grows in proportion to the distance: 15 out of a range of 60 with a maxPitch of 40
    // gives 10. Targets beyond the range get the full maxPitch, and so does every target when no
    // range is known.
    const float share = mMaxRange > 0.0f ? std::clamp(distance / mMaxRange, 0.0f, 1.0f) : 1.0f;
    mFiringPitch = firesFlat(cannonTypeAiming) ? 0.0f : maxPitch * share;
    return true;
}

void Cannon::Start() {
    try {
        startSafe(*this);
    } catch (const std::exception&) {
        // The exception stops here, and the cannon keeps whatever startSafe had set before it was
        // thrown.
        Debug::LogError("exception in Cannon Start");
    }
}

// Carries out the waiting order once its time has come. The reload counts from this moment, not
// from the order, and varies by a fifth either way: a rechargeTime of 5 gives 4 to 6 s.
void Cannon::Update() {
    const float now = Time::time();
    if (mFireTime == 0.0f || now < mFireTime) return;
    // Reload first: an order is used up even when no ball can be launched.
    mRechargeTime = now + rechargeTime * (0.8f + 0.4f * Random::range(0.0f, 1.0f));
    mFireTime = 0.0f;
    if (!cannonballPrefab) return;
    launch(*this);
}

void Cannon::describe(FieldVisitor& fields) const {
    // The template is reported by name, or as an empty value when the cannon has none.
    fields.field("cannonballPrefab", cannonballPrefab
                                         ? std::optional<std::string_view>(cannonballPrefab->name())
                                         : std::nullopt);
    fields.field("initialVelocity", initialVelocity);
    fields.field("maxPitch", maxPitch);
    fields.field("maxYaw", maxYaw);
    fields.field("maxAimDeviationAngle", maxAimDeviationAngle);
    fields.field("reactionTime", reactionTime);
    fields.field("rechargeTime", rechargeTime);
    fields.enumField("cannonTypeAiming", toString(cannonTypeAiming));
    fields.enumField("cannonTypeVisual", toString(cannonTypeVisual));
    fields.field("mFireTime", mFireTime);
    fields.field("mRechargeTime", mRechargeTime);
    fields.field("mFiringDir", mFiringDir);
    fields.field("mFiringPitch", mFiringPitch);
    fields.field("mMaxRange", mMaxRange);
}
