// Saltreign's random waters, the one scene of every "rand" level: open sea 100 deep and 30 either
// side, each side's shipyard beyond its edge with a home town beside it. Everything else comes
// from the pool on "_rand": two neutral shipyards that become forward launch bases when taken,
// then towns, guard towers and obelisks in an order that mixes them, so that even a map the draws
// thin out keeps a little of each. The pool waits far off the field's left side until the
// generator places it or takes it out of play.
#include <initializer_list>

#include "content/BattleScenes.h"
#include "content/SceneParts.h"
#include "engine/GameObject.h"
#include "game/GameScript.h"
#include "levels/ObjectList.h"

namespace {

constexpr FieldSize kField{120.0f, 32.0f};
constexpr Color kDeep{0.07f, 0.27f, 0.47f};
constexpr Color kShallow{0.16f, 0.47f, 0.62f};
constexpr Color kSky{0.56f, 0.76f, 0.92f};
constexpr Color kAmbient{0.48f, 0.50f, 0.56f};
constexpr Color kSand{0.88f, 0.79f, 0.56f};
constexpr Color kGrass{0.38f, 0.60f, 0.30f};
constexpr Color kLeaves{0.22f, 0.44f, 0.20f};

// The generator scatters these across the width near these depths, a third and two thirds of the
// way up the field.
constexpr float kShipyardDepths[] = {26.0f, 94.0f};
constexpr const char* kPool[] = {
    "Town",          "GuardTower", "Town", "ObeliskGold",  "Town",       "ObeliskAttack",
    "GuardTower",    "Town",       "Town", "ObeliskGold",  "GuardTower", "Town",
    "ObeliskAttack", "Town",       "Town", "GuardTower",   "Town",       "ObeliskGold",
    "Town",          "GuardTower", "Town", "ObeliskAttack"};
// Far enough off the field that no candidate spot comes within the generator's clearance.
constexpr float kPoolX = -80.0f;
constexpr float kPoolStep = 20.0f;
constexpr int kPoolRows = 6;

void placeHomes(GameObject& team2Bases) {
    placeUnit("Shipyard", {0.0f, 0.0f, kField.zMax + 3.0f}, 2, &team2Bases.transform());
    placeUnit("Shipyard", {0.0f, 0.0f, -3.0f}, 1);
    placeUnit("Town", {-12.0f, 0.0f, 4.0f}, 1);
    placeUnit("Town", {12.0f, 0.0f, kField.zMax - 4.0f}, 2);
}

void buildPool() {
    GameObject& rand = GameObject::Create("_rand");
    auto& list = rand.AddComponent<ObjectList>();
    Transform* at = &rand.transform();
    for (const float z : kShipyardDepths)
        if (GameObject* shipyard = placeUnit("Shipyard", {0.0f, 0.0f, z}, 0, at))
            list.shipyards.emplace_back(shipyard->transform());
    int slot = 0;
    for (const char* name : kPool) {
        const Vector3 position(kPoolX - kPoolStep * float(slot / kPoolRows), 0.0f,
                               kPoolStep * float(slot % kPoolRows));
        ++slot;
        if (GameObject* piece = placeUnit(name, position, 0, at))
            list.objs.emplace_back(piece->transform());
    }
}

// Small islands off both sides, far enough apart that the open sea between them shows.
void buildScenery() {
    Transform& scenery = GameObject::Create("Scenery").transform();
    for (int i = 0; i < 10; ++i) {
        const float z = -4.0f + 11.5f * float(i);
        const float radius = 2.5f + float((i * 7) % 4) * 0.7f;
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (kField.xRange + 5.0f + radius * 0.6f + float(i % 3));
            const float along = z + (side > 0.0f ? 5.5f : 0.0f);
            addIsland({x, 0.0f, along}, radius, kSand, kGrass, &scenery);
            if (i % 2 == 0)
                addTree({x, 0.4f, along}, 2.0f + 0.4f * float(i % 3), kLeaves, &scenery);
        }
    }
}

}  // namespace

void buildSaltreignRandScene() {
    buildConf(1, kField);
    buildSea(kField, kDeep, kShallow);
    GameScript& game = buildManager(WhichGame::Saltreign, kAmbient);
    buildCamera({0.0f, 35.5f, -20.5f}, 50.0f, kSky);
    buildSun(-30.0f);
    placeHomes(buildFieldGroups(game, kField));
    buildPool();
    buildWorldGuides(game, kField, 10.0f);
    buildScenery();
    buildUi(game, WhichGame::Saltreign, false);
}
