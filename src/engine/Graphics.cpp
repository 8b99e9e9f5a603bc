/*
 * Owns the installed renderer and runs one render step: gather, draw, then write pending
 * screenshots.
 */
#include "engine/Graphics.h"

#include "engine/ScreenCapture.h"

namespace {

std::unique_ptr<Renderer>& installed() {
    static std::unique_ptr<Renderer> renderer;
    return renderer;
}

}  // namespace

void Graphics::setRenderer(std::unique_ptr<Renderer> renderer) {
    installed() = std::move(renderer);
}

Renderer* Graphics::renderer() {
    return installed().get();
}

void Graphics::render() {
    if (Renderer* renderer = installed().get()) {
        // Static, so the same RenderFrame is handed to gatherFrame each time.
        static RenderFrame frame;
        gatherFrame(frame);
        renderer->draw(frame);
    }
    ScreenCapture::writePending();
}
