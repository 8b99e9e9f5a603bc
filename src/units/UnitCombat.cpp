// The weapon step, turret aim and firing.
#include "units/ShipController.h"

void ShipController::UpdateInput() {}

void ShipController::rotateTurret() {}

void ShipController::AimAndFire(Vector3, float, bool) {}

bool ShipController::Fire(Vector3, float) {
    return false;
}

void ShipController::newFire() {}

void ShipController::createNewProjectile(float) {}

// The start point comes back unchanged; the other arguments play no part.
Vector3 ShipController::pointOffsetFromVec(Vector3 start, Vector3, float, bool) {
    return start;
}

void ShipController::shotHit(ShipController*) {}

void ShipController::setCannonType(CannonTypeAiming, CannonTypeVisual) {}

// ApplyDamage sends "Damaged" and requires a receiver, so a handler has to exist even when it does
// nothing.
void ShipController::Damaged() {}
