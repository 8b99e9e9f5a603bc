// The unit's weapon step, turret aim and firing: broadsides of cannons, and tweened shots whose
// hits the firing unit resolves itself. These are ShipController's operations, defined here with
// the weapons they drive so that the unit code never needs a weapon's definition.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Animation.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "game/QualityScript.h"
#include "game/SettingKeys.h"
#include "units/GameShip.h"
#include "units/ShipController.h"
#include "weapons/Cannon.h"
#include "weapons/NewProjectile.h"

namespace {

// Drives a unit's weapons from UpdateInput in one of two ways, picked by useNewFireMode. Tweened
// units keep one target: newFire has createNewProjectile take a shot from the pool and tween it,
// and the tween's end calls shotHit on the firing unit, which deals the damage and retires the
// oldest entry of projectileList. Cannon units search each side instead, and AimAndFire passes the
// direction found to Fire, which offers it to the mounts in mCannons. The timeSince counters pace
// both; here they are compared and reset, not advanced.
constexpr float kTargetSearchPeriod = 1.0f;
constexpr float kPreAim = 0.25f;  // the turret turns this long before the reload ends
constexpr float kTurretTurnToTarget = 0.25f;
constexpr float kTurretTurnBack = 1.0f;
constexpr float kZephraAimPeriod = 0.2f;
constexpr float kAimPeriod = 0.67f;
constexpr float kSearchRadiusFactor = 1.2f;
constexpr float kBroadsideCone = 90.0f;  // degrees
constexpr float kMaxFireTimeSpread = 0.25f;
constexpr float kShotSoundSpacing = 0.2f;
constexpr float kStopShort = 1.5f;
constexpr float kDirectRaise = 1.0f;
constexpr float kLobRaise = 1.5f;
constexpr float kLobPeak = 4.5f;
constexpr float kLobDrop = 3.5f;
constexpr float kLobMaxSpinShare = 0.5f;  // of a full turn, per axis
constexpr float kStrongShotHeight = 2.0f;
constexpr float kStrongShotScale = 1.6f;
constexpr float kHighGround = 1.5f;
constexpr float kLongRangeEmplacement = 25.0f;
constexpr int kEasyDifficulty = 2;
constexpr int kHardDifficulty = 4;
constexpr const char* kMainPool = "main";
constexpr const char* kShotHit = "shotHit";
const Vector3 kUp(0.0f, 1.0f, 0.0f);

int teamOf(const ShipController& unit) {
    return unit.mStats ? unit.mStats->team : 0;
}

GameShip* bodyOf(ShipController& unit) {
    if (unit.mStats) return unit.mStats.get();
    return unit.GetComponent<GameShip>();
}

bool isBallCannon(CannonTypeAiming aiming) {
    return aiming == CannonTypeAiming::cannonball || aiming == CannonTypeAiming::narrowCannonball ||
           aiming == CannonTypeAiming::veryNarrowCannonball;
}

// Low quality levels fire fewer balls (each hitting harder, as the cannon decides).
bool ballCannonFires(int n, int quality) {
    // n counts from 1 over the guns that bear: at quality 1 guns 2, 5 and 8 fire, at quality 3
    // guns 1, 3 and 5.
    if (quality <= 1) return n % 3 == 2;
    if (quality <= 4) return n % 2 == 1;
    return true;
}

Vector3 flatDirection(Quaternion rotation, Vector3 side) {
    Vector3 dir = rotation * side;
    dir.y = 0.0f;
    return normalized(dir);
}

float largestCannonRange(const ShipController& unit) {
    float range = 1.0f;
    for (const Ref<Cannon>& cannon : unit.mCannons) {
        if (cannon) range = std::max(range, cannon->maxRange());
    }
    return range;
}

Cannon* aimedEveryFrame(const ShipController& unit) {
    for (const Ref<Cannon>& cannon : unit.mCannons) {
        if (!cannon) continue;
        const CannonTypeAiming aiming = cannon->cannonTypeAiming;
        if (aiming == CannonTypeAiming::photonTorpedo || aiming == CannonTypeAiming::gooSmall)
            return cannon.get();
    }
    return nullptr;
}

float broadsideCone(const ShipController& unit) {
    // In Zephra the first mount stands for all of them: its maxYaw narrows the search, 30 giving
    // 30, while 120 is held at 90.
    if (GameScript::whichGame != WhichGame::Zephra || unit.mCannons.empty()) return kBroadsideCone;
    const Cannon* first = unit.mCannons.front().get();
    return first && first->maxYaw <= kBroadsideCone ? first->maxYaw : kBroadsideCone;
}

void tweenedWeaponStep(ShipController& unit) {
    const GameShip* body = unit.mStats.get();
    if (!body || body->beingCaptured || body->health.x == 0.0f) return;
    if (unit.timeSinceAimed > kTargetSearchPeriod) {
        unit.timeSinceAimed = 0.0f;
        unit.newFindTarget();
        if (!unit.target) unit.rotateTurret();
    }
    const float preAimAt = unit.fireRate - kPreAim;
    // True in the one frame where the reload passes the mark, so the turn tween is started once
    // rather than every frame. With a fireRate of 2 and 0.02 s frames the mark is 1.75: a counter
    // of 1.74 passes, 1.76 no longer does.
    if (preAimAt >= unit.timeSinceFired && preAimAt < unit.timeSinceFired + Time::deltaTime())
        unit.rotateTurret();
    if (unit.timeSinceTriedToFire > unit.fireRate) {
        unit.newFire();
        // Reset even when newFire found no target, so attempts stay a full fireRate apart; newFire
        // leaves timeSinceFired alone in that case.
        unit.timeSinceTriedToFire = 0.0f;
    }
}

void cannonWeaponStep(ShipController& unit) {
    const bool zephra = GameScript::whichGame == WhichGame::Zephra;
    if (zephra) {
        if (Cannon* cannon = aimedEveryFrame(unit)) {
            // Orders go out each frame here, ahead of the aim timer; the mount's own recharge time
            // decides how often one is accepted.
            unit.AimAndFire(cannon->transform().forward(), cannon->maxRange(), false);
            return;
        }
    }
    if (!(unit.timeSinceAimed > (zephra ? kZephraAimPeriod : kAimPeriod))) return;
    unit.timeSinceAimed = 0.0f;
    if (unit.mCannons.empty() || !unit.mFireCannons) return;
    const GameShip* body = unit.mStats.get();
    if (!body || body->beingCaptured || body->health.x <= 0.0f) return;
    const Quaternion rotation = unit.transform().rotation();
    const float range = largestCannonRange(unit);
    unit.AimAndFire(flatDirection(rotation, Vector3(-1.0f, 0.0f, 0.0f)), range, false);
    unit.AimAndFire(flatDirection(rotation, Vector3(1.0f, 0.0f, 0.0f)), range, false);
}

// A buffed unit, or a ground unit on a rise, fires visibly bigger shots.
bool isStrongShot(const ShipController& unit) {
    return unit.attackBuffed ||
           (unit.height == 0.0f && unit.transform().position().y > kStrongShotHeight);
}

Vector3 muzzlePoint(ShipController& unit, const Transform& muzzle) {
    if (unit.dualGunXOffset == 0.0f) return muzzle.position();
    const Vector3 side = muzzle.right() * unit.dualGunXOffset;
    // Each call flips the side, so it must run exactly once per shot: 0 gives the left gun and
    // stores 1, the next call gives the right gun and stores 0.
    const bool leftGun = unit.dualGunXSeq == 0;
    unit.dualGunXSeq = leftGun ? 1 : 0;
    return leftGun ? muzzle.position() - side : muzzle.position() + side;
}

NewProjectile& projectileOf(GameObject& shot) {
    if (auto* projectile = shot.GetComponent<NewProjectile>()) return *projectile;
    return shot.AddComponent<NewProjectile>();
}

TweenOptions flightTo(ShipController& unit, float time, float delay) {
    TweenOptions flight;
    flight.time = time;
    flight.delay = delay;
    flight.onComplete = kShotHit;
    // The message goes to the firing unit, not the shot, and carries the target held at launch, so
    // picking a new target mid-flight does not redirect the damage.
    flight.onCompleteTarget = Ref<GameObject>(unit.gameObject());
    flight.onCompleteParams = Value(static_cast<Object*>(unit.target.get()));
    return flight;
}

void lobCore(GameObject& shot, float time, float delay) {
    Transform* core = shot.transform().find("core");
    Transform* spinner = shot.transform().find("core/core2");
    if (core) {
        // A pooled core still holds the offset of its last lob, 4.5 up and 3.5 down leaving it 1
        // high, so it is zeroed before the relative moves.
        core->setLocalPosition(Vector3(0.0f));
        TweenOptions climb;
        climb.time = time / 2.0f;
        climb.delay = delay;
        climb.ease = Ease::easeOutQuad;
        climb.isLocal = true;
        Tween::MoveBy(core->gameObject(), Vector3(0.0f, kLobPeak, 0.0f), climb);
        TweenOptions drop = climb;
        // The drop waits for the climb to end: a 2 s flight with no delay climbs from 0 to 1 s and
        // drops from 1 to 2 s, while the shot itself travels forward under a separate tween.
        drop.delay = delay + time / 2.0f;
        drop.ease = Ease::easeInCubic;
        Tween::MoveBy(core->gameObject(), Vector3(0.0f, -kLobDrop, 0.0f), drop);
    }
    if (!spinner) return;
    spinner->setLocalPosition(Vector3(0.0f));
    const auto share = [] { return Random::range(0.0f, kLobMaxSpinShare) * 360.0f; };
    // Drawn into named values because C++ leaves the evaluation order of function arguments open,
    // which would let the random sequence land on different axes. Each is between 0 and 180
    // degrees.
    const float x = share();
    const float y = share();
    const float z = share();
    TweenOptions spin;
    spin.time = time;
    spin.delay = delay;
    spin.isLocal = true;
    Tween::RotateBy(spinner->gameObject(), Vector3(x, y, z), spin);
}

// Evaluated when the shot lands, so buff and height count as they are then, not at launch. The
// factors multiply: 10 damage, buffed, on high ground, with bullets against a vehicle gives 10 *
// 1.5 * 1.5 * 0.7 * 1.5, about 23.6, before the difficulty cuts.
float hitDamage(const ShipController& unit, const ShipController& targetHit) {
    float v = unit.damage;
    if (unit.attackBuffed) v *= 1.5f;
    if (unit.height == 0.0f && unit.transform().position().y > kHighGround) v *= 1.5f;
    const bool armoured =
        targetHit.unitTypeNew == UnitType::vehicle || targetHit.unitTypeNew == UnitType::building;
    if (unit.attackType == AttackType::bullet && armoured) v *= 0.7f;
    v *= 1.5f;
    const int difficulty = storedInt(Setting::newDifficulty);
    const int team = teamOf(unit);
    if (team == 2 && difficulty == kEasyDifficulty) v *= 0.9f;
    if (!unit.canMove && unit.maxFireRange > kLongRangeEmplacement && team == 0 &&
        teamOf(targetHit) == 2 && difficulty >= kHardDifficulty)
        v *= 0.75f;
    return v;
}

void playAt(const ShipController& unit, const ClipPtr& clip, Vector3 at) {
    if (unit.gameScript) unit.gameScript->PlayClipAtPoint(clip, at, 1.0f);
}

// First in, first out: a completion resolves the oldest shot in flight, whichever one arrived.
void resolveOldestProjectile(ShipController& unit) {
    if (unit.projectileList.empty()) return;
    // The entry leaves the list before its reference is tested, so a projectile that no longer
    // exists cannot block the ones behind it.
    unit.projectile = unit.projectileList.front();
    unit.projectileList.erase(unit.projectileList.begin());
    NewProjectile* done = unit.projectile.get();
    if (!done) return;
    const Vector3 at = done->transform().position();
    if (unit.projectileHitEffect) Instantiate(*unit.projectileHitEffect, at);
    if (unit.weaponHitAudio) playAt(unit, unit.weaponHitAudio, at);
    done->die();
}

}  // namespace

