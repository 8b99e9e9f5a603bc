// Placeholder until the weapons land.
#include "weapons/Cannon.h"

float Cannon::CalculateMaxRange() const {
    return 1.0f;
}
bool Cannon::Fire(Vector3, float) {
    return false;
}
void Cannon::Start() {}
void Cannon::Update() {}
void Cannon::describe(FieldVisitor&) const {}
