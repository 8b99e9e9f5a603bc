// The weapon step, turret aim and firing.
#include "units/ShipController.h"

void ShipController::UpdateInput() {}

void ShipController::rotateTurret() {}