void ShipController::UpdateInput() {
    if (useNewFireMode) {
        tweenedWeaponStep(*this);
    } else {
        cannonWeaponStep(*this);
    }
}

// Tweens the turret toward the target in 0.25 s, or back to the unit's own heading in 1 s when
// there is none. An invalid rotation at either check leaves the turret as it is. A target offset
// of (10, 8, 3) is aimed at as (10, 3, 3).
void ShipController::rotateTurret() {
    if (!turret) return;
    Quaternion goal = transform().rotation();
    float time = kTurretTurnBack;
    if (target) {
        Vector3 v = target->transform().position() - transform().position();
        // Pitch never exceeds 45 degrees over the nearer horizontal axis; aiming down is free.
        v.y = std::min({v.y, std::abs(v.x), std::abs(v.z)});
        goal = lookRotation(normalized(v));
        time = kTurretTurnToTarget;
    }
    if (!GameScript::quatIsValid(goal)) return;
    const Quaternion turned = goal * angleAxis(turretRotationOffset, kUp);
    if (!GameScript::quatIsValid(turned)) return;
    TweenOptions turn;
    turn.time = time;
    Tween::RotateTo(turret->gameObject(), eulerAngles(turned), turn);
}

void ShipController::AimAndFire(Vector3 dir, float maxRange, bool forceFire) {
    const float searchRange = kSearchRadiusFactor * maxRange;
    const GameShip* enemy = GameUnit::Find(mStats.get(), dir, searchRange, broadsideCone(*this));
    if (!enemy) {
        if (forceFire) Fire(dir, searchRange);
        return;
    }
    const Vector3 v = enemy->transform().position() - transform().position();
    const float length = magnitude(v);
    const bool accepted = length > 0.0f ? Fire(v / length, length) : Fire(v, maxRange);
    if (accepted) timeSinceFired = Random::range(0.0f, kMaxFireTimeSpread);
}

