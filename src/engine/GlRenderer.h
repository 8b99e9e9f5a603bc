// The OpenGL 3.3 core back end. Draws a gathered frame in this order: opaque meshes (depth
// tested and written, back faces culled, state changed only when the material or mesh does),
// transparent meshes farthest first (blended, depth tested, not written), particles as soft
// camera-facing squares, then the screen overlay blended on top without depth. Lit materials
// get the ambient colour plus one directional light on their (flat) face normals.
#pragma once

#include <memory>
#include <string>

#include "engine/GlFunctions.h"
#include "engine/Renderer.h"

class GlRenderer final : public Renderer {
  public:
    // A renderer for the GL context current on this thread, loading functions with `loader`.
    // Null, with the reason in `error`, when the context is older than 3.3 or a function or
    // shader is missing.
    static std::unique_ptr<GlRenderer> create(gl::ProcLoader loader, std::string& error);
    ~GlRenderer() override;

    // Into the window's framebuffer, frame.size pixels.
    void draw(const RenderFrame& frame) override;
    // Into an offscreen multisampled framebuffer, read back; empty (with an error logged) when
    // the size is beyond what the driver allows.
    Image drawToImage(const RenderFrame& frame, int scale) override;

    // The driver's name for itself ("llvmpipe (LLVM 15...)").
    std::string rendererName() const;

  private:
    struct State;
    explicit GlRenderer(std::unique_ptr<State> state);
    std::unique_ptr<State> mState;
};
