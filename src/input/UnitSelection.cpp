// Selecting the player's units and sending them.
#include "game/GameScript.h"

void GameScript::unitTapped(ShipController&) {}

void GameScript::sendSelectedUnitsTo(Vector3) {}

void GameScript::selectUnitsBox() {}
