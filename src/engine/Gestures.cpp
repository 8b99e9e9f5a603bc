#include "engine/Gestures.h"

void Gestures::update() {}
void Gestures::reset() {}
