// A flight's look, damage and lifetime by visual type; the countdown back to the pool, the speed
// floor and the splash at the water line.
#include "weapons/Cannonball.h"

#include <exception>
#include <string>

#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Pool.h"
#include "engine/Prefab.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "game/QualityScript.h"

namespace {

// Takes a pooled ball through one flight. init wipes what the last flight left on the instance,
// then sets damage, size, gravity and visible parts from the visual type and damage factor, which
// must be in place before the call. From then on despawnIn is the shared clock: Update runs it
// down, while age, water and a bomb hit set it to a short remainder. Below zero the ball goes back
// to the pool, and OnDespawned restores its ignored collisions.
constexpr float kFlightLifetime = 2.5f;
constexpr float kGooLifetime = 0.5f;
constexpr float kFullCountdown = 10.0f;
// Caps what is left once the ball outlives maxLifetime. With 2.5 s of flight the countdown stands
// near 7.5 and drops to 1.5, so the ball is gone after about 4 s; goo, at 0.5 s, after about 2 s.
constexpr float kCountdownAfterLifetime = 1.5f;
constexpr float kCountdownAfterSplash = 0.2f;
constexpr float kCountdownAfterExplosion = 1.5f;
constexpr float kWaterLine = -0.13f;
constexpr float kMinSpeed = 5.0f;
constexpr float kMaxClimbAtMinSpeed = 2.0f;
constexpr float kClimbDamping = 0.9f;
constexpr float kBigBallScale = 0.5772f;
constexpr float kBallScale = 0.3744f;

void show(const Ref<GameObject>& part, bool visible) {
    if (GameObject* object = part.get()) object->SetActive(visible);
}

void setGravity(Cannonball& ball, bool on) {
    if (Rigidbody* body = ball.mRb.get()) body->useGravity = on;
}

bool isSolidBall(CannonTypeVisual type) {
    return type == CannonTypeVisual::cannonball || type == CannonTypeVisual::spikey ||
           type == CannonTypeVisual::fireCannonBall || type == CannonTypeVisual::bombBall;
}

// Low quality launches fewer balls, each carrying the damage of the ones left out.
float solidBallDamage(int quality) {
    // Pairs with ballCannonFires: six bearing guns launch two balls of 6, three of 4 or six of 2,
    // which is 12 in each case. Changing one set of thresholds without the other breaks the
    // balance.
    if (quality < 2) return 6.0f;
    if (quality < 5) return 4.0f;
    return 2.0f;
}

// A pooled instance keeps the parts, gravity and countdown of its last flight, so they are put
// back here before the type is applied. The damage of 2 stands for types that dressSolidBall does
// not handle.
void resetFlight(Cannonball& ball) {
    for (const Ref<GameObject>* part : {&ball.smoke, &ball.photonTorpedo, &ball.trail1,
                                        &ball.spikeyBall, &ball.bombBall, &ball.fireBall})
        show(*part, false);
    show(ball.cannonBall, true);
    setGravity(ball, true);
    ball.maxLifetime = kFlightLifetime;
    ball.despawnIn = kFullCountdown;
    ball.mSpawnTime = Time::time();
    ball.damage = 2.0f;
}

void dressSolidBall(Cannonball& ball) {
    const int quality = QualityScript::s_qualityNum;
    ball.damage = solidBallDamage(quality);
    const CannonTypeVisual type = ball.projectileTypeVisual;
    if (type == CannonTypeVisual::cannonball && quality >= 3) show(ball.smoke, true);
    if (type == CannonTypeVisual::fireCannonBall) show(ball.fireBall, true);
    if (type == CannonTypeVisual::spikey) show(ball.spikeyBall, true);
    if (type == CannonTypeVisual::bombBall) show(ball.bombBall, true);
}

void dressEnergyBall(Cannonball& ball) {
    show(ball.cannonBall, false);
    setGravity(ball, false);
    if (ball.projectileTypeVisual == CannonTypeVisual::photonTorpedo) {
        show(ball.photonTorpedo, true);
        show(ball.trail1, true);
        return;
    }
    ball.maxLifetime = kGooLifetime;
}

void initSafe(Cannonball& ball) {
    resetFlight(ball);
    if (isSolidBall(ball.projectileTypeVisual)) dressSolidBall(ball);
    // Must follow dressSolidBall, which assigns damage outright and would wipe the factor. At
    // quality 3 with a factor of 1.5, a solid ball gets 4 * 1.5 = 6 and the larger scale.
    ball.damage *= ball.damageFactor;
    const float scale = ball.damageFactor > 1.0f ? kBigBallScale : kBallScale;
    ball.transform().setLocalScale(Vector3(scale));
    if (!isSolidBall(ball.projectileTypeVisual)) dressEnergyBall(ball);
}

void updateSafe(Cannonball& ball) {
    ball.despawnIn -= Time::deltaTime();
    const float age = Time::time() - ball.mSpawnTime;
    // The second test lets a shorter countdown, such as the 0.2 s after a splash, run on instead
    // of being raised to 1.5.
    if (age > ball.maxLifetime && ball.despawnIn > kCountdownAfterLifetime)
        ball.despawnIn = kCountdownAfterLifetime;
    if (ball.despawnIn < 0.0f) PoolManager::Pools("main").Despawn(ball.gameObject());
}

// A slow ball would hang in the air or roll on a deck; a slow climb is damped so it does not
// float upward.
void keepMinimumSpeed(Rigidbody& body) {
    if (sqrMagnitude(body.velocity) >= kMinSpeed * kMinSpeed) return;
    Vector3 velocity = normalized(body.velocity) * kMinSpeed;
    // Damping comes after the speed is raised, so the result can end below 5: (0, 2.4, 3.2)
    // becomes (0, 3, 4), then (0, 2.7, 4).
    if (velocity.y > kMaxClimbAtMinSpeed) velocity.y *= kClimbDamping;
    body.velocity = velocity;
}

}  // namespace

