// Scene lighting: an ambient colour for the whole scene and directional lights.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

class RenderSettings {
  public:
    static inline Color ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
};

// Light arriving along its object's forward direction. Renderers use the first enabled one.
class Light final : public Component {
  public:
    Color color = Color::white();
    float intensity = 1.0f;

    // The first enabled light on an active object (roots in creation order, each tree depth
    // first); null when there is none.
    static Light* main();
};
