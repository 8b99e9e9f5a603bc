// How a unit moves: device input, ground following, the two throttle models, motion, sinking,
// avoid zones and walls, the field bounds and the climb to cruising height.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>

#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "game/QualityScript.h"
#include "units/GameShip.h"
#include "units/ShipController.h"
#include "units/ShipForwardPoint.h"

namespace {

constexpr std::string_view kAvoidZone = "AvoidZone";
constexpr float kGroundRayHeight = 10.0f;
// The ray starts at y = 10 and ends at 0.1, so ground lower than that is not hit and the unit is
// put at height 0.
constexpr float kGroundRayLength = 9.9f;
constexpr float kSpawnSettleTime = 1.0f;  // launched units climb out of the ground first
constexpr float kSteeringDecay = 3.0f;
constexpr float kApproachRate = 5.0f;
constexpr float kSinkRate = 0.5f;
constexpr float kRiseRate = 6.0f;
constexpr float kFieldMargin = 3.0f;
constexpr float kArrivalDistance = 5.0f;
constexpr float kAvoidTurn = 0.15f;
constexpr float kCentrePushSpeed = 0.3f;
constexpr float kWallBackOffSpeed = 0.5f;
constexpr float kWallSidePushSpeed = 2.0f;
// Low quality levels steer every frame only while a unit is young, then on odd frames.
constexpr int kEveryFrameSteeringUntil = 25;
constexpr int kLowQuality = 3;

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

Vector3 flat(Vector3 v) {
    return Vector3(v.x, 0.0f, v.z);
}

bool inAvoidZone(const Ref<Collider>& trigger) {
    return trigger && trigger->name().find(kAvoidZone) != std::string::npos;
}

// The trigger the sensor is in when that is an avoid zone; nullptr otherwise.
const Collider* avoidZoneOf(const Ref<ShipForwardPoint>& sensor) {
    if (!sensor || !inAvoidZone(sensor->currentTrigger)) return nullptr;
    return sensor->currentTrigger.get();
}

// Degrees between two directions; 0 when either has no length to speak of.
float angleDegrees(Vector3 a, Vector3 b) {
    const float lengths = magnitude(a) * magnitude(b);
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos returns NaN; the clamp prevents that.
    const float cosine = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

void followGround(ShipController& unit) {
    Transform& t = *unit.mTrans;
    const Vector3 at = t.position();
    RaycastHit hit;
    const bool found =
        Physics::Raycast(Vector3(at.x, kGroundRayHeight, at.z), Vector3(0.0f, -1.0f, 0.0f), hit,
                         kGroundRayLength, LayerMask::GetMask({"renderFirst"}));
    t.setPosition(Vector3(at.x, found ? hit.point.y : 0.0f, at.z));
}

bool steersThisFrame(const ShipController& unit) {
    if (QualityScript::s_qualityNum > kLowQuality) return true;
    return unit.frameCount < kEveryFrameSteeringUntil || unit.frameCount % 2 == 1;
}

// Input does not set speed or steering directly: it pushes the targets, which decay towards zero,
// and the live values ease after them. The targets stay within 0 to 1 for speed and -1 to 1 for
// steering.
void steerSmoothed(ShipController& unit, float s, float dt) {
    // lerp and std::clamp both pass NaN on, so one bad target would otherwise last for good.
    if (std::isnan(unit.mTargetSpeed)) unit.mTargetSpeed = 0.0f;
    if (std::isnan(unit.mTargetSteering)) unit.mTargetSteering = 0.0f;
    // Hard turns bleed speed.
    const float throttleDecay = clamp01(s * (std::abs(unit.mTargetSteering) + 0.5f));
    // The throttle decay above has to read the steering before it fades here. At s = 0.02 that
    // decay is 0.01 when driving straight and 0.03 at full steering.
    unit.mTargetSteering = lerp(unit.mTargetSteering, 0.0f, clamp01(kSteeringDecay * s));
    unit.mTargetSpeed = clamp01(lerp(unit.mTargetSpeed, 0.0f, throttleDecay) +
                                s * unit.mSensitivity.y * unit.mInput.y);
    // Dunmarch units pull up within a frame or two of the throttle being released.
    if (GameScript::whichGame == WhichGame::Dunmarch && unit.mInput.y == 0.0f)
        unit.mTargetSpeed *= dt;
    unit.mTargetSteering =
        std::clamp(unit.mTargetSteering + s * unit.mSensitivity.x * unit.mInput.x, -1.0f, 1.0f);
    const float approach = clamp01(kApproachRate * s);
    unit.mSpeed = lerp(unit.mSpeed, unit.mTargetSpeed, approach);
    unit.mSteering = lerp(unit.mSteering, unit.mTargetSteering, approach);
}

// Acts only on a change between standing and moving, so the running clip is not restarted every
// frame. The caller must take oldSpeed before it overwrites mSpeed.
void animateThrottleChange(ShipController& unit, float oldSpeed) {
    if (!unit.animatable) return;
    auto* animation = unit.animatable->gameObject().GetComponent<Animation>();
    if (oldSpeed == 0.0f && unit.mSpeed > 0.0f) {
        if (animation) animation->CrossFade("run");
        if (unit.turret) unit.turret->setRotation(kIdentityRotation);
    } else if (oldSpeed > 0.0f && unit.mSpeed == 0.0f) {
        if (animation) animation->CrossFade("aim");
    }
}

// Soldiers and the like start and stop at once and only turn while they walk.
void steerDirect(ShipController& unit, float s) {
    const float oldSpeed = unit.mSpeed;
    if (std::isnan(unit.mTargetSteering)) unit.mTargetSteering = 0.0f;
    unit.mTargetSteering = lerp(unit.mTargetSteering, 0.0f, clamp01(kSteeringDecay * s));
    unit.mTargetSpeed = unit.mSpeed = unit.mInput.y;
    animateThrottleChange(unit, oldSpeed);
    unit.mTargetSteering =
        std::clamp(unit.mTargetSteering + s * unit.mSensitivity.x * unit.mInput.x, -1.0f, 1.0f);
    unit.mSteering = lerp(unit.mSteering, unit.mTargetSteering, clamp01(kApproachRate * s));
    // Only the live steering is cleared; the target keeps fading, so a unit that sets off again
    // eases into what is left of its turn.
    if (unit.mTargetSpeed == 0.0f) unit.mSteering = 0.0f;
}

bool movesThisFrame(const ShipController& unit) {
    if (GameScript::whichGame == WhichGame::Zephra) return unit.timeSinceFired > 1.0f;
    return unit.mStats->health.x > 0.0f;
}

void applyMotion(ShipController& unit, float dt) {
    const GameShip& body = *unit.mStats;
    Transform& t = *unit.mTrans;
    const Quaternion turned =
        t.localRotation() *
        angleAxis(dt * unit.mSteering * body.maxTurningSpeed, Vector3(0.0f, 1.0f, 0.0f));
    // Leaving here skips the step as well, so an invalid rotation reaches neither the transform
    // nor the position.
    if (!GameScript::quatIsValid(turned)) return;
    t.setLocalRotation(turned);
    const Vector3 heading = turned * Vector3(0.0f, 0.0f, 1.0f);
    t.setLocalPosition(t.localPosition() + heading * (dt * unit.mSpeed * body.maxMovementSpeed));
}

// A unit stays the margin short of the opponent's edge; one held at a bound close to where it
// was sent stops there instead of pushing on.
void keepInField(ShipController& unit) {
    const GameScript* game = unit.gameScript.get();
    if (!game) return;
    const int team = unit.mStats->team;
    // Team 2 heads for low z and team 1 for high z, so each has the margin at its far end only:
    // with zMax at 50, team 1 is held at 47 while team 2 may stand at 50. std::clamp below needs
    // zLow to be no greater than zHigh.
    const float zLow = game->zMin + (team == 2 ? kFieldMargin : 0.0f);
    const float zHigh = game->zMax - (team == 1 ? kFieldMargin : 0.0f);
    Transform& t = *unit.mTrans;
    Vector3 at = t.position();
    if (at.x <= game->xMax && at.x >= game->xMin && at.z <= zHigh && at.z >= zLow) return;
    at.x = std::clamp(at.x, game->xMin, game->xMax);
    at.z = std::clamp(at.z, zLow, zHigh);
    t.setPosition(at);
    const bool hasDestination = unit.targetUnit || !isZero(unit.targetPos);
    // Only a unit with no standing order is stopped. The distance is taken from the clamped
    // position, so a destination just outside the field can still count as reached.
    if (hasDestination && unit.order == Order::none &&
        distance(at, unit.targetPos) < kArrivalDistance) {
        unit.setOrder(Order::stop);
    }
}

// Only ever raises: a unit below its cruising height climbs 6 per second and min stops it exactly
// there, while one already higher is left alone.
void rise(ShipController& unit, float dt) {
    Transform& t = *unit.mTrans;
    Vector3 at = t.position();
    if (at.y >= unit.height) return;
    at.y = std::min(unit.height, at.y + kRiseRate * dt);
    t.setPosition(at);
}

}  // namespace

// The order matters: input is chosen first, then turned into speed and steering, then into motion,
// so a command can act in the same frame. Units that cannot move still choose input and follow the
// ground. mTrans must be set, and mStats too for units that can move.
void ShipController::updateMobile() {
    const float dt = Time::deltaTime();
    if (controlledByInput) {
        UpdateUserInput();
    } else {
        UpdateAIInput();
    }
    UpdateInput();
    if (height == 0.0f && timeSinceSpawn > kSpawnSettleTime) followGround(*this);
    // Past a unit's first frames the low quality levels steer on every other frame, so the step is
    // doubled to cover the skipped one. Motion runs each frame and keeps the plain dt.
    const float s = QualityScript::s_qualityNum > kLowQuality ? dt : 2.0f * dt;
    if (!canMove) return;
    if (steersThisFrame(*this)) {
        if (canMoveWhileInteracting) {
            steerSmoothed(*this, s, dt);
        } else {
            steerDirect(*this, s);
        }
    }
    if (movesThisFrame(*this)) {
        try {
            applyMotion(*this, dt);
        } catch (const std::exception& error) {
            Debug::LogError(error.what());
        }
    }
    if (mStats->health.x <= 0.0f)
        mTrans->setPosition(mTrans->position() - Vector3(0.0f, kSinkRate * dt, 0.0f));
}

void ShipController::LateUpdate() {
    if (!mStats) return;  // a controller that lost its body stays inert
    updateLabelHpVisibility();
    if (unitType == "ship") keepInField(*this);
    rise(*this, Time::deltaTime());
    updateLines();
}

void ShipController::OnTriggerEnter(Collider& other) {
    currentTrigger = Ref<Collider>(other);
}

void ShipController::OnTriggerExit(Collider& other) {
    // Of overlapping triggers only the latest entered is remembered: after entering A and then B,
    // leaving A must not clear B.
    if (currentTrigger.get() == &other) currentTrigger = nullptr;
}

void ShipController::lookAt(Transform& t, Vector3 pos, bool yOnly) {
    if (!yOnly) return;
    t.LookAt(Vector3(pos.x, t.position().y, pos.z));
}

void ShipController::UpdateUserInput() {
    mInput.y = std::clamp(Input::GetAxis("Vertical"), 0.0f, 1.0f);
    mInput.x = Input::GetAxis("Horizontal");
    if (Input::GetMouseButtonDown(1)) mFireCannons = true;
}

// Returns true when it has chosen the steering, and steer then skips the usual rules for that
// frame. The turn is a raw input; UpdateAIInput applies the gain afterwards.
bool ShipController::avoidZoneSteering() {
    const Collider* zone = avoidZoneOf(forwardPoint);
    if (!zone) return false;
    const Vector3 at = mTrans->position();
    const Vector3 away = normalized(at - zone->transform().position());
    if (isZero(targetPos)) {
        const Vector3 right = normalized(mTrans->right());
        // With no destination to weigh, the unit turns towards whichever of its own sides faces
        // away from the zone.
        mInput.x = glm::dot(right, away) > 0.0f ? kAvoidTurn : -kAvoidTurn;
        return true;
    }
    // Turn to whichever side keeps the zone and the destination apart.
    const Vector3 fromTarget = normalized(at - targetPos);
    const float side = fromTarget.x * away.z - fromTarget.z * away.x + fromTarget.y * away.y;
    mInput.x = side > 0.0f ? kAvoidTurn : -kAvoidTurn;
    return true;
}

void ShipController::centrePush() {
    const Collider* zone = avoidZoneOf(centerPoint);
    if (!zone) return;
    const Vector3 at = mTrans->position();
    // Flattened before it is normalised, so the push leaves the height alone and a height
    // difference does not weaken it.
    const Vector3 away = normalized(flat(at - zone->transform().position()));
    mTrans->setPosition(at + away * (Time::deltaTime() * kCentrePushSpeed));
}

// Acts only on avoid zones whose parent has "Wall" in its name. It first goes back to lastPos,
// which undoes the step into the wall, then backs off along the zone's facing at 0.5 a second and
// away from its centre at 2.
void ShipController::wallPush() {
    if (!inAvoidZone(currentTrigger)) return;
    const Transform* parent = currentTrigger->transform().parent();
    if (!parent || parent->gameObject().name().find("Wall") == std::string::npos) return;
    const float dt = Time::deltaTime();
    const Transform& zone = currentTrigger->transform();
    Transform& t = *mTrans;
    t.setPosition(lastPos);
    const Vector3 facing = zone.forward();
    const Vector3 toZone = normalized(zone.position() - t.position());
    // Under 90 degrees the zone lies ahead of the unit along the zone's own facing, so backing off
    // goes against that facing; otherwise it goes with it.
    const float backOff = angleDegrees(facing, toZone) < 90.0f ? -1.0f : 1.0f;
    t.setPosition(t.position() + facing * (backOff * dt * kWallBackOffSpeed));
    const Vector3 away = normalized(flat(t.position() - zone.position()));
    t.setPosition(t.position() + away * (dt * kWallSidePushSpeed));
}
