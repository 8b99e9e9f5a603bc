// The directional enemy search of broadsides.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

constexpr float kYoungUnit = 2.0f;  // seconds; newcomers are never targets
constexpr float kSamePlace = 0.01f;

ShipController* controllerOf(const GameShip& body) {
    // The stored controller saves a component lookup. The result may still be null, which both the
    // filter and the score allow for.
    if (body.mCtrl) return body.mCtrl.get();
    return body.GetComponent<ShipController>();
}

bool skipCandidate(const GameUnit& myUnit, const GameShip& other, const ShipController* ctrl) {
    if (&other == &myUnit || other.team == myUnit.team || other.health.x <= 0.0f) return true;
    return (ctrl && ctrl->invulnerable) || other.timeSinceSpawn < kYoungUnit;
}

float score(const GameShip& other, const ShipController* ctrl, float d, float maxRange) {
    // Nearness gives 1 at no distance and 0 at full range, then the weights multiply. At a range
    // of 10, a ship 4 away scores 0.6 * 1.5 = 0.9, ahead of an energy producer 1 away with 0.9 *
    // 0.3 = 0.27.
    float s = (maxRange - d) / maxRange;
    if (other.beingCaptured) s *= 0.1f;
    if (!ctrl) return s;
    if (ctrl->unitType == "ship") s *= 1.5f;
    if (ctrl->baseEnergyGenRate > 0.0f) s *= 0.3f;
    if (ctrl->blockShips) s *= 0.4f;
    return s;
}

}  // namespace

GameShip* GameUnit::Find(const GameUnit* myUnit, Vector3 dir, float maxRange, float maxAngle) {
    if (!myUnit) return nullptr;
    const Vector3 at = myUnit->transform().position();
    GameShip* best = nullptr;
    float bestScore = 0.0f;
    for (GameShip* other : mList) {
        const ShipController* ctrl = controllerOf(*other);
        if (skipCandidate(*myUnit, *other, ctrl)) continue;
        const Vector3 toOther = other->transform().position() - at;
        const float d = magnitude(toOther);
        // A unit in nearly the same place has no usable direction. These tests also stop a range
        // of zero before score divides by it.
        if (d > maxRange || d < kSamePlace) continue;
        // Written as a negation so that a NaN angle is rejected too.
        if (!(angle(dir, toOther) < maxAngle)) continue;
        const float s = score(*other, ctrl, d, maxRange);
        // The strict comparison keeps the earlier of two equal candidates, and one exactly at full
        // range scores 0 and is not chosen.
        if (s > bestScore) {
            best = other;
            bestScore = s;
        }
    }
    return best;
}
