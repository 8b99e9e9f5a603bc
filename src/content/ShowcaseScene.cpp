/*
 * Assembles a fixed coastal scene from meshes generated in code. Each model function collects
 * coloured primitives in a MeshBuilder, and addModel bakes that into one mesh on a GameObject.
 * Parts added under meshes::kTeamColour are painted by a second material, so those parts get white
 * vertices and the caller hands the real team colour to addModel. buildShowcaseScene runs the
 * builders in turn; no builder looks up an object another one made, so the town's position is a
 * constant that the town and the capture line both read.
 */
#include "content/ShowcaseScene.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "content/MeshBuilder.h"
#include "content/ShowcaseUi.h"
#include "content/UnitParts.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Lighting.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Vector.h"
#include "engine/VectorLine.h"

namespace {

using parts::litMaterial;
using parts::place;

// The palette: warm sand and grass against a cool sea, wood and canvas for the ship, whitewash
// and terracotta for the town, so every silhouette stands off the ground behind it.
constexpr Color kSea{0.16f, 0.45f, 0.64f};
constexpr Color kSky{0.58f, 0.78f, 0.92f};
constexpr Color kSand{0.90f, 0.80f, 0.56f};
constexpr Color kGrass{0.42f, 0.66f, 0.30f};
constexpr Color kDarkGrass{0.27f, 0.50f, 0.24f};
constexpr Color kHullWood{0.46f, 0.27f, 0.14f};
constexpr Color kDeckWood{0.72f, 0.55f, 0.35f};
constexpr Color kMastWood{0.33f, 0.21f, 0.12f};
constexpr Color kCanvas{0.97f, 0.94f, 0.84f};
constexpr Color kWall{0.95f, 0.91f, 0.82f};
constexpr Color kRoof{0.76f, 0.32f, 0.22f};
constexpr Color kStone{0.62f, 0.60f, 0.57f};
constexpr Color kUniform{0.36f, 0.42f, 0.24f};
constexpr Color kSkin{0.93f, 0.75f, 0.60f};
constexpr Color kGunMetal{0.22f, 0.22f, 0.24f};
constexpr Color kTankGreen{0.42f, 0.48f, 0.28f};
constexpr Color kTrack{0.18f, 0.17f, 0.16f};
constexpr Color kEnemyRed{0.86f, 0.22f, 0.18f};

constexpr float kPi = std::numbers::pi_v<float>;
// The y of 0.4 is the top of the grass: buildGround puts the island at -0.1 and extrudes the grass
// by 0.5. The trees, the soldier and the tank repeat that height, so a change to the island's
// thickness has to reach them too.
constexpr Vector3 kTownPosition{5.5f, 0.4f, 4.6f};

// A model coloured by its vertices (sub-mesh 0 on a white material) with the team colour on a
// material of its own (sub-mesh 1). The showcase has no owners to follow, so unlike the unit
// templates' team textures it paints its own fixed colour on that material.
MeshRenderer& addModel(GameObject& object, const MeshBuilder& builder, Color team) {
    // The material list follows the sub-mesh order, so the body comes first and the team second. A
    // builder without team parts, such as the island or the trees, leaves the `team` argument
    // unused.
    auto mesh = std::make_shared<const Mesh>(builder.build(object.name()));
    std::vector<MaterialPtr> materials{litMaterial("body")};
    if (mesh->subMeshes.size() > 1) materials.push_back(litMaterial("team", team));
    return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(materials));
}

GameObject& createAt(const char* name, Vector3 position, float yawDegrees = 0.0f) {
    GameObject& object = GameObject::Create(name);
    object.transform().setPositionAndRotation(position, euler(0.0f, yawDegrees, 0.0f));
    return object;
}

// Open water rolling gently; the facets catch the light the way low-poly water looks.
float swell(float x, float z) {
    // The two waves add up to at most 0.17 either way. With the sea object at y = -0.15 the crests
    // stay below 0.02, well under the sand's top at 0.25, so the water can't cover the beach.
    return 0.10f * std::sin(0.9f * x + 1.7f * z) + 0.07f * std::sin(1.3f * z - 0.6f * x);
}