bool ShipController::Fire(Vector3 dir, float distance) {
    const int quality = QualityScript::s_qualityNum;
    bool accepted = false;
    // The count rises only for ball guns that cover dir, because || skips the increment once
    // covers fails. Of twelve mounts, six a side, a shot to the left at quality 3 counts six and
    // is offered to the first, third and fifth.
    int ballCannons = 0;
    for (const Ref<Cannon>& cannon : mCannons) {
        if (!cannon) continue;
        // Only the guns that can bear on this shot are counted, so each side of a broadside
        // keeps its share of the volley however its mounts are listed.
        if (isBallCannon(cannon->cannonTypeAiming) &&
            (!cannon->covers(dir) || !ballCannonFires(++ballCannons, quality)))
            continue;
        if (cannon->Fire(dir, distance)) accepted = true;
    }
    return accepted;
}

void ShipController::newFire() {
    if (!cannonballPrefab || !target) return;
    timeSinceFired = 0.0f;
    if (!canMoveWhileInteracting) lookAt(transform(), target->transform().position(), true);
    createNewProjectile(0.0f);
    if (weaponEffect && projectileStartPos) {
        Transform& muzzle = *projectileStartPos;
        Instantiate(*weaponEffect, muzzle.position(), muzzle.rotation(), &muzzle);
    }
    if (weaponAudio && timeSincePlayedSound > kShotSoundSpacing) {
        timeSincePlayedSound = 0.0f;
        playAt(*this, weaponAudio, transform().position());
    }
    if (!animatable) return;
    if (auto* animation = animatable->gameObject().GetComponent<Animation>()) {
        animation->Rewind();
        animation->Play("singleShot");
    }
}

