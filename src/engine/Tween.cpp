#include "engine/Tween.h"

void Tweens::update() {}
void Tweens::reset() {}