// An irregular round outline, counter-clockwise seen from above.
std::vector<Vector2> coastline(float radius, float wobble, int points) {
    std::vector<Vector2> outline;
    for (int i = 0; i < points; ++i) {
        const float a = 2.0f * kPi * float(i) / float(points);
        // Whole multiples of the angle (3 and 5) make the radius meet itself after a full turn. It
        // stays within 1.5 * wobble of `radius`: for 9.5 and 0.10, between 8.075 and 10.925. The
        // 0.8 below then flattens the outline along z.
        const float r = radius * (1.0f + wobble * std::sin(3.0f * a + 0.5f) +
                                  0.5f * wobble * std::cos(5.0f * a));
        outline.emplace_back(r * std::cos(a), r * std::sin(a) * 0.8f);
    }
    return outline;
}

void buildGround() {
    const int ground = LayerMask::NameToLayer("renderFirst");
    GameObject& sea = createAt("Sea", Vector3(0.0f, -0.15f, 0.0f));
    sea.setLayer(ground);
    sea.AddComponent<MeshRenderer>(
        std::make_shared<const Mesh>(meshes::facetedGrid(
            "sea", Vector2(160.0f), 64, swell, [](float, float) { return Color::white(); })),
        std::vector<MaterialPtr>{litMaterial("sea", kSea)});

    MeshBuilder island;
    island.add(meshes::extrude(coastline(9.5f, 0.10f, 28), 0.35f, kSand), Vector3(0.0f));
    island.add(meshes::extrude(coastline(7.8f, 0.12f, 24), 0.5f, kGrass), Vector3(0.3f, 0, 0.4f));
    GameObject& land = createAt("Island", Vector3(6.5f, -0.1f, 1.5f));
    land.setLayer(ground);
    addModel(land, island, Color::white());
}

// The bow points along +z. Extrusions and cylinders grow upward from the point they are placed at,
// while boxes are centred on it: the hull placed at -0.2 tops out at 0.5, and the cabin box at
// 0.68 begins at 0.505, sunk slightly into the deck.
MeshBuilder shipModel(Color team) {
    const std::vector<Vector2> hullOutline = {{0.0f, 2.3f},    {-0.55f, 1.4f},  {-0.75f, 0.2f},
                                              {-0.65f, -1.3f}, {-0.45f, -1.8f}, {0.45f, -1.8f},
                                              {0.65f, -1.3f},  {0.75f, 0.2f},   {0.55f, 1.4f}};
    std::vector<Vector2> deckOutline;
    for (Vector2 p : hullOutline)
        deckOutline.push_back(p * 0.86f);
    MeshBuilder ship;
    ship.add(meshes::extrude(hullOutline, 0.7f, kHullWood), Vector3(0.0f, -0.2f, 0.0f));
    ship.add(meshes::extrude(deckOutline, 0.08f, kDeckWood), Vector3(0.0f, 0.45f, 0.0f));
    ship.add(meshes::box({1.0f, 0.35f, 0.7f}, kHullWood), Vector3(0.0f, 0.68f, -1.35f));
    ship.add(meshes::cylinder(0.07f, 3.6f, 6, kMastWood), Vector3(0.0f, 0.5f, 0.45f));
    ship.add(meshes::cylinder(0.06f, 2.8f, 6, kMastWood), Vector3(0.0f, 0.5f, -0.85f));
    // Square sails trimmed a little across the wind, bellied forward by a slight lean.
    ship.add(meshes::box({1.7f, 1.6f, 0.06f}, kCanvas), place({0.0f, 2.5f, 0.55f}, {-8, 18, 0}));
    ship.add(meshes::box({1.3f, 1.1f, 0.06f}, kCanvas), place({0.0f, 2.15f, -0.75f}, {-8, 18, 0}));
    // Each yard sits at its sail's upper edge: 2.5 + 1.6 / 2 = 3.3 here, and 2.15 + 1.1 / 2 = 2.7
    // for the after mast. Yards and sails share the 18 degree yaw, so move or turn them together.
    ship.add(meshes::box({1.9f, 0.07f, 0.07f}, kMastWood), place({0.0f, 3.3f, 0.5f}, {0, 18, 0}));
    ship.add(meshes::box({1.5f, 0.07f, 0.07f}, kMastWood), place({0.0f, 2.7f, -0.8f}, {0, 18, 0}));
    ship.add(meshes::cylinder(0.04f, 1.3f, 5, kMastWood), place({0.0f, 0.62f, 2.1f}, {62, 0, 0}));
    ship.add(meshes::box({0.7f, 0.42f, 0.04f}, team), Vector3(0.38f, 3.8f, 0.45f),
             meshes::kTeamColour);
    return ship;
}

