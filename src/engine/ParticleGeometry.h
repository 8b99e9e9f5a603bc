// Particles as the renderers draw them: each live particle a square facing the camera, sized and
// coloured by its age, sorted so the farthest is drawn first and blending comes out right.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/MathTypes.h"

class Camera;
class ParticleSystem;

struct BillboardVertex {
    Vector3 position{0.0f};  // world space
    Vector2 uv{0.0f};        // (0, 0) bottom left of the square to (1, 1) top right
    Color color = Color::white();
};

struct BillboardList {
    std::vector<BillboardVertex> vertices;  // four per particle
    std::vector<std::uint32_t> indices;     // two triangles per particle

    void clear() {
        vertices.clear();
        indices.clear();
    }
};

// Appends the live particles of `systems`, farthest from the camera first (depth along its view
// axis), as squares in the camera's plane, sizeOf world units across and coloured by colorOf.
void appendParticleQuads(BillboardList& list, std::span<const ParticleSystem* const> systems,
                         const Camera& camera);
