/*
 * Paints white square textures whose alpha comes from a distance formula. paint() evaluates the
 * formula at every pixel centre; each public function calls it once, on first use, and returns the
 * same texture afterwards.
 */
#include "engine/UITextures.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/MathTypes.h"

namespace {

constexpr int kSide = 64;

// A texture whose alpha at each pixel centre is `coverage` of that point, in pixels, y up.
TexturePtr paint(const char* name, const std::function<float(Vector2)>& coverage) {
    // Every byte starts at 255, so the loops only have to write the fourth byte of each pixel.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide * kSide) * 4, 255);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float alpha = std::clamp(coverage(Vector2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
            rgba[static_cast<std::size_t>(y * kSide + x) * 4 + 3] =
                static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
        }
    }
    return std::make_shared<Texture>(name, kSide, kSide, std::move(rgba));
}

float distanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 along = b - a;
    // The clamp keeps the nearest point on the segment, which gives strokes round ends. The ends
    // must differ, or this divides zero by zero.
    const float t = std::clamp(glm::dot(p - a, along) / glm::dot(along, along), 0.0f, 1.0f);
    return glm::length(p - (a + along * t));
}

}  // namespace

const TexturePtr& roundedCornerTexture() {
    static const TexturePtr texture = paint("ui:rounded", [](Vector2 p) {
        const float radius = kSide * 0.5f;
        // Alpha falls from 1 to 0 over one pixel across the edge: at distance 31.5 it is 1, at 32
        // it is 0.5 and at 32.5 it is 0.
        return radius + 0.5f - glm::length(p - Vector2(radius));
    });
    return texture;
}

const TexturePtr& checkmarkTexture() {
    static const TexturePtr texture = paint("ui:checkmark", [](Vector2 p) {
        const Vector2 start(12.0f, 34.0f);
        const Vector2 corner(26.0f, 18.0f);
        const Vector2 end(53.0f, 48.0f);
        const float halfWidth = 4.5f;
        // Taking the nearer of the two strokes joins them at the corner without a seam.
        const float d =
            std::min(distanceToSegment(p, start, corner), distanceToSegment(p, corner, end));
        return halfWidth + 0.5f - d;
    });
    return texture;
}
