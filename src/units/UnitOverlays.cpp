// Labels, range circles and the torn sail.
#include "units/ShipController.h"

void ShipController::updateLabelHpPos() {}

void ShipController::updateSailRenderer() {}

void ShipController::makeCircle() {}
