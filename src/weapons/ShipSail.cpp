// Placeholder until the weapons land.
#include "weapons/ShipSail.h"

void ShipSail::Awake() {}
void ShipSail::OnTriggerEnter(Collider&) {}
