// Triangle meshes as the renderers take them: flat lists of vertices with normals, colours and
// texture coordinates, and index ranges (sub-meshes) that each take one material.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/MathTypes.h"

struct Vertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector2 uv{0.0f};
    Color color = Color::white();  // multiplied with the material colour
};

struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;  // a multiple of three
};

class Mesh {
  public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
    std::vector<SubMesh> subMeshes;      // at least one once anything is drawn

    std::size_t triangleCount() const { return indices.size() / 3; }
    // The corners of the box around every vertex; both zero for an empty mesh.
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;
    // Counts up each time the contents change, so renderers know to upload them again.
    std::uint64_t revision() const { return mRevision; }
    void markChanged() { ++mRevision; }

  private:
    std::uint64_t mRevision = 1;
};

using MeshPtr = std::shared_ptr<const Mesh>;
