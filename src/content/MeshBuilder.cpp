/*
 * Generates low-poly meshes and joins them into larger ones. The shape functions emit flat
 * triangles whose corners run counter-clockwise seen from outside, since the normal is computed
 * from that order. MeshBuilder stores transformed copies of such parts, each with a sub-mesh
 * number, and build() concatenates them grouped by that number. Box and sphere are centred on the
 * origin, the grid is centred in x and z, and the other shapes stand on y = 0.
 */
#include "content/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Vector.h"

namespace {

// Adds one flat triangle with its own three vertices and face normal, so every face is shaded
// evenly: the low-poly look, and no shared normals to smooth the edges.
void triangle(Mesh& mesh, Vector3 a, Vector3 b, Vector3 c, Color color) {
    // The cross product points towards a viewer who sees a, b, c counter-clockwise; swapping two
    // corners turns the face inwards. The three points must span an area, as otherwise there is no
    // direction to normalise.
    const Vector3 normal = normalized(glm::cross(b - a, c - a));
    // Read before the vertices are appended, so it is the index of the first new one.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (Vector3 p : {a, b, c})
        mesh.vertices.push_back({p, normal, Vector2(p.x, p.z), color});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

// The corners go round the face in order. It is split along a to c, and the halves share no
// vertices, so the four points should lie in one plane to be shaded as one face.
void quad(Mesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
    triangle(mesh, a, b, c, color);
    triangle(mesh, a, c, d, color);
}

// Call it after the last triangle: the single sub-mesh takes its length from the indices present
// at that moment.
Mesh finished(Mesh mesh, const char* name) {
    mesh.name = name;
    mesh.subMeshes = {{0, static_cast<std::uint32_t>(mesh.indices.size())}};
    return mesh;
}

// Angle 0 lies on +z and a quarter turn on +x, so growing angles run counter-clockwise seen from
// above. The winding in the round shapes depends on this direction.
Vector3 ring(float radius, float angle, float y) {
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

// The angle of one segment in radians. Callers raise `segments` to at least 3 first, which also
// rules out a division by zero.
float step(int segments) {
    return 2.0f * std::numbers::pi_v<float> / float(segments);
}

}  // namespace

namespace meshes {

Mesh box(Vector3 size, Color color) {
    Mesh mesh;
    const Vector3 h = size * 0.5f;
    // Corners 0 to 3 are the back face and 4 to 7 the front face in the same order, so i and i + 4
    // differ only in z. The faces below list them counter-clockwise from outside, which is why
    // back and front run in opposite directions.
    const Vector3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z},
                          {-h.x, h.y, -h.z},  {-h.x, -h.y, h.z}, {h.x, -h.y, h.z},
                          {h.x, h.y, h.z},    {-h.x, h.y, h.z}};
    quad(mesh, c[0], c[3], c[2], c[1], color);  // back (-z)
    quad(mesh, c[4], c[5], c[6], c[7], color);  // front (+z)
    quad(mesh, c[0], c[4], c[7], c[3], color);  // left (-x)
    quad(mesh, c[1], c[2], c[6], c[5], color);  // right (+x)
    quad(mesh, c[3], c[7], c[6], c[2], color);  // top (+y)
    quad(mesh, c[0], c[1], c[5], c[4], color);  // bottom (-y)
    return finished(std::move(mesh), "box");
}

// Each segment adds two side triangles and one in each cap, 12 vertices in all, so 8 segments make
// 96.
Mesh cylinder(float radius, float height, int segments, Color color) {
    Mesh mesh;
    segments = std::max(segments, 3);
    const Vector3 top(0, height, 0), bottom(0, 0, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = step(segments) * float(i), a1 = step(segments) * float(i + 1);
        const Vector3 b0 = ring(radius, a0, 0), b1 = ring(radius, a1, 0);
        const Vector3 t0 = ring(radius, a0, height), t1 = ring(radius, a1, height);
        quad(mesh, b0, b1, t1, t0, color);
        triangle(mesh, top, t0, t1, color);
        // b1 comes before b0, the reverse of the top cap, so that this face looks down.
        triangle(mesh, bottom, b1, b0, color);
    }
    return finished(std::move(mesh), "cylinder");
}

Mesh cone(float radius, float height, int segments, Color color) {
    Mesh mesh;
    segments = std::max(segments, 3);
    const Vector3 tip(0, height, 0), bottom(0, 0, 0);
    for (int i = 0; i < segments; ++i) {
        const Vector3 b0 = ring(radius, step(segments) * float(i), 0);
        const Vector3 b1 = ring(radius, step(segments) * float(i + 1), 0);
        // One triangle per segment reaches the tip with its own copy of the tip vertex, so each
        // side keeps its own normal and the tip stays sharp.
        triangle(mesh, b0, b1, tip, color);
        triangle(mesh, bottom, b1, b0, color);
    }
    return finished(std::move(mesh), "cone");
}

// Rings count from the top pole down. At least 2 are needed, which gives two pointed halves joined
// at the equator.
Mesh sphere(float radius, int rings, int segments, Color color) {
    Mesh mesh;
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    const float pi = std::numbers::pi_v<float>;
    auto point = [&](int r, int s) {
        const float polar = pi * float(r) / float(rings);
        return ring(radius * std::sin(polar), step(segments) * float(s), radius * std::cos(polar));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const Vector3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1),
                          d = point(r, s + 1);
            // At the top pole a and d coincide, and at the bottom pole b and c do, so the triangle
            // using both would have no area and no normal. Skipping these leaves segments * (2 *
            // rings - 2) triangles: 48 for 4 rings and 8 segments.
            if (r > 0) triangle(mesh, a, c, d, color);
            if (r < rings - 1) triangle(mesh, a, b, c, color);
        }
    }
    return finished(std::move(mesh), "sphere");
}

