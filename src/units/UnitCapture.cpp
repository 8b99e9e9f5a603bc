// Capture, repair and area buffs.
#include "units/ShipController.h"

void ShipController::updateCaptureInfo() {}

void ShipController::updateAttackBuff() {}

void ShipController::updateGoldBuff() {}

void ShipController::repairStructure() {}

void ShipController::updateCapture() {}
