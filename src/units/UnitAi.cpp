// How a unit thinks for itself: the weighted target search with its line of sight, and the
// throttle and steering it chooses every frame.
#include <cmath>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "game/VariantTable.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

constexpr float kMinAge = 2.0f;                // seconds; newcomers are never targets
constexpr float kSamePlace = 0.01f;            // a unit this close has no direction to fire in
constexpr float kCaptureSightRange = 16.0f;    // structures being captured count only closer
constexpr float kLineOfSightFreeRange = 4.0f;  // point-blank fire needs no clear line
constexpr float kMaxCourseDeviation = 80.0f;   // degrees a unit turns aside for a target
constexpr float kSightShortfall = 2.0f;        // the line stops short of the target's own parts

constexpr float kCapturingWindow = 0.5f;
constexpr float kEngagedAfterFiring = 2.0f;
constexpr float kCreep = 0.03f;  // a unit that moves while fighting edges forward
constexpr float kFineTurn = 0.01f;
constexpr float kTurn = 0.1f;
constexpr float kFineTurnWithin = 6.0f;  // degrees
constexpr float kArrivalNearUnit = 6.0f;
constexpr float kArrivalNearPoint = 2.0f;

bool isShip(const ShipController& unit) {
    return unit.unitType == "ship";
}

int teamOf(const ShipController& unit) {
    return unit.mStats ? unit.mStats->team : 0;
}

// The zero vector stands for no destination, so the world origin cannot serve as one.
bool hasDestination(const ShipController& unit) {
    return !isZero(unit.targetPos);
}

// May return null; skipCandidate and score both accept a body without a controller.
ShipController* controllerOf(GameShip& body) {
    if (body.mCtrl) return body.mCtrl.get();
    return body.GetComponent<ShipController>();
}

// A passive target fights nobody back, so a unit on its way somewhere does not stop for it.
bool skipPassiveTarget(const ShipController& self, const GameShip& other,
                       const ShipController* otherCtrl) {
    // A unit that cannot move takes passive targets freely. A mobile one skips them all while
    // retreating, and while under orders skips those other than its own targetUnit.
    const bool passive = !otherCtrl || !otherCtrl->useNewFireMode || other.beingCaptured;
    if (!passive || !self.canMove) return false;
    if (self.order == Order::retreat) return true;
    const bool ordered = self.targetUnit || hasDestination(self);
    return ordered && self.targetUnit.get() != otherCtrl;
}

bool outsideGunField(const ShipController& self, Vector3 at) {
    const GameScript* game = self.gameScript.get();
    return !self.canMove && game && (at.z > game->zMax || at.z < game->zMin);
}

// The ray cast in lineOfSiteToUnit comes after the team, health, age and range tests, so it runs
// just for enemies that passed them.
bool skipCandidate(const ShipController& self, const GameShip& other,
                   const ShipController* otherCtrl, float d) {
    const GameShip* own = self.mStats.get();
    if (&other == own) return true;
    if (own && other.team == own->team) return true;
    if (other.health.x <= 0.0f || self.invulnerable || other.timeSinceSpawn < kMinAge) return true;
    // Past this test d is at least 0.01 and below maxFireRange, so score divides by a positive
    // range and starts above zero. A unit with range 0 finds nobody.
    if (d < kSamePlace || d >= self.maxFireRange) return true;
    if (d > kCaptureSightRange && other.beingCaptured) return true;
    if (d > kLineOfSightFreeRange && self.weaponAnimType == WeaponAnimType::direct &&
        !self.lineOfSiteToUnit(other))
        return true;
    if (skipPassiveTarget(self, other, otherCtrl)) return true;
    return outsideGunField(self, other.transform().position());
}

// Nearness gives 0 to 1, then traits multiply it. With range 20, a mobile unit in the new fire
// mode at distance 5 scores 0.75 x 1.5 x 1.5 = 1.69; an immobile energy producer there, without
// that mode, scores 0.75 x 0.3 = 0.225, so the mobile one wins out to distance 18.
float score(const ShipController& self, const GameShip& other, const ShipController* ctrl,
            float d) {
    const float range = self.maxFireRange;
    float s = (range - d) / range;
    if (other.beingCaptured) s *= 0.1f;
    // The bonus goes by absolute health: 50 of 400 earns it, while a unit whose maximum is 80
    // never does.
    if (other.health.y >= 100.0f && other.health.x <= 50.0f) s *= 1.5f;
    if (!ctrl) return s;
    if (ctrl->canMove) s *= 1.5f;
    if (ctrl->useNewFireMode) s *= 1.5f;
    if (ctrl->baseEnergyGenRate > 0.0f) s *= 0.3f;
    if (ctrl->blockShips) s *= 0.4f;
    return s;
}

