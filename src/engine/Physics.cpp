#include "engine/Physics.h"

void Physics::simulate(float) {}
void Physics::reset() {}
