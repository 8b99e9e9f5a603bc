// The Zephra strike on a tapped enemy.
#include "game/GameScript.h"

void GameScript::fireGodShot(ShipController&) {}
