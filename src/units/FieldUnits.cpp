// The manager's operations over every unit on the field: the push that keeps units from standing
// inside each other, and clearing the field of mobile units.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "game/VariantTable.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

// Sunk units are taken away by their body's next frame step once they count as long dead.
constexpr float kLongDead = 6.0f;

ShipController* controllerOf(GameShip& unit) {
    if (ShipController* ctrl = unit.mCtrl.get()) return ctrl;
    return unit.GetComponent<ShipController>();
}

bool takesPart(const GameShip* ship) {
    return ship && !ship->gameObject().destroyRequested() && ship->health.x > 0.0f;
}

bool canMove(const GameShip& ship) {
    return ship.mCtrl && ship.mCtrl->canMove;
}

// In Zephra units only ever part along the field's depth, and only when the earlier one leads.
Vector3 pushDirection(Vector3 from, Vector3 to) {
    if (GameScript::playing(WhichGame::Zephra))
        return normalized(Vector3(0.0f, 0.0f, std::max(to.z - from.z, 0.0f)));
    return normalized(Vector3(to.x - from.x, 0.0f, to.z - from.z));
}

void pushApart(GameShip& first, GameShip& second, float dt) {
    Transform& a = first.transform();
    Transform& b = second.transform();
    const float reach = thisVariant().pushReach;
    if (sqrMagnitude(a.position() - b.position()) >= reach) return;
    const Vector3 step = pushDirection(b.position(), a.position()) * dt * 0.5f;
    if (canMove(first)) a.setPosition(a.position() + step);
    if (canMove(second)) b.setPosition(b.position() - step);
}

}  // namespace

void GameScript::pushOverlappingUnits(float dt) {
    const std::vector<GameShip*>& units = GameUnit::GetAll();
    for (std::size_t i = 0; i < units.size(); ++i) {
        for (std::size_t j = i + 1; j < units.size(); ++j) {
            if (!takesPart(units[i]) || !takesPart(units[j])) continue;
            try {
                pushApart(*units[i], *units[j], dt);
            } catch (const std::exception&) {
                // One broken unit must not keep the others stacked.
            }
        }
    }
}

void GameScript::removeAllShips() {
    // Copied: units leave the registry as they go.
    std::vector<Ref<GameShip>> units;
    for (GameShip* unit : GameUnit::GetAll())
        units.emplace_back(unit);
    for (const Ref<GameShip>& ref : units) {
        GameShip* unit = ref.get();
        ShipController* ctrl = unit ? controllerOf(*unit) : nullptr;
        if (!ctrl) continue;
        if (GameScript::playing(WhichGame::Dunmarch)) {
            if (ctrl->canMove) unit->gameObject().BroadcastMessage("destroyMe");
        } else if (ctrl->unitType == "ship") {
            unit->mDestroyed = true;
            unit->timeSinceDeath = kLongDead;
        }
    }
}
