// Placeholder until the orders land.
#include "units/ShipController.h"

void ShipController::setOrder(Order) {}
void ShipController::setTargetUnit(ShipController*) {}
void ShipController::setTargetPos(Vector3) {}
void ShipController::newFindTarget() {}
bool ShipController::lineOfSiteToUnit(const GameUnit&) const {
    return false;
}
void ShipController::UpdateAIInput() {}
void ShipController::DamagedBy(GameObject*) {}
void ShipController::tapped() {}