void ShipController::createNewProjectile(float delay) {
    if (!target || !cannonballPrefab) return;
    // The refusals come before Spawn, so none of them leaves an instance outside the pool or an
    // entry in projectileList without a tween to resolve it.
    if (!projectileStartPos) {
        Debug::LogError("unit \"" + name() + "\" fires without a projectileStartPos");
        return;
    }
    if (!(projectileSpeed > 0.0f)) {
        Debug::LogError("unit \"" + name() + "\" has projectileSpeed " +
                        std::to_string(projectileSpeed) + "; its shots need a positive speed");
        return;
    }
    Transform& muzzle = *projectileStartPos;
    const Vector3 targetAt = target->transform().position();
    const Vector3 aim = normalized(targetAt + kUp - muzzle.position());

    GameObject& shot = PoolManager::Pools(kMainPool).Spawn(*cannonballPrefab, muzzle.position());
    // Must come before the scale and delay are set: init puts the scale back to 1 and the delay to
    // 0, and restarts the 5 s time-out.
    shot.SendMessage("init");
    // Taken before the sizing: a projectile added now starts by resetting its instance.
    NewProjectile& flying = projectileOf(shot);
    // With no line renderer to widen, a strong shot shows as a bigger instance.
    if (isStrongShot(*this)) shot.transform().setLocalScale(Vector3(kStrongShotScale));
    shot.transform().setPosition(muzzlePoint(*this, muzzle));
    const Vector3 start = shot.transform().position();

    projectile = Ref<NewProjectile>(flying);
    projectileList.push_back(projectile);
    flying.delay = delay;
    shot.transform().setRotation(lookRotation(aim));

    const Vector3 end = pointOffsetFromVec(start, targetAt, kStopShort, false);
    // The time covers the whole distance though the flight stops 1.5 short: a target 15 away on
    // level ground at speed 10 takes about 1.5 s to move 13.5. Flights, delay included, need to
    // end within the projectile's 5 s lifetime or the time-out takes the shot first.
    const float time = magnitude(start + kUp - targetAt) / projectileSpeed;
    const TweenOptions flight = flightTo(*this, time, delay);
    if (weaponAnimType == WeaponAnimType::direct) {
        Tween::MoveTo(shot, Vector3(end.x, end.y + kDirectRaise, end.z), flight);
        return;
    }
    lobCore(shot, time, delay);
    Tween::MoveTo(shot, Vector3(end.x, end.y + kLobRaise, end.z), flight);
}

