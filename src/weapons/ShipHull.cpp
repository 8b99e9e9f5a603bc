// Hull contacts: a cannonball of another team's living unit deals its damage; torpedo and goo
// balls leave play on touching. Triggers on a hull the controller cannot hear are passed on.
#include "weapons/ShipHull.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "game/GameScript.h"
#include "units/GameShip.h"
#include "units/ShipController.h"
#include "waves/GameZephra.h"
#include "weapons/Cannonball.h"

namespace {

// Balls of a destroyed unit, or of the hull's own side, do no harm to a hull.
bool hurtsHull(const Cannonball& ball, const GameShip& victim) {
    if (!(ball.damage > 0.0f)) return false;
    const GameShip* shooter = ball.gameShip.get();
    if (!shooter) return false;
    return !ball.owner || shooter->team != victim.team;
}

// The engine hands a collider's triggers to its own object and to its body's object; the
// controller hears them itself when it sits on either.
bool controllerHearsHull(const ShipHull& hull, const ShipController& ctrl) {
    const GameObject& unit = ctrl.gameObject();
    if (&hull.gameObject() == &unit) return true;
    const auto* collider = hull.GetComponent<Collider>();
    const Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
    return body && &body->gameObject() == &unit;
}

ShipController* forwardTarget(const ShipHull& hull) {
    const GameShip* unit = hull.mStats.get();
    ShipController* ctrl = unit ? unit->mCtrl.get() : nullptr;
    if (!ctrl || controllerHearsHull(hull, *ctrl)) return nullptr;
    return ctrl;
}

}  // namespace

float cannonballHitValue(const Cannonball& ball, const GameShip& victim) {
    const float value = ball.damage;
    if (GameScript::whichGame != WhichGame::Zephra) return value;
    const GameZephra* zephra = GameZephra::s_GameZephra.get();
    if (!zephra || victim.team != 1) return value;
    const ShipController* ctrl = victim.mCtrl.get();
    if (ctrl && ctrl->unitType == "building") return value;
    // A defence of zero or less is not a defence; it must not turn a hit into infinite damage.
    const float defense = zephra->shipDefenseFactor > 0.0f ? zephra->shipDefenseFactor : 1.0f;
    return value * (1.0f / defense) * zephra->enemyAttackPower;
}

void ShipHull::Awake() {
    mStats = Ref<GameShip>(GameShip::Find(&transform()));
}

void ShipHull::OnCollisionEnter(const Collision& collision) {
    Collider* other = collision.collider;
    auto* ball = other ? other->GetComponent<Cannonball>() : nullptr;
    if (!ball || ball->gameObject().destroyRequested()) return;
    if (GameShip* victim = mStats.get(); victim && hurtsHull(*ball, *victim))
        victim->ApplyDamage(cannonballHitValue(*ball, *victim), ball->owner.get());
    ball->hitSolid();
    if (ball->removedOnHit()) Destroy(ball->gameObject());
}

void ShipHull::OnTriggerEnter(Collider& other) {
    if (ShipController* ctrl = forwardTarget(*this)) ctrl->OnTriggerEnter(other);
}

void ShipHull::OnTriggerExit(Collider& other) {
    if (ShipController* ctrl = forwardTarget(*this)) ctrl->OnTriggerExit(other);
}
