// Barrier structures: enemies that get past one are put back on its line or, when well past it,
// destroyed; the barrier shows which side it stops.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/GameScript.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

// Past this much beyond a barrier a unit did not merely slip through in one step.
constexpr float kBarrierTolerance = 2.0f;
constexpr float kBarrierKillDamage = 1000.0f;

bool isBarrier(const GameShip& unit) {
    return unit.mTrans && unit.health.x > 0.0f && unit.mCtrl && unit.mCtrl->blockShips;
}

bool blocks(const GameShip& barrier, int team) {
    return barrier.team != team || barrier.beingCaptured;
}

// Low bound first, then the high one, so bounds that cross never fail.
float clampTo(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

void setZ(Transform& t, float z) {
    Vector3 at = t.position();
    at.z = z;
    t.setPosition(at);
}

// Team 2 advances toward -z, so it is held on the high side of the barrier.
void holdComputerUnit(ShipController& unit, const GameShip& barrier) {
    Transform& t = *unit.mTrans;
    const float z = t.position().z;
    const float zB = barrier.mTrans->position().z;
    if (z < zB - kBarrierTolerance) {
        unit.mStats->ApplyDamage(kBarrierKillDamage, nullptr);
        return;
    }
    if (z >= zB) return;
    GameScript* game = unit.gameScript.get();
    setZ(t, game ? clampTo(z, zB, game->zMax) : zB);
    if (!game) return;
    // Tells the computer's planner what is in its way.
    game->AIBlockedBy = Ref<GameObject>(barrier.gameObject());
    game->AIBlockedLastTime = 0.0f;
}

void holdPlayerUnit(ShipController& unit, const GameShip& barrier) {
    Transform& t = *unit.mTrans;
    const float z = t.position().z;
    const float zB = barrier.mTrans->position().z;
    if (z > zB + kBarrierTolerance) {
        unit.mStats->ApplyDamage(kBarrierKillDamage, nullptr);
        return;
    }
    if (z <= zB) return;
    const GameScript* game = unit.gameScript.get();
    setZ(t, game ? clampTo(z, game->zMin, zB) : zB);
}

}  // namespace

void ShipController::processBlockingUnits() {
    if (unitType == "building" || !mStats || !canMove) return;
    bool foundBarrier = false;
    // Damage may take units out of the registry, so walk a copy.
    const std::vector<GameShip*> units = GameUnit::GetAll();
    for (GameShip* other : units) {
        if (other == mStats.get() || !isBarrier(*other)) continue;
        foundBarrier = true;
        const int team = mStats->team;
        if (!blocks(*other, team)) continue;
        if (team == 2) holdComputerUnit(*this, *other);
        if (team == 1) holdPlayerUnit(*this, *other);
    }
    if (!foundBarrier) checkBlockingUnits = false;
}

void ShipController::updateBlocker() {
    const int team = mStats->team;
    const bool captured = mStats->beingCaptured;
    const Ref<Transform>* shown = &trans3;
    if (team == 2 && !captured) shown = &trans2;
    if (team == 1 && !captured) shown = &trans1;
    for (const Ref<Transform>* part : {&trans1, &trans2, &trans3}) {
        if (*part) (*part)->gameObject().SetActive(part == shown);
    }
}
