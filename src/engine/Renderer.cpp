/*
 * Boils a frame's surfaces down to a record of those whose material yields a cutout, skipping the
 * rest.
 */
#include "engine/Renderer.h"

#include <optional>

namespace {

void recordCutouts(const std::vector<MeshDraw>& draws, std::vector<CutoutDraw>& cutouts) {
    for (const MeshDraw& draw : draws) {
        const std::optional<Cutout> cut = cutoutOf(*draw.material);
        if (!cut) continue;
        cutouts.push_back(
            {draw.material->name, cut->cutoff, cut->symbol ? cut->symbol->name() : ""});
    }
}

}  // namespace

void NullRenderer::draw(const RenderFrame& frame) {
    ++mFrames;
    // Emptied first, so the record describes one frame and doesn't grow from frame to frame.
    mCutouts.clear();
    recordCutouts(frame.opaque, mCutouts);
    recordCutouts(frame.transparent, mCutouts);
}
