// Selecting the player's units and sending them.
#include "game/GameScript.h"

void GameScript::unitTapped(ShipController&) {}

void GameScript::selectUnit(ShipController&) {}

void GameScript::selectUnitsBox() {}

void GameScript::deselectAllUnits() {}

void GameScript::deselectAllUnitsResetShadow() {}

void GameScript::validateSelectedUnits() {}

void GameScript::setTargetUnit(ShipController&) {}

void GameScript::setTargetUnit(ShipController&, ShipController&) {}

void GameScript::sendSelectedUnitsTo(Vector3) {}

void GameScript::sendOrder(Order) {}

void GameScript::orderSelectedUnits(Order) {}

void GameScript::orderAllUnits(Order) {}

void GameScript::orderUnit(Order, ShipController&) {}

void GameScript::setActiveUnitType(const std::string&) {}

void GameScript::setActiveUnitLevel(int) {}