void buildShip() {
    GameObject& ship = createAt("Ship", Vector3(-5.5f, 0.0f, -1.5f), -30.0f);
    addModel(ship, shipModel(Color::white()), kShowcaseTeamBlue);
    // A slow swell: a little rise and fall with a roll and pitch out of step with it.
    AnimationClip swell{"swell", 6.0f, WrapMode::loop, {}};
    // Heave and roll repeat every 3 seconds and pitch every 6, so all three finish whole cycles
    // within the 6 second clip and the loop has no jump. A new period has to divide 6 as well. The
    // 0.8 radian offset puts the roll about 0.38 seconds ahead of the heave.
    swell.channels.push_back(
        {"", [](float t) { return Vector3(0.0f, 0.09f * std::sin(t * 2.0f * kPi / 3.0f), 0.0f); },
         [](float t) {
             return euler(1.5f * std::sin(t * 2.0f * kPi / 6.0f), 0.0f,
                          3.0f * std::sin(t * 2.0f * kPi / 3.0f + 0.8f));
         }});
    auto& animation = ship.AddComponent<Animation>();
    animation.AddClip(std::move(swell));
    animation.Play("swell");
}

// A whitewashed house with a terracotta gable roof running along its length.
void addHouse(MeshBuilder& town, Vector3 at, float yawDegrees, Vector3 size) {
    const Matrix4x4 base = place(at, {0.0f, yawDegrees, 0.0f});
    town.add(meshes::box(size, kWall), base * place({0.0f, size.y * 0.5f, 0.0f}));
    // The rise follows the width: a house 1.2 wide with walls 0.9 high gets 0.54 of roof, so its
    // ridge is at 1.44.
    const float overhang = 0.12f, rise = size.x * 0.45f;
    // The -90 degree pitch below sends the extrusion towards -z, so the roof has to start at the
    // far end of the house: for a length of 1.6 it runs from z = 0.92 back to -0.92, leaving the
    // overhang at both ends.
    const std::vector<Vector2> gable = {
        {-size.x * 0.5f - overhang, 0.0f}, {size.x * 0.5f + overhang, 0.0f}, {0.0f, rise}};
    // The gable triangle extruded along the house: drawn in x-z, then stood up so its height
    // becomes the house's length.
    town.add(meshes::extrude(gable, size.z + 2.0f * overhang, kRoof),
             base * place({0.0f, size.y, size.z * 0.5f + overhang}, {-90.0f, 0.0f, 0.0f}));
}

MeshBuilder townModel(Color team) {
    MeshBuilder town;
    addHouse(town, {-1.3f, 0.0f, 0.6f}, 8.0f, {1.2f, 0.9f, 1.6f});
    // The first house's chimney, topping out at 1.2 + 0.275 = 1.475. The smoke emitter in
    // buildTownAndTrees repeats its x and z and sits at 1.5, so move the two together.
    town.add(meshes::box({0.18f, 0.55f, 0.18f}, kStone), Vector3(-1.65f, 1.2f, 0.95f));
    addHouse(town, {0.4f, 0.0f, 1.5f}, -12.0f, {1.0f, 0.8f, 1.3f});
    addHouse(town, {1.3f, 0.0f, -0.6f}, 80.0f, {1.1f, 1.0f, 1.8f});
    addHouse(town, {-0.6f, 0.0f, -1.3f}, 95.0f, {0.9f, 0.7f, 1.2f});
    // The tower the flag flies from.
    town.add(meshes::cylinder(0.45f, 2.2f, 8, kStone), Vector3(0.2f, 0.0f, 0.1f));
    town.add(meshes::cone(0.6f, 0.9f, 8, kRoof), Vector3(0.2f, 2.2f, 0.1f));
    town.add(meshes::cylinder(0.03f, 0.9f, 4, kMastWood), Vector3(0.2f, 3.0f, 0.1f));
    town.add(meshes::box({0.6f, 0.36f, 0.03f}, team), Vector3(0.52f, 3.7f, 0.1f),
             meshes::kTeamColour);
    return town;
}