const MessageTable& Cannonball::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&Cannonball::OnDespawned>("OnDespawned");
    return table;
}

void Cannonball::init() {
    try {
        initSafe(*this);
    } catch (const std::exception& error) {
        Debug::LogError(std::string("exception in cannonball start: ") + error.what());
    }
}

void Cannonball::hitSolid() {
    if (projectileTypeVisual != CannonTypeVisual::bombBall) return;
    if (explosionSmall) Instantiate(*explosionSmall, transform().position(), kIdentityRotation);
    despawnIn = kCountdownAfterExplosion;
    show(bombBall, false);
}

bool Cannonball::removedOnHit() const {
    return projectileTypeVisual == CannonTypeVisual::photonTorpedo ||
           projectileTypeVisual == CannonTypeVisual::gooSmall;
}

void Cannonball::Awake() {
    // The body has to be found before init, since setGravity quietly does nothing while mRb is
    // empty.
    mRb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    init();
}

void Cannonball::Update() {
    try {
        updateSafe(*this);
    } catch (const std::exception& error) {
        Debug::LogError(std::string("exception in Cannonball Update: ") + error.what());
    }
}

void Cannonball::FixedUpdate() {
    if (Rigidbody* body = mRb.get()) keepMinimumSpeed(*body);
    const Vector3 position = transform().position();
    // Setting the countdown to exactly 0.2 also marks the splash as done: the strict comparison
    // fails on the following steps, so a ball sinking below -0.13 does not splash again at each
    // one.
    if (!(position.y < kWaterLine) || !(despawnIn > kCountdownAfterSplash)) return;
    despawnIn = kCountdownAfterSplash;
    if (GameScript* game = GameScript::s_Game.get()) game->createSplashFX(position);
}

// The next launch of this instance may come from another ship, so pairs switched off for this
// flight must not stay off. Colliders that no longer exist are skipped.
void Cannonball::OnDespawned() {
    const Collider* own = GetComponent<Collider>();
    if (!own) return;
    for (const Ref<Collider>& ignored : ignoredColliders) {
        const Collider* other = ignored.get();
        if (!other) continue;
        try {
            Physics::IgnoreCollision(*other, *own, false);
        } catch (const std::exception&) {
            // The other pairs still get their collisions back.
        }
    }
}

void Cannonball::describe(FieldVisitor& fields) const {
    fields.field("damage", damage);
    fields.field("damageFactor", damageFactor);
    fields.field("maxLifetime", maxLifetime);
    fields.field("despawnIn", despawnIn);
    fields.enumField("projectileTypeVisual", toString(projectileTypeVisual));
    fields.objectField("owner", owner.get());
    fields.field("mSpawnTime", mSpawnTime);
}
