// Balance. Both sides start with 100 gold and a home town (5/s) beside a shipyard (3/s), so the
// first small ship (100) goes out at once and another follows every 12 s or so; taking the two
// neutral towns of a level roughly doubles that. A small ship (20 health, two guns a side every
// 3 s) loses a duel to a guard tower (120, two a side every 2.5 s) but three of them take one down
// in about half a minute. The big ship costs five small ones and is worth about that: 4.5 times
// the health and twice the guns, slower to turn, and it spends one unit slot instead of five.
// Owned structures repair 1/s on their own, so a lone ship cannot wear down a town (80 health,
// two guns a side every 8 s: the weight of one every 4 s, but a beam still has a gun left when
// low quality launches fewer, harder balls) that its owner keeps; upgrades double health and
// production and halve the reload at level 2 (200 gold), and quadruple both at level 3 (500
// more), which makes a level-3 town a fortress worth defending. Obelisks have no guns: they are
// worth taking for their buffs and cheap to lose. Ships reach about 21 with a broadside, so every
// maxFireRange is 20. Every gun fires the pooled plain cannonball; guard towers heat theirs, which
// glows and flickers on its way but hits no harder, so the strongest guns read as such from afar.
#include "content/SaltreignTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "content/SeaParts.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

using namespace sea;
using parts::place;

constexpr float kFireRange = 20.0f;
// A structure's island reaches at most 1.1 past its footprint; a big ship is 1.1 wide either side
// of its keel.
constexpr float kShoreClearance = 2.4f;
// How far ahead of an island a ship starts turning aside: at its avoidance turn a small ship
// needs about that much sea to clear an island from straight ahead.
constexpr float kAvoidLead = 6.0f;
constexpr Color kRoofless{0.70f, 0.68f, 0.64f};
constexpr Color kCrystal{0.95f, 0.35f, 0.20f};
constexpr Color kGoldCap{1.0f, 0.82f, 0.25f};
constexpr Color kSandstone{0.86f, 0.74f, 0.52f};

struct ShipStats {
    SailingShip look;
    float health;
    float fireRate;
    float speed;
    float turning;
};

constexpr ShipStats kSmallShip{{1.0f, 2, 2}, 20.0f, 3.0f, 2.0f, 60.0f};
constexpr ShipStats kBigShip{{1.45f, 3, 4}, 90.0f, 2.4f, 1.5f, 40.0f};

void registerShip(const char* name, int team, const ShipStats& stats) {
    PrefabLibrary::add(name, [team, stats](GameObject& root) {
        const parts::Unit unit = parts::addUnit(root, team);
        parts::setHealthAndFireRate(unit, stats.health, stats.fireRate);
        unit.body.maxMovementSpeed = stats.speed;
        unit.body.maxTurningSpeed = stats.turning;
        unit.ctrl.maxFireRange = kFireRange;
        buildSailingShip(unit, stats.look);
    });
}

// An island of `radius` under every structure, its shore just above the water.
void addIsland(MeshBuilder& model, float radius) {
    std::vector<Vector2> shore;
    constexpr int kPoints = 10;
    for (int i = 0; i < kPoints; ++i) {
        const float a = 6.2831853f * float(i) / float(kPoints);
        const float r = radius * (i % 2 == 0 ? 1.0f : 0.9f);
        shore.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    model.add(meshes::extrude(shore, 0.45f, kSand), Vector3(0.0f, -0.25f, 0.0f));
}

// A whitewashed house whose pyramid roof carries the owner's colour.
void addHouse(MeshBuilder& model, Vector3 at, Vector3 size) {
    model.add(meshes::box(size, kWall), at + Vector3(0.0f, size.y * 0.5f, 0.0f));
    model.add(meshes::cone(0.75f * std::max(size.x, size.z), 0.6f * size.y, 4),
              place(at + Vector3(0.0f, size.y, 0.0f), {0.0f, 45.0f, 0.0f}), meshes::kTeamColour);
}

void addFlag(MeshBuilder& model, Vector3 foot, float height) {
    model.add(meshes::cylinder(0.04f, height, 4, kDarkWood), foot);
    model.add(meshes::box({0.6f, 0.36f, 0.03f}), foot + Vector3(0.32f, height - 0.2f, 0.0f),
              meshes::kTeamColour);
}

MeshBuilder townModel(int level) {
    MeshBuilder model;
    addIsland(model, 2.2f + 0.4f * float(level));
    const Vector3 spots[] = {{-0.9f, 0.2f, 0.6f},  {0.8f, 0.2f, 0.9f},   {0.9f, 0.2f, -0.8f},
                             {-0.7f, 0.2f, -1.0f}, {-1.9f, 0.2f, -0.2f}, {1.9f, 0.2f, 0.1f},
                             {0.1f, 0.2f, 2.0f}};
    const int houses = 1 + 2 * level;
    for (int i = 0; i < houses; ++i)
        addHouse(model, spots[i], {0.8f, 0.6f + 0.1f * float(i % 3), 0.8f});
    if (level >= 2) {
        model.add(meshes::cylinder(0.35f, 1.8f, 8, kStone), Vector3(0.0f, 0.2f, 0.0f));
        addFlag(model, Vector3(0.0f, 2.0f, 0.0f), 1.0f);
    }
    if (level == 3) {
        for (float side : {-1.0f, 1.0f})
            model.add(meshes::box({0.25f, 0.5f, 4.2f}, kStone), Vector3(side * 2.6f, 0.2f, 0.0f));
    }
    return model;
}

MeshBuilder towerModel(int level) {
    MeshBuilder model;
    addIsland(model, 1.8f + 0.2f * float(level));
    const float height = 1.8f + 0.7f * float(level);
    model.add(meshes::cylinder(0.85f, height, 10, kStone), Vector3(0.0f, 0.2f, 0.0f));
    model.add(meshes::cylinder(0.88f, 0.2f, 10), Vector3(0.0f, 0.2f + height * 0.6f, 0.0f),
              meshes::kTeamColour);
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * float(i) / 8.0f;
        model.add(meshes::box({0.25f, 0.3f, 0.25f}, kStone),
                  Vector3(0.8f * std::cos(a), 0.2f + height, 0.8f * std::sin(a)));
    }
    addFlag(model, Vector3(0.0f, 0.2f + height, 0.0f), 1.0f);
    if (level == 3) {
        model.add(meshes::cylinder(0.45f, 1.6f, 8, kRoofless), Vector3(1.3f, 0.2f, -0.9f));
        model.add(meshes::cone(0.55f, 0.6f, 8), Vector3(1.3f, 1.8f, -0.9f), meshes::kTeamColour);
    }
    return model;
}

