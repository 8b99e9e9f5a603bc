// Dunmarch's obstacles and avoid zones. Units steer around trigger volumes named "AvoidZone", so
// every solid obstacle carries one a little larger than itself; a wall's zone sits under the
// wall, which is how the wall push knows it is a wall. Walls, rocks and the hill's top are cover:
// they rise above the sight line of units on the ground, so a unit behind one neither takes part
// in a capture nor draws direct fire, while one on the hill looks down over the rest.
#include <cstddef>
#include <vector>

#include "content/DunmarchTemplates.h"
#include "content/LandThemes.h"
#include "content/UnitParts.h"
#include "content/ZoneMarking.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Prefab.h"
#include "levels/SetLevelThemeMaterial.h"
#include "units/ShipController.h"

namespace {

using parts::place;

constexpr Color kWallStone{0.66f, 0.62f, 0.56f};
constexpr Color kCapStone{0.52f, 0.49f, 0.45f};
constexpr Color kRock{0.55f, 0.53f, 0.50f};
constexpr Color kHillEarth{0.55f, 0.47f, 0.33f};

// Half a unit above the sight line of a unit standing on the ground beside it.
constexpr float kCoverHeight = ShipController::kSightHeight + 0.5f;
constexpr float kWallHeight = kCoverHeight;
constexpr float kWallThickness = 0.7f;
constexpr float kRockRadius = 1.4f;
constexpr Vector3 kRockCentre{0.0f, kCoverHeight - kRockRadius, 0.0f};
// How far past a solid obstacle its avoid zone reaches, so units turn before they touch it.
constexpr float kAvoidMargin = 1.2f;

BoxCollider& addBox(GameObject& object, Vector3 size, Vector3 center, bool trigger) {
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    box.center = center;
    box.isTrigger = trigger;
    return box;
}

void buildWall(GameObject& root, float length) {
    MeshBuilder model;
    model.add(meshes::box({length, kWallHeight, kWallThickness}, kWallStone), Vector3(0.0f));
    model.add(meshes::box({length + 0.1f, 0.15f, kWallThickness + 0.1f}, kCapStone),
              Vector3(0.0f, kWallHeight, 0.0f));
    for (float x = -length * 0.5f; x <= length * 0.5f + 0.01f; x += 2.0f)
        model.add(meshes::box({0.9f, kWallHeight + 0.3f, kWallThickness + 0.2f}, kCapStone),
                  Vector3(x, 0.0f, 0.0f));
    parts::addModel(root, model);
    const Vector3 size(length, kWallHeight, kWallThickness);
    addBox(root, size, {0.0f, kWallHeight * 0.5f, 0.0f}, false);
    GameObject& zone = parts::addChild(root, "WallAvoidZone");
    const Vector3 margin(2.0f * kAvoidMargin, 0.6f, 2.0f * kAvoidMargin);
    addBox(zone, size + margin, {0.0f, kWallHeight * 0.5f, 0.0f}, true);
}

// The terraces' tops, a shade darker than the ground of each theme, so a hill on snow is snowy.
std::vector<MaterialPtr> hillTopMaterials() {
    std::vector<MaterialPtr> materials;
    for (const LandTheme& theme : kLandThemes) {
        const Color g = theme.ground;
        materials.push_back(parts::litMaterial("hillTop", {0.9f * g.r, 0.9f * g.g, 0.9f * g.b}));
    }
    return materials;
}

// Terraces, each its own ground piece, so ground-following units climb it step by step; their
// tops are one model that follows the level's theme.
void buildHill(GameObject& root, const std::vector<MaterialPtr>& topMaterials) {
    const int ground = LayerMask::NameToLayer("renderFirst");
    constexpr float kRadii[] = {5.0f, 3.6f, 2.2f};
    constexpr float kStep = kCoverHeight / float(std::size(kRadii));
    root.setLayer(ground);
    MeshBuilder tops;
    for (std::size_t i = 0; i < std::size(kRadii); ++i) {
        const float r = kRadii[i];
        const float base = kStep * float(i);
        GameObject& terrace =
            parts::addModelChild(root, "Terrace",
                                 MeshBuilder().add(meshes::cylinder(r, kStep, 12, kHillEarth),
                                                   Vector3(0.0f, base, 0.0f)));
        terrace.setLayer(ground);
        tops.add(meshes::cylinder(r * 0.98f, 0.05f, 12), Vector3(0.0f, base + kStep - 0.02f, 0.0f));
        // A box inside the round terrace: its corners stay within the model's rim.
        const float side = r * 1.41f;
        addBox(terrace, {side, kStep, side}, {0.0f, base + kStep * 0.5f, 0.0f}, false);
    }
    GameObject& top = parts::addModelChild(root, "TerraceTops", tops);
    top.setLayer(ground);
    top.GetComponent<MeshRenderer>()->setSharedMaterials({topMaterials.front()});
    top.AddComponent<SetLevelThemeMaterial>().themeMaterials = topMaterials;
}

void buildRock(GameObject& root) {
    MeshBuilder model;
    // The boulder's rough outline stays just outside its round collider.
    model.add(meshes::sphere(kRockRadius, 3, 7, kRock),
              place(kRockCentre, {0, 20, 0}, {1.1f, 1.0f, 0.95f}));
    model.add(meshes::sphere(0.7f, 3, 6, kRock),
              place({1.2f, 0.3f, 0.7f}, {0, 50, 0}, {1.2f, 1.0f, 1.2f}));
    model.add(meshes::sphere(0.6f, 3, 6, kCapStone),
              place({-1.1f, 0.2f, -0.6f}, {}, {1.0f, 0.7f, 1.0f}));
    parts::addModel(root, model);
    auto& solid = root.AddComponent<SphereCollider>();
    solid.radius = kRockRadius;
    solid.center = kRockCentre;
    GameObject& zone = parts::addChild(root, "RockAvoidZone");
    auto& trigger = zone.AddComponent<SphereCollider>();
    trigger.radius = kRockRadius + kAvoidMargin;
    trigger.center = kRockCentre;
    trigger.isTrigger = true;
}

}  // namespace

void registerDunmarchObstacles() {
    PrefabLibrary::add("ObstacleWall", [](GameObject& root) { buildWall(root, 6.0f); });
    PrefabLibrary::add("ObstacleWallWide", [](GameObject& root) { buildWall(root, 10.0f); });
    PrefabLibrary::add("ObstacleWallXWide", [](GameObject& root) { buildWall(root, 16.0f); });
    PrefabLibrary::add("ObstacleHill",
                       [tops = hillTopMaterials()](GameObject& root) { buildHill(root, tops); });
    PrefabLibrary::add("ObstacleRock", buildRock);
    // Bare zones the level files place where units should not walk, marked as a pond or marsh.
    PrefabLibrary::add("AvoidZoneSphere", [](GameObject& root) {
        auto& sphere = root.AddComponent<SphereCollider>();
        sphere.radius = 3.0f;
        sphere.isTrigger = true;
        root.AddComponent<ZoneMarking>();
    });
    PrefabLibrary::add("AvoidZoneBox", [](GameObject& root) {
        addBox(root, {4.0f, 2.0f, 4.0f}, {0.0f, 1.0f, 0.0f}, true);
        root.AddComponent<ZoneMarking>();
    });
}
