// Placeholder until the weapons land.
#include "weapons/ShipHull.h"

void ShipHull::Awake() {}
void ShipHull::OnCollisionEnter(const Collision&) {}
void ShipHull::OnTriggerEnter(Collider&) {}
void ShipHull::OnTriggerExit(Collider&) {}
float cannonballHitValue(const Cannonball&, const GameShip&) {
    return 0.0f;
}