MeshBuilder obeliskModel(int level, Color stone, Color cap) {
    MeshBuilder model;
    addIsland(model, 1.5f);
    const float height = 2.2f + 0.9f * float(level);
    model.add(meshes::box({1.3f, 0.3f, 1.3f}, kDarkStone), Vector3(0.0f, 0.35f, 0.0f));
    model.add(meshes::box({1.36f, 0.1f, 1.36f}), Vector3(0.0f, 0.5f, 0.0f), meshes::kTeamColour);
    model.add(meshes::cone(0.45f, height, 4, stone), place({0.0f, 0.5f, 0.0f}, {0, 45, 0}));
    model.add(meshes::sphere(0.2f + 0.08f * float(level), 3, 6, cap),
              Vector3(0.0f, 0.6f + height * 0.8f, 0.0f));
    return model;
}

MeshBuilder shipyardModel(int level) {
    MeshBuilder model;
    addIsland(model, 2.6f);
    model.add(meshes::box({3.2f, 0.25f, 2.4f}, kDeckWood), Vector3(0.0f, 0.2f, 1.6f));
    for (float x : {-1.4f, 1.4f})
        model.add(meshes::box({0.2f, 0.2f, 2.6f}, kDarkWood), Vector3(x, 0.35f, 1.8f));
    addHouse(model, Vector3(-1.0f, 0.2f, -1.0f), {1.4f, 0.9f, 1.1f});
    model.add(meshes::cylinder(0.1f, 2.4f + 0.3f * float(level), 5, kDarkWood),
              Vector3(1.3f, 0.2f, -0.6f));
    model.add(meshes::box({0.12f, 0.12f, 2.2f}, kDarkWood),
              Vector3(1.3f, 2.5f + 0.3f * float(level), 0.3f));
    addFlag(model, Vector3(-1.0f, 1.3f, -1.0f), 1.2f);
    return model;
}

struct Structure {
    const char* name;
    float health;
    float fireRate;
    int cannonsPerSide;
    float hullHeight;
    float footprint;  // radius, for the hull, the shadow and the avoid zone
    int maxLevel;
    std::function<MeshBuilder(int level)> model;
    std::function<void(ShipController&)> role;
};

void registerStructure(const Structure& s) {
    PrefabLibrary::add(s.name, [s](GameObject& root) {
        const parts::Unit unit = parts::addUnit(root, 0);
        parts::makeBuilding(unit, s.maxLevel);
        parts::setHealthAndFireRate(unit, s.health, s.fireRate);
        s.role(unit.ctrl);
        parts::addLevelModels(unit, {s.model(1), s.model(2), s.model(3)});
        const float side = 1.4f * s.footprint;
        addHull(root, Vector3(0.0f, s.hullHeight * 0.5f, 0.0f), Vector3(side, s.hullHeight, side));
        parts::addShadow(root, Vector2(2.2f * s.footprint));
        addAvoidLane(root, s.footprint + kShoreClearance, kAvoidLead);
        if (s.cannonsPerSide > 0) {
            unit.ctrl.maxFireRange = kFireRange;
            addBroadside(root, s.cannonsPerSide, 0.5f * side, 0.6f * side, 0.6f * s.hullHeight);
            applyCannonTypes(unit.ctrl);
        }
    });
}

void registerStructures() {
    registerStructure({"Town", 80.0f, 8.0f, 2, 1.5f, 2.4f, 3, townModel,
                       [](ShipController& c) { c.baseEnergyGenRate = 5.0f; }});
    registerStructure(
        {"GuardTower", 120.0f, 2.5f, 2, 3.5f, 1.3f, 3, towerModel,
         [](ShipController& c) { c.cannonTypeVisual = CannonTypeVisual::fireCannonBall; }});
    registerStructure({"ObeliskAttack", 60.0f, 3.0f, 0, 3.5f, 0.9f, 3,
                       [](int level) { return obeliskModel(level, kDarkStone, kCrystal); },
                       [](ShipController& c) { c.attackBuff = true; }});
    registerStructure({"ObeliskGold", 60.0f, 3.0f, 0, 3.5f, 0.9f, 3,
                       [](int level) { return obeliskModel(level, kSandstone, kGoldCap); },
                       [](ShipController& c) { c.goldBuff = true; }});
    registerStructure(
        {"Shipyard", 150.0f, 3.0f, 2, 1.5f, 2.2f, 1, shipyardModel, [](ShipController& c) {
             c.spawnPoint = true;
             c.baseEnergyGenRate = 3.0f;
         }});
}

}  // namespace

void registerSaltreignTemplates() {
    registerShip("ShipPrefab1", 1, kSmallShip);
    registerShip("ShipPrefabBig1", 1, kBigShip);
    registerShip("EnemyPrefab1", 2, kSmallShip);
    registerShip("EnemyPrefabBig1", 2, kBigShip);
    registerStructures();
}
