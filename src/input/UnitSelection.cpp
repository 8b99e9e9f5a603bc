// Selecting the player's units and sending them: single taps, the selection box, the ground
// marker where the selection was sent, targets and the three standing orders.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "engine/VectorLine.h"
#include "game/GameScript.h"
#include "game/GameScriptDmk.h"
#include "game/SettingKeys.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

// Only the marker on a tapped target runs out by itself; the selected and plain shadows are set
// with kHeldUntilChanged instead.
constexpr float kTargetMarkerSeconds = 2.0f;
constexpr float kGroundIndicatorSeconds = 2.0f;
constexpr float kHeldUntilChanged = 0.0f;
constexpr Vector3 kGroundIndicatorLift{0.0f, 0.2f, 0.0f};
// Compared with a squared length, so it stands for a drag of 0.00001 pixels: in effect, only
// corners that coincide.
constexpr float kSameCornerSq = 1e-10f;

// A unit without a GameShip counts as team 0, so it is never taken for the player's, whose team is
// 1.
int teamOf(const ShipController& unit) {
    const GameShip* body = unit.GetComponent<GameShip>();
    return body ? body->team : 0;
}

// The component search runs only when the body holds no link yet. The result can still be null, so
// playerArmy tests it.
ShipController* controllerOf(const GameShip& body) {
    if (body.mCtrl) return body.mCtrl.get();
    return body.GetComponent<ShipController>();
}

// The player's mobile units in registry order: what orders and targets reach when nothing is
// selected, and what a selection box can pick up.
std::vector<Ref<ShipController>> playerArmy() {
    // Refs rather than plain pointers, since an order given to one unit may outlast another; the
    // loops over this list test each entry before use.
    std::vector<Ref<ShipController>> army;
    for (const GameShip* body : GameUnit::GetAll()) {
        if (body->team != 1) continue;
        ShipController* ctrl = controllerOf(*body);
        if (ctrl && ctrl->canMove) army.emplace_back(ctrl);
    }
    return army;
}

// The shadow markers are Dunmarch's; a scene without them shows nothing.
void showShadow(ShipController& unit, MaterialPtr GameScriptDmk::*material, float timeout) {
    if (const GameScriptDmk* dmk = GameScriptDmk::s_Game.get())
        unit.setShadowMat(dmk->*material, timeout);
}

// Points on an edge are outside, so a box without width or height holds nothing.
bool strictlyInside(Vector3 screen, Vector2 lo, Vector2 hi) {
    return screen.x > lo.x && screen.x < hi.x && screen.y > lo.y && screen.y < hi.y;
}

void selectInsideBox(GameScript& game, const Camera& camera) {
    // The drag may run in any direction, so the corners are sorted per axis: from (300, 100) to
    // (100, 400) gives lo (100, 100) and hi (300, 400).
    const Vector2 lo = glm::min(game.dragStartPos2d, game.dragEndPos2d);
    const Vector2 hi = glm::max(game.dragStartPos2d, game.dragEndPos2d);
    for (const Ref<ShipController>& unit : playerArmy()) {
        if (!unit) continue;
        const Vector3 screen = camera.WorldToScreenPoint(unit->transform().position());
        // Behind the camera a point comes out mirrored and could land inside the box.
        if (screen.z <= 0.0f) continue;
        // selectUnit applies its own conditions, so a unit inside the box may still be passed
        // over. Earlier selections stay; the box adds to them.
        if (strictlyInside(screen, lo, hi)) game.selectUnit(*unit);
    }
}

void showGroundIndicator(GameScript& game, Vector3 pos) {
    // The countdown restarts even in a scene without a marker.
    game.groundIndicatorTimeout = kGroundIndicatorSeconds;
    GameObject* marker = game.groundIndicator.get();
    if (!marker) return;
    marker->transform().setPosition(pos + kGroundIndicatorLift);
    const GameScriptDmk* dmk = GameScriptDmk::s_Game.get();
    auto* renderer = marker->GetComponentInChildren<MeshRenderer>(true);
    // The material goes on before the marker is activated, so it does not appear in the one it had
    // before.
    if (dmk && renderer) renderer->setSharedMaterials({dmk->unitTarget});
    marker->SetActive(true);
}

void showCancelButton(GameScript& game, bool shown) {
    if (GameObject* cancel = game.buttonCancel.get()) cancel->SetActive(shown);
}

}  // namespace

// A mobile unit of the player replaces the selection; anything else becomes a target. A mobile
// unit that selectUnit refuses still clears the old selection.
void GameScript::unitTapped(ShipController& ship) {
    if (teamOf(ship) == 1) {
        if (ship.canMove) {
            deselectAllUnitsResetShadow();
            selectUnit(ship);
            return;
        }
        // The structure's own tap (an upgrade) has run; only a selection makes it a target.
        validateSelectedUnits();
        // With nothing selected, setTargetUnit would fall back on the whole army, and a plain tap
        // on a structure would send everyone at it.
        if (selectedUnits.empty()) return;
    }
    // Must come before the deselection, because the attackers are read from selectedUnits.
    setTargetUnit(ship);
    deselectAllUnitsResetShadow();
}

