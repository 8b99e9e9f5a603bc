/*
 * Counts frames and records how many mesh draws the latest held.
 */
#include "engine/Renderer.h"

void NullRenderer::draw(const RenderFrame& frame) {
    ++mFrames;
    mLastMeshDraws = frame.opaque.size() + frame.transparent.size();
}