void addTree(MeshBuilder& trees, Vector3 at, float height) {
    trees.add(meshes::cylinder(0.09f, height * 0.35f, 5, kMastWood), at);
    trees.add(meshes::cone(height * 0.28f, height * 0.75f, 7, kDarkGrass),
              at + Vector3(0.0f, height * 0.3f, 0.0f));
}

void buildTownAndTrees() {
    GameObject& town = createAt("Town", kTownPosition, 15.0f);
    addModel(town, townModel(Color::white()), kEnemyRed);

    // A child of the town, so its local position is in the town model's own frame and follows the
    // town's 15 degree yaw.
    ParticleSystem& smoke =
        GameObject::Create("ChimneySmoke", &town.transform()).AddComponent<ParticleSystem>();
    smoke.transform().setLocalPosition(Vector3(-1.65f, 1.5f, 0.95f));
    smoke.transform().setRotation(euler(-90.0f, 0.0f, 0.0f));
    smoke.looping = true;
    // Five puffs a second, each living 2.6 seconds, keep about 13 in the air. The end colour's
    // zero alpha lets them fade out instead of popping away.
    smoke.emissionRate = 5.0f;
    smoke.startLifetime = 2.6f;
    smoke.startSpeed = 0.55f;
    smoke.coneAngle = 12.0f;
    smoke.startColor = Color(0.92f, 0.92f, 0.92f, 0.75f);
    smoke.endColor = Color(0.8f, 0.8f, 0.82f, 0.0f);
    smoke.startSize = 0.25f;
    smoke.endSize = 0.8f;

    MeshBuilder trees;
    const Vector3 spots[] = {{2.0f, 0.0f, 5.6f},  {2.9f, 0.0f, 6.6f},  {11.5f, 0.0f, 2.0f},
                             {10.6f, 0.0f, 6.4f}, {4.4f, 0.0f, -3.8f}, {12.6f, 0.0f, -1.2f},
                             {0.2f, 0.0f, 2.6f},  {12.2f, 0.0f, 4.2f}};
    // Heights cycle through 1.3, 1.55 and 1.8. Trees and stones go into one mesh whose object
    // stands at x = z = 0, so the spots are world coordinates.
    for (std::size_t i = 0; i < std::size(spots); ++i)
        addTree(trees, spots[i], 1.3f + 0.25f * float(i % 3));
    trees.add(meshes::sphere(0.45f, 3, 6, kStone), place({5.2f, 0.0f, -4.4f}, {}, {1, 0.6f, 1}));
    trees.add(meshes::sphere(0.3f, 3, 6, kStone), place({13.0f, 0.0f, 3.6f}, {}, {1, 0.7f, 1}));
    addModel(createAt("Trees", Vector3(0.0f, 0.4f, 0.0f)), trees, Color::white());
}

MeshBuilder soldierModel(Color team) {
    MeshBuilder soldier;
    soldier.add(meshes::capsule(0.1f, 0.5f, 6, kUniform), Vector3(-0.08f, 0.0f, 0.0f));
    soldier.add(meshes::capsule(0.1f, 0.5f, 6, kUniform), Vector3(0.08f, 0.0f, 0.0f));
    soldier.add(meshes::capsule(0.2f, 0.62f, 8, team), Vector3(0.0f, 0.38f, 0.0f),
                meshes::kTeamColour);
    soldier.add(meshes::sphere(0.14f, 5, 8, kSkin), Vector3(0.0f, 1.12f, 0.0f));
    soldier.add(meshes::sphere(0.16f, 4, 8, kUniform),
                place({0.0f, 1.17f, 0.0f}, {}, {1, 0.6f, 1}));
    soldier.add(meshes::box({0.05f, 0.07f, 0.8f}, kGunMetal),
                place({0.2f, 0.72f, 0.15f}, {-25.0f, 0.0f, 0.0f}));
    soldier.add(meshes::box({0.07f, 0.12f, 0.26f}, kMastWood),
                place({0.2f, 0.6f, -0.16f}, {-25.0f, 0.0f, 0.0f}));
    return soldier;
}

