/*
 * Turns the live scene into the flat lists a renderer draws. gatherFrame empties the frame, then,
 * given a main camera, gatherScene fills in the matrices and the light, walks the object tree into
 * a scratch list and tests each mesh's bounding sphere against the view before its sub-meshes are
 * listed. Sorting follows, once the lists are complete. Mesh bounds outlive the frame in one
 * shared cache, while the draws point into live renderers and materials, so a frame must be used
 * before the scene changes.
 */
#include "engine/RenderFrame.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Lighting.h"
#include "engine/LineGeometry.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Screen.h"
#include "engine/UIRoot.h"
#include "engine/Vector.h"
#include "engine/World.h"

namespace {

struct Sphere {
    Vector3 centre{0.0f};
    float radius = 0.0f;
};

// Bounds per mesh, worked out once per revision. An entry remembers its mesh weakly, so a new
// mesh that happens to get the address of a dead one is not taken for it.
class BoundsCache {
  public:
    Sphere localBounds(const MeshPtr& mesh) {
        // A mesh looked up for the first time gets a blank entry here; its empty owner matches no
        // mesh, so the test below fills it.
        Entry& entry = mEntries[mesh.get()];
        if (!sameMesh(entry.owner, mesh) || entry.revision != mesh->revision()) {
            const Vector3 low = mesh->boundsMin(), high = mesh->boundsMax();
            // The sphere encloses the whole box: corners (0,0,0) and (2,4,4) are 6 apart, giving
            // centre (1,2,2) and radius 3.
            entry = {
                mesh, mesh->revision(), {(low + high) * 0.5f, glm::distance(low, high) * 0.5f}};
        }
        return entry.bounds;
    }

    // Forgets meshes nobody holds any more, now and then, so the cache does not grow forever.
    void sweep() {
        // Counts calls, one per frame with a camera, and scans the map on every 600th.
        if (++mFrames % 600 != 0) return;
        std::erase_if(mEntries, [](const auto& item) { return item.second.owner.expired(); });
    }

  private:
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        std::uint64_t revision = 0;
        Sphere bounds;
    };
    static bool sameMesh(const std::weak_ptr<const Mesh>& known, const MeshPtr& mesh) {
        // Neither ordering before the other means both share one control block, which tells owners
        // apart even at equal addresses.
        return !known.owner_before(mesh) && !mesh.owner_before(known) && !known.expired();
    }
    std::unordered_map<const Mesh*, Entry> mEntries;
    std::uint64_t mFrames = 0;
};

BoundsCache& boundsCache() {
    static BoundsCache cache;
    return cache;
}

// The view volume as six planes (normal pointing in, w the offset) from the world-to-clip matrix.
using Frustum = std::array<Vector4, 6>;

Frustum frustumOf(const Matrix4x4& worldToClip) {
    // glm stores columns, so transposing makes m[i] the matrix's row i. Row 3 plus row 0 then
    // states clip w + x >= 0, the left plane, and the other five follow the same way.
    const Matrix4x4 m = glm::transpose(worldToClip);
    Frustum planes{m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    // With unit normals, a plane's dot product plus w is a distance in world units, which
    // touches() compares with a radius.
    for (Vector4& plane : planes)
        plane /= glm::length(Vector3(plane));
    return planes;
}

bool touches(const Frustum& frustum, const Sphere& sphere) {
    for (const Vector4& plane : frustum) {
        // Only a sphere wholly behind one plane is rejected: with radius 2, a distance of -1.5
        // passes and -2.5 fails. One just outside a corner may still pass, which costs a draw but
        // loses nothing visible.
        if (glm::dot(Vector3(plane), sphere.centre) + plane.w < -sphere.radius) return false;
    }
    return true;
}

Sphere worldBounds(const Sphere& local, const Matrix4x4& localToWorld) {
    // The longest axis decides, so the sphere still covers the mesh under uneven scale: scales 1,
    // 3 and 2 turn radius 2 into 6.
    const float scale =
        std::max({glm::length(Vector3(localToWorld[0])), glm::length(Vector3(localToWorld[1])),
                  glm::length(Vector3(localToWorld[2]))});
    return {Vector3(localToWorld * Vector4(local.centre, 1.0f)), local.radius * scale};
}

struct Viewer {
    Vector3 position;
    Vector3 forward;
    Frustum frustum;
};

void addRenderer(RenderFrame& frame, const MeshRenderer& renderer, const Viewer& viewer) {
    const MeshPtr& mesh = renderer.mesh;
    if (!mesh || mesh->subMeshes.empty()) return;
    const Matrix4x4& localToWorld = renderer.transform().localToWorldMatrix();
    const Sphere bounds = worldBounds(boundsCache().localBounds(mesh), localToWorld);
    if (!touches(viewer.frustum, bounds)) return;
    const float depth = glm::dot(bounds.centre - viewer.position, viewer.forward);
    const auto& materials = renderer.sharedMaterials();
    // Materials and sub-meshes pair up by index; whichever list is longer has its surplus left
    // undrawn.
    const std::size_t count = std::min(materials.size(), mesh->subMeshes.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Material* material = materials[i].get();
        if (!material || mesh->subMeshes[i].indexCount == 0) continue;
        auto& list = material->drawsTransparent() ? frame.transparent : frame.opaque;
        list.push_back(
            {&renderer.mesh, static_cast<std::uint32_t>(i), material, localToWorld, depth});
    }
}

struct SceneParts {
    std::vector<const MeshRenderer*> renderers;
    std::vector<const ParticleSystem*> particles;
};

void collect(const GameObject& object, SceneParts& parts) {
    // Returning here skips the children too, so an inactive parent hides its whole subtree.
    if (!object.activeSelf()) return;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
            parts.renderers.push_back(renderer);
        } else if (auto* system = dynamic_cast<const ParticleSystem*>(component.get())) {
            if (!system->particles().empty()) parts.particles.push_back(system);
        }
    }
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        collect(t.GetChild(i).gameObject(), parts);
}