// The fine rule settles exactly on the heading; the coarse one only has to face the other way.
float towardYawZero(float yaw) {
    // Takes the shorter way round: yaw 90 gives -0.1, 4 gives -0.01, 270 gives 0.1 and 356 gives
    // 0.01.
    if (yaw > 0.0f && yaw < 180.0f) return yaw < kFineTurnWithin ? -kFineTurn : -kTurn;
    return yaw > 360.0f - kFineTurnWithin ? kFineTurn : kTurn;
}

float towardYaw180(float yaw) {
    return yaw > 0.0f && yaw < 180.0f ? kTurn : -kTurn;
}

// The computer's side lies at yaw 0, so team 1 advances and team 2 retreats along the same
// heading.
bool headsForComputerSide(int team, Order order) {
    if (team == 1) return order == Order::none || order == Order::advance;
    return team == 2 && order == Order::retreat;
}

bool headsForPlayerSide(int team, Order order) {
    if (team == 2) return order == Order::none || order == Order::advance;
    return team == 1 && order == Order::retreat;
}

float capturingThrottle(const ShipController& unit) {
    if (unit.canMoveWhileInteracting) {
        if (GameScript::whichGame == WhichGame::Saltreign) return kCreep;
        // Height is left out here, unlike in hasDestination: a point with x and z both zero still
        // means creeping.
        return unit.targetPos.x == 0.0f && unit.targetPos.z == 0.0f ? kCreep : 1.0f;
    }
    const bool ordered = hasDestination(unit);
    if (unit.timeSinceFired > kEngagedAfterFiring && (unit.order == Order::retreat || ordered))
        return 1.0f;
    // Reached after a recent shot or without orders. Team 1 units with a destination keep full
    // speed while they face more than 80 degrees away from +z; others halt to capture.
    const float offCourse = angle(unit.transform().forward(), Vector3(0.0f, 0.0f, 1.0f));
    return ordered && offCourse > kMaxCourseDeviation && teamOf(unit) == 1 ? 1.0f : 0.0f;
}

float throttle(const ShipController& unit) {
    if (unit.timeSinceCapturing < kCapturingWindow) return capturingThrottle(unit);
    // In Dunmarch a slow weapon prolongs the engagement: with a fireRate of 5 the unit holds back
    // for 5 seconds after a shot, elsewhere for 2.
    const bool engaged =
        unit.timeSinceFired < kEngagedAfterFiring || unit.target ||
        (GameScript::whichGame == WhichGame::Dunmarch && unit.timeSinceFired < unit.fireRate);
    if (engaged) return unit.canMoveWhileInteracting ? kCreep : 0.0f;
    return unit.order == Order::stop ? 0.0f : 1.0f;
}

// A flying unit arrives above a ground point, so the first distance leaves out its own height.
bool hasArrived(const ShipController& unit) {
    const float reach = unit.targetUnit ? kArrivalNearUnit : kArrivalNearPoint;
    const Vector3 at = unit.transform().position();
    const Vector3 to = unit.targetPos;
    const float dx = to.x - at.x;
    const float dz = to.z - at.z;
    // A flyer at height 20, 1 unit to the side of a point at y 0, measures 1 here but about 20
    // below. The second test serves raised points: with both at y 10, this one can never drop
    // under 10.
    if (std::sqrt(dx * dx + to.y * to.y + dz * dz) < reach) return true;
    return distance(at, to) < reach;
}

// An ordered enemy structure keeps the order, so the unit stays on it until it is taken.
void steerToDestination(ShipController& unit) {
    const Transform& t = unit.transform();
    // Signed degrees. An angle of 30 gives 0.1 and 3 gives 0.01, before UpdateAIInput applies the
    // Dunmarch gain.
    const float a = GameScript::angleBetweenSigned(t.forward(), unit.targetPos - t.position());
    if (a > kFineTurnWithin) {
        unit.mInput.x = kTurn;
    } else if (a > 0.0f) {
        unit.mInput.x = kFineTurn;
    }
    if (a < -kFineTurnWithin) {
        unit.mInput.x = -kTurn;
    } else if (a < 0.0f) {
        unit.mInput.x = -kFineTurn;
    }
    if (!hasArrived(unit)) return;
    const ShipController* goal = unit.targetUnit.get();
    // A neutral structure also differs in team from a unit of team 1 or 2, so it holds the order
    // just as an enemy one does.
    if (!goal || teamOf(*goal) == teamOf(unit) || goal->canMove) unit.setOrder(Order::stop);
}

