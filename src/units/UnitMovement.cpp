// Placeholder until the movement lands.
#include "units/ShipController.h"

void ShipController::LateUpdate() {}
void ShipController::OnTriggerEnter(Collider&) {}
void ShipController::OnTriggerExit(Collider&) {}
void ShipController::lookAt(Transform&, Vector3, bool) {}
void ShipController::UpdateUserInput() {}
bool ShipController::avoidZoneSteering() {
    return false;
}
void ShipController::centrePush() {}
void ShipController::processBlockingUnits() {}
void ShipController::updateBlocker() {}
