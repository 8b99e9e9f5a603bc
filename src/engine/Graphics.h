// The renderer in use and the render step of the frame loop. The platform layer installs a
// back end and calls render() from the frame loop's render slot.
#pragma once

#include <memory>

#include "engine/Renderer.h"

class Graphics {
  public:
    // Takes over `renderer`; null removes the current one (before its GL context goes).
    static void setRenderer(std::unique_ptr<Renderer> renderer);
    // Null when none is installed.
    static Renderer* renderer();

    // Gathers the frame at the screen's size and draws it, then writes the screenshots asked for
    // during the frame. Nothing happens without a renderer but that pending screenshots fail.
    static void render();
};
