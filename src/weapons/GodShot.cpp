// The Zephra strike on a tapped enemy.
#include "engine/Transform.h"
#include "game/GameScript.h"

void GameScript::fireGodShot(ShipController&) {}

void GameScript::godShotHit(Transform*) {}