void gatherLight(RenderFrame& frame) {
    frame.ambient = RenderSettings::ambientLight;
    const Light* light = Light::main();
    // Without a light, direction and colour keep the values of an earlier frame, so readers must
    // check hasLight first.
    frame.hasLight = light != nullptr;
    if (!light) return;
    frame.lightDirection = normalized(light->transform().forward());
    frame.lightColor = light->color * light->intensity;
    frame.lightColor.a = 1.0f;
}

void gatherScene(RenderFrame& frame, const Camera& camera) {
    frame.hasCamera = true;
    frame.worldToCamera = camera.worldToCameraMatrix();
    frame.projection = camera.projectionMatrix();
    frame.background = camera.backgroundColor;
    gatherLight(frame);

    const Viewer viewer{camera.transform().position(), camera.transform().forward(),
                        frustumOf(frame.projection * frame.worldToCamera)};
    // Static to reuse the storage. The pointers left in it go stale between calls, so both lists
    // are cleared before use.
    static SceneParts parts;
    parts.renderers.clear();
    parts.particles.clear();
    for (const GameObject* root : World::roots())
        collect(*root, parts);
    for (const MeshRenderer* renderer : parts.renderers)
        addRenderer(frame, *renderer, viewer);
    boundsCache().sweep();

    // Textured materials together too: they take another shader program. Equal neighbours are
    // drawn as one instanced draw.
    std::stable_sort(frame.opaque.begin(), frame.opaque.end(), [](const auto& a, const auto& b) {
        const bool texturedA = a.material->mainTexture != nullptr;
        const bool texturedB = b.material->mainTexture != nullptr;
        // When just one is textured, a goes first exactly if b is the textured one, which puts
        // untextured draws in front.
        if (texturedA != texturedB) return texturedB;
        // std::less gives unrelated pointers a total order, which plain < does not promise. The
        // order itself means nothing; it just brings equal materials together.
        if (a.material != b.material) return std::less<>()(a.material, b.material);
        if (a.mesh->get() != b.mesh->get()) return std::less<>()(a.mesh->get(), b.mesh->get());
        return a.subMesh < b.subMesh;
    });
    // Farthest first lets nearer surfaces blend over those behind; equal depths keep the order in
    // which they were gathered.
    std::stable_sort(frame.transparent.begin(), frame.transparent.end(),
                     [](const auto& a, const auto& b) { return a.depth > b.depth; });
    appendParticleQuads(frame.particles, parts.particles, camera);
}

}  // namespace

void RenderFrame::clear() {
    // Matrices, ambient and light values are not reset, so without a camera they are left over
    // from before.
    hasCamera = false;
    hasLight = false;
    opaque.clear();
    transparent.clear();
    particles.clear();
    overlay.clear();
}

void gatherFrame(RenderFrame& frame) {
    frame.clear();
    frame.size = Vector2(Screen::width(), Screen::height());
    frame.background = Color::black();
    const Camera* camera = Camera::main();
    if (camera) gatherScene(frame, *camera);
    // Runs without a camera too, with a null pointer. Lines go in before the UI, so the UI is
    // later in the overlay.
    appendVisibleLines(frame.overlay, camera, frame.size);
    UIRoot::drawAll(frame.overlay);
}
