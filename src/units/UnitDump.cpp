// Placeholder until the unit dump lands.
#include "units/GameShip.h"
#include "units/ShipController.h"

void GameUnit::describe(FieldVisitor&) const {}

void GameShip::describe(FieldVisitor&) const {}

void ShipController::describe(FieldVisitor&) const {}
