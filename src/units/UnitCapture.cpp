// Capture, repair and area buffs.
#include "units/GameUnit.h"
#include "units/ShipController.h"

void ShipController::updateCaptureInfo() {}

void ShipController::updateAttackBuff() {}

void ShipController::updateGoldBuff() {}

void ShipController::repairStructure() {}

void ShipController::updateCapture() {}

bool ShipController::exitCaptureTestEarly(const GameShip*) const {
    return true;
}

int GameUnit::FindTeamWithMostUnits(const GameUnit*, float) {
    return 0;
}
