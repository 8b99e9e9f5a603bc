#include "engine/UIRoot.h"

void UIRoot::drawAll(DrawList2D&) {}
