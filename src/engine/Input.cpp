#include "engine/Input.h"

void Input::beginFrame() {}
void Input::reset() {}