void steerDunmarch(ShipController& unit) {
    // A destination outranks the order, which picks the heading just when there is none.
    if (hasDestination(unit)) {
        steerToDestination(unit);
        return;
    }
    const float yaw = unit.transform().eulerAngles().y;
    const int team = teamOf(unit);
    if (unit.order == Order::stop) {
        unit.mInput.x = 0.0f;
    } else if (headsForComputerSide(team, unit.order)) {
        unit.mInput.x = towardYawZero(yaw);
    } else if (headsForPlayerSide(team, unit.order)) {
        unit.mInput.x = towardYaw180(yaw);
    }
}

void steerSaltreign(ShipController& unit) {
    const float yaw = unit.transform().eulerAngles().y;
    const int team = teamOf(unit);
    if (team == 1) unit.mInput.x = towardYawZero(yaw);
    if (team == 2) unit.mInput.x = towardYaw180(yaw);
}

void steer(ShipController& unit) {
    // Leaving an avoid zone takes precedence over any heading, in each game variant.
    if (unit.avoidZoneSteering()) return;
    switch (GameScript::whichGame) {
        case WhichGame::Saltreign:
            steerSaltreign(unit);
            return;
        case WhichGame::Dunmarch:
            steerDunmarch(unit);
            return;
        case WhichGame::Zephra:
            return;
    }
}

// Tap targets wrap units for the player's taps alone; they hide nothing from sight.
int sightLayers() {
    const int tapTargets = LayerMask::NameToLayer("tapTarget");
    if (tapTargets < 0) return Physics::kDefaultRaycastLayers;
    return Physics::kDefaultRaycastLayers & ~(1 << tapTargets);
}

}  // namespace

void ShipController::newFindTarget() {
    const Vector3 at = transform().position();
    float best = 0.0f;
    GameShip* candidate = nullptr;
    ShipController* candidateCtrl = nullptr;
    for (GameShip* other : GameUnit::GetAll()) {
        if (!other) continue;
        ShipController* otherCtrl = controllerOf(*other);
        const float d = distance(at, other->transform().position());
        if (skipCandidate(*this, *other, otherCtrl, d)) continue;
        const float s = score(*this, *other, otherCtrl, d);
        // The strict comparison keeps the earlier unit in the list on a tie.
        if (s > best) {
            best = s;
            candidate = other;
            candidateCtrl = otherCtrl;
        }
    }
    if (!candidate) {
        target = nullptr;
        return;
    }
    const Vector3 toCandidate = candidate->transform().position() - at;
    // This judges the winner alone, with no runner-up tried: if the best enemy lies 90 degrees off
    // the way to the destination, the unit goes without a target even when a lower-scoring one is
    // ahead.
    if (hasDestination(*this) && angle(targetPos - at, toCandidate) > kMaxCourseDeviation) {
        target = nullptr;
        return;
    }
    if (order == Order::retreat) {
        target = nullptr;
        return;
    }
    if (target.get() == candidateCtrl) return;
    target = Ref<ShipController>(candidateCtrl);
    // Starts the swing as soon as the target changes; keeping the same target returns above
    // without this call.
    if (turret) rotateTurret();
}

bool ShipController::lineOfSiteToUnit(const GameUnit& unit) const {
    const Vector3 raise(0.0f, kSightHeight, 0.0f);
    const Vector3 from = transform().position() + raise;
    const Vector3 to = unit.transform().position() + raise;
    const Vector3 end = to - kSightShortfall * normalized(to - from);
    RaycastHit hit;
    if (!Physics::Linecast(from, end, hit, sightLayers())) return true;
    const GameObject* ownObject = &gameObject();
    const GameObject* unitObject = &unit.gameObject();
    const GameObject* hitObject = &hit.collider->gameObject();
    if (hitObject == ownObject || hitObject == unitObject) return true;
    const Transform* parent = hit.collider->transform().parent();
    if (!parent) return false;
    const GameObject* parentObject = &parent->gameObject();
    return parentObject == ownObject || parentObject == unitObject;
}

void ShipController::UpdateAIInput() {
    if (!mStats || mStats->health.x <= 0.0f) {
        mFireCannons = false;
        return;
    }
    mFireCannons = true;
    if (!isShip(*this)) return;

    mInput.y = throttle(*this);
    if (stop || order == Order::stop) mInput.y = 0.0f;

    // The gain scales each frame's steering once. A rule that leaves the steering as it was keeps
    // last frame's, which already carries the gain: scaled again every frame, it would grow
    // without bound until a stopped clock turned it into NaN.
    const float gain = thisVariant().steeringGain;
    mInput.x /= gain;
    steer(*this);
    mInput.x *= gain;
    centrePush();
}