Mesh capsule(float radius, float height, int segments, Color color) {
    segments = std::max(segments, 3);
    // `height` includes both caps: radius 0.5 and height 2 leave a straight part of 1. A height
    // below twice the radius leaves 0, and the shape is then 2 * radius tall.
    const float middle = std::max(height - 2.0f * radius, 0.0f);
    const int rings = 4;  // per cap
    const float halfPi = std::numbers::pi_v<float> / 2.0f;
    // A lathe of one profile: the lower cap from the bottom pole up, the upper cap to the top.
    std::vector<Vector2> profile;  // (radius, height)
    // Runs from the pole at height 0 to the full radius at height `radius`. The second loop starts
    // again at full radius, `middle` higher, so the straight side needs no code of its own: it is
    // the band between these two points.
    for (int i = 0; i <= rings; ++i) {
        const float a = -halfPi + halfPi * float(i) / float(rings);
        profile.push_back({radius * std::cos(a), radius + radius * std::sin(a)});
    }
    for (int i = 0; i <= rings; ++i) {
        const float a = halfPi * float(i) / float(rings);
        profile.push_back({radius * std::cos(a), radius + middle + radius * std::sin(a)});
    }
    Mesh mesh;
    for (std::size_t p = 0; p + 1 < profile.size(); ++p) {
        for (int s = 0; s < segments; ++s) {
            const float a0 = step(segments) * float(s), a1 = step(segments) * float(s + 1);
            const Vector3 b0 = ring(profile[p].x, a0, profile[p].y);
            const Vector3 b1 = ring(profile[p].x, a1, profile[p].y);
            const Vector3 t0 = ring(profile[p + 1].x, a0, profile[p + 1].y);
            const Vector3 t1 = ring(profile[p + 1].x, a1, profile[p + 1].y);
            // Each band normally has two triangles, but at a pole one of them shrinks to a line.
            // The test uses a small limit because the cosine of a rounded quarter turn is not
            // exactly zero.
            if (profile[p].x > 1e-6f) triangle(mesh, b0, b1, t1, color);
            if (profile[p + 1].x > 1e-6f) triangle(mesh, b0, t1, t0, color);
        }
    }
    return finished(std::move(mesh), "capsule");
}

// An outline point (x, y) becomes (x, z) on the ground. Corners must run counter-clockwise in that
// x, y plane, such as (1, 0) and then (0, 1); the other direction turns all faces inwards.
Mesh extrude(const std::vector<Vector2>& outline, float height, Color color) {
    Mesh mesh;
    // Fewer than three points enclose nothing, so the result has a name and no triangles. This
    // also keeps an empty outline from dividing by zero below.
    if (outline.size() < 3) return finished(std::move(mesh), "extrusion");
    Vector2 centre(0.0f);
    for (Vector2 p : outline)
        centre += p;
    // The caps are fans around the average of the corners, so the outline must be convex, or at
    // least have all its edges in plain view of that point.
    centre /= float(outline.size());
    const Vector3 top(centre.x, height, centre.y), bottom(centre.x, 0, centre.y);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The remainder joins the last corner to the first, so the outline must not repeat its
        // first point at the end.
        const Vector2 p = outline[i], q = outline[(i + 1) % outline.size()];
        const Vector3 b0(p.x, 0, p.y), b1(q.x, 0, q.y), t0(p.x, height, p.y), t1(q.x, height, q.y);
        // Counter-clockwise seen from above walks the sides clockwise seen from outside.
        quad(mesh, b0, t0, t1, b1, color);
        triangle(mesh, top, t1, t0, color);
        triangle(mesh, bottom, b0, b1, color);
    }
    return finished(std::move(mesh), "extrusion");
}

