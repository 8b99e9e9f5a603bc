// Low-poly, flat-shaded meshes built from simple parts. Every part is centred on the origin
// (its base on y = 0 for the upright shapes, as noted) and can be placed with a transform when
// merged. Part meshes have one sub-mesh; MeshBuilder merges parts into numbered sub-meshes so a
// unit can keep its team colour on a material of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Mesh.h"

namespace meshes {

// Sub-mesh numbers the unit templates use.
inline constexpr int kBody = 0;
inline constexpr int kTeamColour = 1;

Mesh box(Vector3 size, Color color = Color::white());
// Upright along y, base on y = 0.
Mesh cylinder(float radius, float height, int segments = 10, Color color = Color::white());
Mesh cone(float radius, float height, int segments = 10, Color color = Color::white());
Mesh sphere(float radius, int rings = 6, int segments = 10, Color color = Color::white());
// Upright along y, base on y = 0; height includes both caps.
Mesh capsule(float radius, float height, int segments = 10, Color color = Color::white());
// The outline (x, z, counter-clockwise seen from above, convex or star-shaped about its
// centroid) raised from y = 0 to `height`.
Mesh extrude(const std::vector<Vector2>& outline, float height, Color color = Color::white());
// A grid of `cells` x `cells` quads over width x depth centred on the origin, lifted by
// `height(x, z)`; every triangle keeps its own normal, so light picks out the facets.
Mesh facetedGrid(std::string name, Vector2 size, int cells,
                 const std::function<float(float, float)>& height,
                 const std::function<Color(float, float)>& colour);

}  // namespace meshes

class MeshBuilder {
  public:
    // Adds `part` moved by `transform` to sub-mesh `subMesh`.
    MeshBuilder& add(const Mesh& part, const Matrix4x4& transform, int subMesh = meshes::kBody);
    MeshBuilder& add(const Mesh& part, Vector3 offset, int subMesh = meshes::kBody);
    // One mesh with the sub-meshes 0..highest used, in order (empty ones included).
    Mesh build(std::string name) const;

  private:
    struct Piece {
        Mesh mesh;
        int subMesh;
    };
    std::vector<Piece> mPieces;
};
