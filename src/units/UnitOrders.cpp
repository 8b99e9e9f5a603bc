// Standing orders, ordered destinations and target units, the computer's order changes, the
// retaliation against attackers and what tapping a unit does.
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "game/GameScriptDmk.h"
#include "game/SettingKeys.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

// Gives units their orders and shows the player the result. A unit follows either a standing order
// or an ordered goal (targetUnit, targetPos): setOrder clears the goal, while setTargetUnit and
// setTargetPos put the order back to none. The computer's side goes through the same calls:
// orderNoise changes its standing orders with setOrder, and DamagedBy turns a hit into
// setTargetUnit. Team 1 is the player's side and team 2 the computer's. Taps take a separate path
// that spends a strike shot, turns a unit or buys an upgrade.
constexpr float kMarkerSeconds = 2.0f;
constexpr float kReaimAtOnce = 1000.0f;
// Just at the engagement limit of the throttle rule: an ordered unit moves off at once.
constexpr float kNotFiredRecently = 2.0f;
constexpr float kHeadingMarkerReach = 100.0f;
constexpr float kTapTurnSpeed = 80.0f;  // degrees per second
constexpr int kWanderingDifficulty = 2;
constexpr float kAdvanceStopsEvery = 100.0f;  // seconds, on average
constexpr float kHoldAdvancesEvery = 20.0f;

// A unit without stats counts as team 0, which matches neither side tested here, so the team
// checks pass it over.
int teamOf(const ShipController& unit) {
    return unit.mStats ? unit.mStats->team : 0;
}

// The shadow markers are Dunmarch's; elsewhere there is nothing to show.
void showShadow(ShipController& unit, MaterialPtr GameScriptDmk::*material, float timeout) {
    // The material arrives as a pointer to member because it can be read only once s_Game is known
    // to exist.
    const GameScriptDmk* dmk = GameScriptDmk::s_Game.get();
    if (dmk) unit.setShadowMat(dmk->*material, timeout);
}

// The arrow marker pointing at `pos`, and a soldier turning to face it.
void pointAt(ShipController& unit, Vector3 pos) {
    showShadow(unit, &GameScriptDmk::unitArrow, kMarkerSeconds);
    unit.shadowLookTarget = pos;
    if (unit.shadow) ShipController::lookAt(*unit.shadow, pos, true);
    if (unit.unitTypeNew == UnitType::person) ShipController::lookAt(unit.transform(), pos, true);
}

void showHeading(ShipController& unit, float direction) {
    const Vector3 at = unit.transform().position();
    showShadow(unit, &GameScriptDmk::unitArrow, kMarkerSeconds);
    // Advance runs along +z and retreat along -z: a unit at z = 30 told to retreat gets its marker
    // target at z = -70.
    unit.shadowLookTarget = at + Vector3(0.0f, 0.0f, direction * kHeadingMarkerReach);
    if (unit.unitTypeNew == UnitType::person)
        ShipController::lookAt(unit.transform(), at + Vector3(0.0f, 0.0f, direction), true);
}

void showOrder(ShipController& unit, Order order) {
    switch (order) {
        case Order::advance:
            showHeading(unit, 1.0f);
            return;
        case Order::retreat:
            showHeading(unit, -1.0f);
            return;
        case Order::stop:
            showShadow(unit, &GameScriptDmk::unitStop, kMarkerSeconds);
            return;
        case Order::none:
            showShadow(unit, &GameScriptDmk::unitShadow, 0.0f);
            return;
    }
}

// Rejects integers cast to Order from outside the enumeration. It holds only while none is the
// lowest value and retreat the highest, so a new order has to go between them.
bool isKnownOrder(Order order) {
    const int value = static_cast<int>(order);
    return value >= static_cast<int>(Order::none) && value <= static_cast<int>(Order::retreat);
}

// A unit carrying out an ordered target or destination is not a unit standing about.
bool hasOrderedGoal(const ShipController& unit) {
    // A zero targetPos stands for no destination, which is why setOrder resets it to zero.
    return unit.targetUnit || !isZero(unit.targetPos);
}

void zephraTap(ShipController& unit) {
    GameScript* game = unit.gameScript.get();
    const int team = teamOf(unit);
    // A whole shot is needed and one is spent: 2.5 leaves 1.5, while at 0.9 a tap on a team 2 unit
    // does nothing.
    if (team == 2 && game && game->godShots >= 1.0f) {
        game->godShots -= 1.0f;
        game->fireGodShot(unit);
        return;
    }
    if (team != 1) return;
    const Vector3 euler = unit.transform().eulerAngles();
    TweenOptions turn;
    turn.speed = kTapTurnSpeed;
    turn.ease = Ease::linear;
    // Toggles between two headings: from a yaw of 0 the unit turns to 90, and from 45 or more it
    // turns to 0. The other two angles are kept.
    Tween::RotateTo(unit.gameObject(), Vector3(euler.x, euler.y < 45.0f ? 90.0f : 0.0f, euler.z),
                    turn);
}