// A square number of cells is centred on the origin: a size of 40 with 20 cells gives steps of 2
// starting at -20. `height` is asked again for each use of a corner, so it must give the same
// answer for the same x and z, or neighbouring cells come apart.
Mesh facetedGrid(std::string name, Vector2 size, int cells,
                 const std::function<float(float, float)>& height,
                 const std::function<Color(float, float)>& colour) {
    Mesh mesh;
    mesh.name = std::move(name);
    const Vector2 step = size / float(cells), origin = -size * 0.5f;
    auto point = [&](int i, int j) {
        const float x = origin.x + step.x * float(i), z = origin.y + step.y * float(j);
        return Vector3(x, height(x, z), z);
    };
    auto triangle = [&](Vector3 a, Vector3 b, Vector3 c) {
        const Vector3 normal = normalized(glm::cross(b - a, c - a));
        const Vector3 middle = (a + b + c) / 3.0f;
        // The colour is taken once, at the triangle's middle, so each facet has a single tint and
        // borders follow the facets.
        const Color tint = colour(middle.x, middle.z);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (Vector3 p : {a, b, c})
            mesh.vertices.push_back({p, normal, Vector2(p.x, p.z), tint});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    };
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            // Both triangles go towards +z before +x, which makes their normals point up.
            triangle(point(i, j), point(i, j + 1), point(i + 1, j + 1));
            triangle(point(i, j), point(i + 1, j + 1), point(i + 1, j));
        }
    }
    mesh.subMeshes = {{0, static_cast<std::uint32_t>(mesh.indices.size())}};
    return mesh;
}

}  // namespace meshes

MeshBuilder& MeshBuilder::add(const Mesh& part, const Matrix4x4& transform, int subMesh) {
    Mesh placed = part;
    // Normals need the inverse transpose to stay perpendicular under uneven scaling: doubling x
    // turns the direction (1, 1, 0) into (0.5, 1, 0) before normalising. The transform must be
    // invertible, so no axis may be scaled to zero. The 3 by 3 part drops the translation, which
    // must move positions only.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (Vertex& v : placed.vertices) {
        v.position = Vector3(transform * Vector4(v.position, 1.0f));
        v.normal = normalized(normalMatrix * v.normal);
    }
    // A negative sub-mesh number counts as 0. The part's own sub-mesh list plays no role in
    // build(), so the whole part goes into this one.
    mPieces.push_back({std::move(placed), std::max(subMesh, 0)});
    return *this;
}

MeshBuilder& MeshBuilder::add(const Mesh& part, Vector3 offset, int subMesh) {
    return add(part, glm::translate(Matrix4x4(1.0f), offset), subMesh);
}

// The stored pieces are only read, so build() can be called again, also after further add() calls.
Mesh MeshBuilder::build(std::string name) const {
    Mesh mesh;
    mesh.name = std::move(name);
    int highest = 0;
    for (const Piece& piece : mPieces)
        highest = std::max(highest, piece.subMesh);
    // Goes through every number up to the highest, so that a piece's number stays its position in
    // the list. Pieces in 0 and 2 give three sub-meshes, the middle one of length 0; a builder
    // without pieces gives one empty sub-mesh.
    for (int sub = 0; sub <= highest; ++sub) {
        const auto first = static_cast<std::uint32_t>(mesh.indices.size());
        for (const Piece& piece : mPieces) {
            if (piece.subMesh != sub) continue;
            // A piece's indices count from its own first vertex and must be shifted by the
            // vertices already present: after a box with 36 vertices, the next piece's index 0
            // becomes 36.
            const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
            mesh.vertices.insert(mesh.vertices.end(), piece.mesh.vertices.begin(),
                                 piece.mesh.vertices.end());
            for (std::uint32_t index : piece.mesh.indices)
                mesh.indices.push_back(base + index);
        }
        mesh.subMeshes.push_back({first, static_cast<std::uint32_t>(mesh.indices.size()) - first});
    }
    return mesh;
}
