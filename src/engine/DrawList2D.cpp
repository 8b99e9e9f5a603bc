/*
 * Appends shapes to shared vertex and index arrays and records which runs of indices share a
 * texture. Indices are absolute positions in the vertex array, so rotateFrom can move vertices
 * without touching indices or batches.
 */
#include "engine/DrawList2D.h"

#include <cmath>

void DrawList2D::addRect(Vector2 min, Vector2 max, Color color, TexturePtr texture, Vector2 uvMin,
                         Vector2 uvMax) {
    const auto base = static_cast<std::uint32_t>(mVertices.size());
    mVertices.push_back({min, uvMin, color});
    mVertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
    mVertices.push_back({max, uvMax, color});
    mVertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
    mIndices.insert(mIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    extendBatch(texture, 6);
}

void DrawList2D::addTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                             TexturePtr texture) {
    const auto base = static_cast<std::uint32_t>(mVertices.size());
    mVertices.insert(mVertices.end(), {a, b, c});
    mIndices.insert(mIndices.end(), {base, base + 1, base + 2});
    extendBatch(texture, 3);
}

// The range runs to the end of the list, so note the vertex count before adding a shape and turn
// it before adding the next.
void DrawList2D::rotateFrom(std::size_t firstVertex, Vector2 centre, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    for (std::size_t i = firstVertex; i < mVertices.size(); ++i) {
        const Vector2 offset = mVertices[i].position - centre;
        mVertices[i].position =
            centre + Vector2(c * offset.x - s * offset.y, s * offset.x + c * offset.y);
    }
}

void DrawList2D::clear() {
    mVertices.clear();
    mIndices.clear();
    mBatches.clear();
}

void DrawList2D::extendBatch(const TexturePtr& texture, std::uint32_t indexCount) {
    // Only the last batch is compared, which keeps drawing order: textures A, B, A make three
    // batches.
    if (mBatches.empty() || mBatches.back().texture != texture) {
        // The new indices are already stored: with 9 in the list and 3 new, the batch starts at 6.
        mBatches.push_back({texture, static_cast<std::uint32_t>(mIndices.size()) - indexCount, 0});
    }
    mBatches.back().indexCount += indexCount;
}
