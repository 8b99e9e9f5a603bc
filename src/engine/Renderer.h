// The back ends that turn a gathered frame into pixels: NullRenderer for headless runs and the
// OpenGL renderer (GlRenderer.h) for windowed ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/RenderFrame.h"

// Pixels read back from a renderer: rows top-down, three bytes (RGB) a pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    bool empty() const { return width <= 0 || height <= 0; }
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Draws the frame on the screen.
    virtual void draw(const RenderFrame& frame) = 0;
    // Draws the frame into an image `scale` times frame.size, the same picture with more pixels
    // (the overlay scaled up with the scene); an empty image when it cannot.
    virtual Image drawToImage(const RenderFrame& frame, int scale) = 0;
};

// One cut-out surface as a back end draws it (Material.h).
struct CutoutDraw {
    std::string material;
    float cutoff = 0.0f;
    std::string symbol;  // the symbol texture's name; empty without one
};

// Draws nothing and makes no images; counts the frames it was handed and keeps the cut-out
// surfaces of the last one, so headless runs can tell what a screen would show.
class NullRenderer final : public Renderer {
  public:
    void draw(const RenderFrame& frame) override;
    Image drawToImage(const RenderFrame&, int) override { return {}; }

    int framesDrawn() const { return mFrames; }
    // In drawing order: the opaque surfaces, then the transparent ones.
    const std::vector<CutoutDraw>& cutouts() const { return mCutouts; }

  private:
    int mFrames = 0;
    std::vector<CutoutDraw> mCutouts;
};