// Only team 1 units with useNewFireMode are taken; for others neither the shadow, the list nor the
// cancel button changes.
void GameScript::selectUnit(ShipController& unit) {
    if (teamOf(unit) != 1 || !unit.useNewFireMode) return;
    showShadow(unit, &GameScriptDmk::unitSelected, kHeldUntilChanged);
    selectedUnits.emplace_back(unit);
    showCancelButton(*this, true);
}

void GameScript::selectUnitsBox() {
    try {
        const Vector2 diagonal = dragEndPos2d - dragStartPos2d;
        // A press that did not move selects nothing and leaves the earlier selection alone.
        if (glm::dot(diagonal, diagonal) < kSameCornerSq) return;
        if (const Camera* camera = Camera::main()) selectInsideBox(*this, *camera);
        dragStartPos = dragEndPos;
        if (VectorLine* line = selectLine.get()) line->SetActive(false);
    } catch (const std::exception& failure) {
        Debug::LogWarning(std::string("Exception in selectUnitsBox:") + failure.what());
    }
}

// The shadows stay as they are; deselectAllUnitsResetShadow restores them first, while the list
// still says whose they are.
void GameScript::deselectAllUnits() {
    selectedUnits.clear();
    showCancelButton(*this, false);
}

void GameScript::deselectAllUnitsResetShadow() {
    // The loop below dereferences each entry untested, so the null ones have to go first.
    validateSelectedUnits();
    for (const Ref<ShipController>& unit : selectedUnits)
        showShadow(*unit, &GameScriptDmk::unitShadow, kHeldUntilChanged);
    deselectAllUnits();
}

void GameScript::validateSelectedUnits() {
    std::erase_if(selectedUnits, [](const Ref<ShipController>& unit) { return !unit; });
}

void GameScript::setTargetUnit(ShipController& target) {
    showShadow(target, &GameScriptDmk::unitTarget, kTargetMarkerSeconds);
    validateSelectedUnits();
    // With no selection every mobile unit of the player attacks. Either way this is a copy, so a
    // change to selectedUnits during the loop cannot disturb it.
    const std::vector<Ref<ShipController>> attackers =
        selectedUnits.empty() ? playerArmy() : selectedUnits;
    for (const Ref<ShipController>& unit : attackers) {
        if (unit) setTargetUnit(*unit, target);
    }
}

void GameScript::setTargetUnit(ShipController& unit, ShipController& target) {
    unit.setTargetUnit(&target);
}

// Sending uses up the selection, so the next ground tap launches again. If no selected unit is
// left, no marker appears either.
void GameScript::sendSelectedUnitsTo(Vector3 pos) {
    validateSelectedUnits();
    if (selectedUnits.empty()) return;
    for (const Ref<ShipController>& unit : std::vector(selectedUnits)) {
        if (unit) unit->setTargetPos(pos);
    }
    deselectAllUnits();
    showGroundIndicator(*this, pos);
}

// The selection is pruned before the test: one holding only vanished units counts as empty, and
// the order goes to the whole army.
void GameScript::sendOrder(Order order) {
    showHint(Setting::retreatOrderButtonHintShown,
             "These three buttons will order selected units\n(or all units) to retreat, hold "
             "position, or advance\nAdvancing units will attack and capture along the way");
    validateSelectedUnits();
    if (selectedUnits.empty())
        orderAllUnits(order);
    else
        orderSelectedUnits(order);
}

void GameScript::orderSelectedUnits(Order order) {
    validateSelectedUnits();
    for (const Ref<ShipController>& unit : std::vector(selectedUnits)) {
        if (unit) orderUnit(order, *unit);
    }
    // Ends the selection, so a second order straight after this one reaches all units.
    deselectAllUnits();
}

void GameScript::orderAllUnits(Order order) {
    for (const Ref<ShipController>& unit : playerArmy()) {
        if (unit) orderUnit(order, *unit);
    }
}

void GameScript::orderUnit(Order order, ShipController& unit) {
    unit.setOrder(order);
}

void GameScript::setActiveUnitType(const std::string& unit) {
    activeUnitType = unit;
    // The tap that pressed the button must not also launch.
    timeSinceTap = 0.0f;
}

// Same guard as for the type: Pressed ignores a release until timeSinceTap reaches 0.1 again.
void GameScript::setActiveUnitLevel(int level) {
    activeUnitLevel = level;
    timeSinceTap = 0.0f;
}
