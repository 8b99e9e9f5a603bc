// Labels, range circles and the torn sail.
#include "units/ShipController.h"

void ShipController::updateLabelHpPos() {}

void ShipController::updateSailRenderer() {}

void ShipController::makeCircle() {}

void ShipController::updateLabelHp() {}

void ShipController::updateHudRotation() {}

void ShipController::updateLabelHpVisibility() {}

void ShipController::updateLines() {}

void ShipController::setShadowMat(const MaterialPtr&, float) {}

void ShipController::addLine(GameObject&, Color) {}