Vector3 ShipController::pointOffsetFromVec(Vector3 start, Vector3 end, float offset,
                                           bool fromStart) {
    // Between x = 0 and x = 10 an offset of 1.5 gives 1.5 from the start or 8.5 from the end. An
    // offset longer than the distance runs past the other point.
    const Vector3 u = normalized(end - start);
    return fromStart ? start + u * offset : end - u * offset;
}

void ShipController::shotHit(ShipController* targetHit) {
    GameShip* targetBody = targetHit ? bodyOf(*targetHit) : nullptr;
    // A target that changed sides during the flight takes nothing.
    if (targetBody && targetBody->team != teamOf(*this))
        targetBody->ApplyDamage(hitDamage(*this, *targetHit), &gameObject());
    // Runs whether or not damage was dealt, since each completed tween must retire one entry to
    // keep the list in step with the shots in flight.
    resolveOldestProjectile(*this);
}

void ShipController::findCannons() {
    mCannons.clear();
    for (Cannon* cannon : GetComponentsInChildren<Cannon>())
        mCannons.emplace_back(cannon);
}

// Copies the current value, so it has to run again after fireRate changes or findCannons picks up
// new mounts.
void ShipController::matchCannonsToFireRate() {
    for (const Ref<Cannon>& cannon : mCannons) {
        if (cannon) cannon->rechargeTime = fireRate;
    }
}

void ShipController::setCannonType(CannonTypeAiming aiming, CannonTypeVisual visual) {
    cannonTypeAiming = aiming;
    cannonTypeVisual = visual;
    // A filled list is reused as it stands, so mounts added since the last findCannons are not
    // given the new type.
    if (mCannons.empty()) findCannons();
    for (const Ref<Cannon>& cannon : mCannons) {
        if (!cannon) continue;
        cannon->cannonTypeAiming = aiming;
        cannon->cannonTypeVisual = visual;
    }
}

void ShipController::Damaged() {
    timeSinceAttacked = 0.0f;
}
