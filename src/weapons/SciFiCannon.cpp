// Placeholder until the weapons land.
#include "weapons/SciFiCannon.h"

float SciFiCannon::CalculateMaxRange() const {
    return 1.0f;
}
void SciFiCannon::Fire(Vector3, float) {}
void SciFiCannon::Start() {}
void SciFiCannon::Update() {}
