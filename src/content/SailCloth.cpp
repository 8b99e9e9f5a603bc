/*
 * Builds sail geometry and paints its two textures in code. The sheet's texture coordinates run 0
 * to 1 across its width and height, so the mask's hems and the emblem's middle land on the cloth's
 * own edges and middle. Each texture is painted on the first call and kept in a function-local
 * static, so later calls share the same one.
 */
#include "content/SailCloth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/MeshBuilder.h"

namespace sea {

namespace {

constexpr int kMaskSize = 64;
constexpr int kMaskCell = 8;  // pixels between noise lattice points: holes of about this size
constexpr int kHem = 2;       // pixels along each edge that never tear
constexpr float kWeakest = 0.25f;

constexpr int kEmblemSize = 64;
constexpr Color kEmblemInk{0.12f, 0.14f, 0.22f, 0.85f};

std::uint8_t byte(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

// A fixed pattern, the same on every run: a hash of the lattice point, 0 to 1.
float lattice(int x, int y) {
    // Unsigned arithmetic lets the products wrap on overflow, which is undefined for int.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Blends the four lattice values around a pixel, first along x, then along y. Pixel 12 lies in
// cell 1 at fraction 0.5; pixel 63 lies in cell 7 and reads point 8, which the hash supplies
// without a table to run off.
float smoothNoise(int px, int py) {
    const int cx = px / kMaskCell, cy = py / kMaskCell;
    const float fx = float(px % kMaskCell) / kMaskCell, fy = float(py % kMaskCell) / kMaskCell;
    const float top = lattice(cx, cy) + (lattice(cx + 1, cy) - lattice(cx, cy)) * fx;
    const float bottom = lattice(cx, cy + 1) + (lattice(cx + 1, cy + 1) - lattice(cx, cy + 1)) * fx;
    return top + (bottom - top) * fy;
}

bool onHem(int x, int y) {
    return x < kHem || y < kHem || x >= kMaskSize - kHem || y >= kMaskSize - kHem;
}

// Ink of the rose at a point measured from the emblem's centre, in pixels.
bool roseInk(float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    const bool ring = r > 17.0f && r < 21.0f;
    // Two crossed diamonds four times as long as they are wide: along an axis the points reach 26
    // pixels, past the ring, while on the diagonal the ink ends at 5.2 in x and y.
    const bool star =
        std::abs(x) + 4.0f * std::abs(y) < 26.0f || 4.0f * std::abs(x) + std::abs(y) < 26.0f;
    return ring || star;
}

}  // namespace

Mesh sailSheet(Vector3 size, Color color) {
    Mesh sheet = meshes::box(size, color);
    for (Vertex& v : sheet.vertices)
        v.uv = Vector2(v.position.x / size.x + 0.5f, v.position.y / size.y + 0.5f);
    return sheet;
}

TexturePtr sailTearMask() {
    static const TexturePtr mask = [] {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < kMaskSize; ++y) {
            for (int x = 0; x < kMaskSize; ++x) {
                const float alpha =
                    onHem(x, y) ? 1.0f : kWeakest + (1.0f - kWeakest) * smoothNoise(x, y);
                rgba.insert(rgba.end(), {255, 255, 255, byte(alpha)});
            }
        }
        return std::make_shared<const Texture>("sailTears", kMaskSize, kMaskSize, std::move(rgba));
    }();
    return mask;
}

TexturePtr sailEmblem() {
    static const TexturePtr emblem = [] {
        std::vector<std::uint8_t> rgba;
        const float centre = (kEmblemSize - 1) * 0.5f;
        for (int y = 0; y < kEmblemSize; ++y) {
            for (int x = 0; x < kEmblemSize; ++x) {
                const bool ink = roseInk(float(x) - centre, float(y) - centre);
                // Clear pixels carry the ink's colour as well, so filtering across an edge mixes
                // in no other tint.
                rgba.insert(rgba.end(), {byte(kEmblemInk.r), byte(kEmblemInk.g), byte(kEmblemInk.b),
                                         ink ? byte(kEmblemInk.a) : std::uint8_t(0)});
            }
        }
        return std::make_shared<const Texture>("sailEmblem", kEmblemSize, kEmblemSize,
                                               std::move(rgba));
    }();
    return emblem;
}

}  // namespace sea
