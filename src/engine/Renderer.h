// The back ends that turn a gathered frame into pixels: NullRenderer for headless runs and the
// OpenGL renderer (GlRenderer.h) for windowed ones.
#pragma once

#include <cstdint>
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

// Draws nothing and makes no images; counts the frames it was handed.
class NullRenderer final : public Renderer {
  public:
    void draw(const RenderFrame&) override { ++mFrames; }
    Image drawToImage(const RenderFrame&, int) override { return {}; }

    int framesDrawn() const { return mFrames; }

  private:
    int mFrames = 0;
};