void upgradeTappedStructure(ShipController& unit) {
    GameScript* game = unit.gameScript.get();
    if (!game || !unit.mStats || unit.unitType != "building" || unit.level >= unit.maxLevel) return;
    // A template with maxLevel above 3 would otherwise price its last upgrade off the table.
    if (unit.level < 1 || static_cast<std::size_t>(unit.level) >= unit.costForLevel.size()) return;
    // The table is indexed by the current level, so a level 1 structure pays entry 1. The cost is
    // read before upgradeLevel can change the level.
    const int cost = unit.costForLevel[static_cast<std::size_t>(unit.level)];
    // Energy exactly equal to the cost is enough. Nothing is charged while the structure is being
    // captured.
    if (game->energy[0] < static_cast<float>(cost) || unit.mStats->beingCaptured) return;
    game->energy[0] -= static_cast<float>(cost);
    game->showNotification(GameScript::paidText(cost));
    unit.upgradeLevel();
    game->playSoundBuildingUpgrade(unit.transform().position());
}

}  // namespace

void ShipController::setOrder(Order newOrder) {
    // Refused before anything is touched, so the unit keeps its former order and goal.
    if (!isKnownOrder(newOrder)) {
        Debug::LogError("setOrder: no order " + std::to_string(static_cast<int>(newOrder)) +
                        " for " + name());
        return;
    }
    order = newOrder;
    targetUnit = nullptr;
    targetPos = Vector3(0.0f);
    if (teamOf(*this) == 1) showOrder(*this, newOrder);
    timeSinceAimed = kReaimAtOnce;
}

void ShipController::setTargetUnit(ShipController* ship) {
    // A unit that cannot move still accepts a target if useNewFireMode is set.
    if (!canMove && !useNewFireMode) return;
    if (!ship) {
        Debug::LogError("setTargetUnit: no unit given to " + name());
        return;
    }
    const Vector3 at = ship->transform().position();
    targetUnit = Ref<ShipController>(ship);
    targetPos = at;
    // Set directly, because setOrder(Order::none) would wipe the goal stored just above.
    order = Order::none;
    // Only the player's units drop their current target and reset the fire timer; a computer unit
    // keeps both.
    if (teamOf(*this) != 1) return;
    pointAt(*this, at);
    target = nullptr;
    timeSinceFired = kNotFiredRecently;
}

void ShipController::setTargetPos(Vector3 pos) {
    targetPos = pos;
    targetUnit = nullptr;
    order = Order::none;
    pointAt(*this, pos);
    target = nullptr;
    timeSinceFired = kNotFiredRecently;
}

void ShipController::orderNoise() {
    if (GameScript::whichGame != WhichGame::Dunmarch || !canMove || teamOf(*this) != 2) return;
    // An ordered goal has to survive this: any setOrder below would clear it.
    if (hasOrderedGoal(*this)) return;
    const float dt = Time::deltaTime();
    if (storedInt(Setting::newDifficulty) != kWanderingDifficulty) {
        // At the other difficulties a unit with no order or a stop advances on the next call,
        // while a retreat is left standing.
        if (order == Order::none || order == Order::stop) setOrder(Order::advance);
        return;
    }
    if (order == Order::advance) {
        // The chance per call is dt / 100. With dt = 0.02 that is 0.0002, so at one call a frame a
        // stop comes about every 100 s, whatever the frame rate.
        if (Random::range(0.0f, kAdvanceStopsEvery) < dt) setOrder(Order::stop);
        return;
    }
    // Reached from none, stop and retreat alike; by the same rule an advance comes about every 20
    // s.
    if (Random::range(0.0f, kHoldAdvancesEvery) < dt) setOrder(Order::advance);
}

void ShipController::DamagedBy(GameObject* attacker) {
    const WhichGame variant = GameScript::whichGame;
    if (variant != WhichGame::Zephra && variant != WhichGame::Dunmarch) return;
    // The test is on target, not targetUnit: while target is empty, a hit from another unit moves
    // the ordered goal on to that attacker.
    if (teamOf(*this) != 2 || !canMove || target || !attacker) return;
    ShipController* attackerUnit = attacker->GetComponent<ShipController>();
    if (attackerUnit) setTargetUnit(attackerUnit);
}

void ShipController::tapped() {
    // Both steps can run on one tap: a team 1 building in Zephra turns and, if the upgrade can be
    // paid for, also gains it.
    if (GameScript::whichGame == WhichGame::Zephra) zephraTap(*this);
    if (teamOf(*this) == 1) upgradeTappedStructure(*this);
}
