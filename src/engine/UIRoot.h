// The root of a tree of UI widgets, laid out in virtual pixels.
#pragma once

#include "engine/Component.h"

class DrawList2D;

class UIRoot : public Component {
  public:
    // Every widget of every active UI root, in drawing order, in screen pixels.
    static void drawAll(DrawList2D& list);
};
