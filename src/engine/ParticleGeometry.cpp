/*
 * Turns the live particles of several systems into one list of camera-facing squares. Particles
 * from all systems are sorted together, so overlapping effects blend in depth order rather than
 * system by system.
 */
#include "engine/ParticleGeometry.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"

namespace {

// Points into the systems' own particle vectors, so it holds only while those stay unchanged.
struct Placed {
    float depth;
    const ParticleSystem* system;
    const Particle* particle;
};

void appendQuad(BillboardList& list, Vector3 centre, Vector3 right, Vector3 up, Color color) {
    // Indices count from the vertices already in the list: with 8 present, the square adds 8, 9,
    // 10 and 8, 10, 11.
    const auto base = static_cast<std::uint32_t>(list.vertices.size());
    list.vertices.push_back({centre - right - up, Vector2(0, 0), color});
    list.vertices.push_back({centre + right - up, Vector2(1, 0), color});
    list.vertices.push_back({centre + right + up, Vector2(1, 1), color});
    list.vertices.push_back({centre - right + up, Vector2(0, 1), color});
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

void appendParticleQuads(BillboardList& list, std::span<const ParticleSystem* const> systems,
                         const Camera& camera) {
    const Transform& view = camera.transform();
    const Vector3 eye = view.position(), forward = view.forward();
    std::vector<Placed> placed;
    for (const ParticleSystem* system : systems) {
        for (const Particle& particle : system->particles())
            placed.push_back({glm::dot(particle.position - eye, forward), system, &particle});
    }
    // The stable sort keeps particles of equal depth in the order they were gathered.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
    const Vector3 right = view.right(), up = view.up();
    for (const Placed& p : placed) {
        // The corners lie half a size from the centre along each axis, so size 0.5 gives offsets
        // of 0.25.
        const float half = p.system->sizeOf(*p.particle) * 0.5f;
        appendQuad(list, p.particle->position, right * half, up * half,
                   p.system->colorOf(*p.particle));
    }
}
