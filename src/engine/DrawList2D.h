// Flat geometry in screen pixels (origin bottom left), drawn after the 3-D scene in the order it
// was added: the UI and screen-space lines fill one, the renderer draws it. Consecutive
// triangles with the same texture share one batch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/MathTypes.h"

struct Vertex2D {
    Vector2 position{0.0f};  // pixels
    Vector2 uv{0.0f};
    Color color = Color::white();
};

struct DrawBatch2D {
    TexturePtr texture;  // null: solid colour
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class DrawList2D {
  public:
    // An axis-aligned rectangle; uv (0,0) at its bottom left, (1,1) at its top right by default.
    void addRect(Vector2 min, Vector2 max, Color color, TexturePtr texture = nullptr,
                 Vector2 uvMin = Vector2(0.0f), Vector2 uvMax = Vector2(1.0f));
    void addTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                     TexturePtr texture = nullptr);
    // Turns the vertices from `firstVertex` on by `radians` counter-clockwise about `centre`:
    // how a widget turned in its own plane is drawn.
    void rotateFrom(std::size_t firstVertex, Vector2 centre, float radians);
    void clear();

    const std::vector<Vertex2D>& vertices() const { return mVertices; }
    const std::vector<std::uint32_t>& indices() const { return mIndices; }
    const std::vector<DrawBatch2D>& batches() const { return mBatches; }

  private:
    void extendBatch(const TexturePtr& texture, std::uint32_t indexCount);

    std::vector<Vertex2D> mVertices;
    std::vector<std::uint32_t> mIndices;
    std::vector<DrawBatch2D> mBatches;
};