MeshBuilder tankModel(Color team) {
    MeshBuilder tank;
    tank.add(meshes::box({1.35f, 0.42f, 2.3f}, kTankGreen), Vector3(0.0f, 0.42f, 0.0f));
    tank.add(meshes::box({1.1f, 0.2f, 1.7f}, kTankGreen), place({0.0f, 0.72f, -0.1f}));
    for (float side : {-0.78f, 0.78f}) {
        tank.add(meshes::box({0.36f, 0.46f, 2.5f}, kTrack), Vector3(side, 0.23f, 0.0f));
        for (float z : {-0.85f, -0.28f, 0.28f, 0.85f}) {
            // Turned on its side, the cylinder runs along +x from its base, so it starts half its
            // length (0.19) before the track's middle. At 0.38 long against the track's 0.36, it
            // shows by 0.01 on either side.
            tank.add(meshes::cylinder(0.17f, 0.38f, 8, kGunMetal),
                     place({side - 0.19f, 0.2f, z}, {0.0f, 0.0f, -90.0f}));
        }
    }
    tank.add(meshes::cylinder(0.52f, 0.36f, 8, kTankGreen), Vector3(0.0f, 0.82f, -0.15f));
    // The team band is 0.01 wider in radius than the turret, so its side isn't hidden in the
    // turret's wall.
    tank.add(meshes::cylinder(0.53f, 0.08f, 8, team), Vector3(0.0f, 0.98f, -0.15f),
             meshes::kTeamColour);
    tank.add(meshes::cylinder(0.07f, 1.5f, 6, kGunMetal),
             place({0.0f, 1.0f, 0.25f}, {90.0f, 0.0f, 0.0f}));
    return tank;
}

void buildUnits() {
    GameObject& soldier = createAt("Soldier", Vector3(2.4f, 0.4f, 0.2f), 40.0f);
    soldier.transform().setLocalScale(Vector3(1.6f));
    addModel(soldier, soldierModel(Color::white()), kShowcaseTeamBlue);

    GameObject& tank = createAt("Tank", Vector3(9.0f, 0.4f, -2.6f), -35.0f);
    addModel(tank, tankModel(Color::white()), kEnemyRed);

    // The soldier taking the town: the line runs a little above the ground between them.
    const Vector3 lift(0.0f, 0.15f, 0.0f);
    // Both ends are read once, here: moving the soldier or the town afterwards leaves the line
    // where it was.
    VectorLine& capture = VectorLine::Create(
        "CaptureLine", {soldier.transform().position() + lift, kTownPosition + lift}, 4.0f,
        LineSpace::world);
    capture.color = kShowcaseTeamBlue;
    capture.joints = LineJoints::fill;
    capture.Draw();
}

void buildCameraAndLight() {
    GameObject& view = createAt("Main Camera", Vector3(2.0f, 13.0f, -10.0f));
    // From 13 up and pitched 50 degrees down, the middle of the view meets y = 0 about 10.9 ahead,
    // near (2, 0, 0.9), between the ship and the town.
    view.transform().setRotation(euler(50.0f, 0.0f, 0.0f));
    Camera& camera = view.AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    camera.farClipPlane = 200.0f;
    camera.backgroundColor = kSky;

    GameObject& sun = createAt("Sun", Vector3(0.0f, 20.0f, 0.0f));
    sun.transform().setRotation(euler(52.0f, -35.0f, 0.0f));
    Light& light = sun.AddComponent<Light>();
    light.color = Color(1.0f, 0.96f, 0.88f);
    light.intensity = 0.75f;
    RenderSettings::ambientLight = Color(0.45f, 0.48f, 0.55f);
}

}  // namespace

void buildShowcaseScene() {
    buildCameraAndLight();
    buildGround();
    buildShip();
    buildTownAndTrees();
    buildUnits();
    buildShowcaseUi();
}
