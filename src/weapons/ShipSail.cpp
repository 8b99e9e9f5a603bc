// A ball passing a sail tears it for a share of its damage and flies on weaker; torpedo and goo
// balls end in the sail.
#include "weapons/ShipSail.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "units/GameShip.h"
#include "weapons/Cannonball.h"
#include "weapons/ShipHull.h"

namespace {

// Unlike a hull, a sail is torn by a ball whose unit is gone, whatever side it was on.
bool hurtsSail(const Cannonball& ball, const GameShip& victim) {
    if (!(ball.damage > 0.0f)) return false;
    if (!ball.owner) return true;
    const GameShip* shooter = ball.gameShip.get();
    return shooter && shooter->team != victim.team;
}

}  // namespace

void ShipSail::Awake() {
    mStats = Ref<GameShip>(GameShip::Find(&transform()));
}

void ShipSail::OnTriggerEnter(Collider& other) {
    auto* ball = other.GetComponent<Cannonball>();
    if (!ball || ball->gameObject().destroyRequested()) return;
    if (GameShip* victim = mStats.get(); victim && hurtsSail(*ball, *victim)) {
        const float value = cannonballHitValue(*ball, *victim);
        victim->ApplyDamage(kPassThroughShare * value, ball->owner.get());
        ball->damage *= kPassThroughShare;
    }
    if (ball->removedOnHit()) Destroy(ball->gameObject());
}
