// Groups the widgets below it: they fade with its alpha, and they draw over (and are hit before)
// the widgets of every panel of a lower depth. A widget belongs to its nearest panel; widgets with
// none count as in a panel of depth 0.
#pragma once

#include "engine/Component.h"

class UIPanel : public Component {
  public:
    float alpha = 1.0f;  // multiplies the alpha of every widget below it, nested panels too
    int depth = 0;       // higher panels draw later and are hit first

    // The product of the alphas of every panel on `transform` and above it.
    static float alphaAt(const Transform& transform);
};
