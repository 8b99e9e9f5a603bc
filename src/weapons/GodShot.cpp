// The Zephra strike on a tapped enemy: a big ball hurled from behind the player's line.
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/GameScript.h"
#include "units/GameUnit.h"
#include "units/ShipController.h"
#include "waves/GameZephra.h"
#include "weapons/CannonBallSpecial.h"

namespace {

constexpr Vector3 kLaunchPoint{0.0f, 0.0f, -1.6f};
constexpr float kFlightSpeed = 80.0f;
constexpr float kBaseDamage = 7.0f;

}  // namespace

// The strike runs in two halves: this one launches the ball and stores the target on it, and the
// tween's end calls godShotHit. The callback receives only the ball's transform, so the target has
// to travel on the ball.
void GameScript::fireGodShot(ShipController& ship) {
    const GameZephra* zephra = GameZephra::s_GameZephra.get();
    if (!zephra || !zephra->cannonBallBig) {
        Debug::LogWarning("fireGodShot: no GameZephra or no cannonBallBig template; no strike");
        return;
    }
    GameObject& ball = Instantiate(*zephra->cannonBallBig, kLaunchPoint);
    CannonBallSpecial* special = ball.GetComponent<CannonBallSpecial>();
    // A template may already carry the marker; adding one only when it is missing keeps a single
    // target per ball.
    if (!special) special = &ball.AddComponent<CannonBallSpecial>();
    special->target = Ref<Transform>(ship.transform());

    // The ball goes where the target is now; the hit finds the target wherever it has gone.
    TweenOptions flight;
    flight.speed = kFlightSpeed;
    flight.ease = Ease::linear;
    // The callback is found by name on this object, so the string must change together with the
    // method.
    flight.onComplete = "godShotHit";
    flight.onCompleteTarget = Ref<GameObject>(gameObject());
    flight.onCompleteParams = Value(&ball.transform());
    Tween::MoveTo(ball, ship.transform().position(), flight);
}

void GameScript::godShotHit(Transform* cannonBall) {
    if (!cannonBall) {
        Debug::LogWarning("godShotHit: the strike ball is gone");
        return;
    }
    const CannonBallSpecial* special = cannonBall->GetComponent<CannonBallSpecial>();
    // The target may have been destroyed during the flight. Then there is neither damage nor
    // splash, but the ball is still removed below.
    Transform* target = special ? special->target.get() : nullptr;
    const GameZephra* zephra = GameZephra::s_GameZephra.get();
    if (target && !zephra) Debug::LogWarning("godShotHit: no GameZephra; the strike does nothing");
    if (target && zephra) {
        // A target without a GameUnit takes no damage, yet the splash still appears.
        if (GameUnit* unit = GameUnit::Find(target))
            unit->ApplyDamage(kBaseDamage * zephra->bigCannonDamageFactor, nullptr);
        if (zephra->gooSplashSmall)
            Instantiate(*zephra->gooSplashSmall, cannonBall->position());
        else
            Debug::LogWarning("godShotHit: no gooSplashSmall template; no impact effect");
    }
    // The ball was instantiated, not taken from a pool, so it is destroyed.
    Destroy(cannonBall->gameObject());
}
