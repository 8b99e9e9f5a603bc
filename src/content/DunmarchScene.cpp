// The Dunmarch battle: a grass field 44 wide and 60 deep. Each side starts with its headquarters
// and a factory; between them lie a neutral line of factories, a bunker and a turret on each
// flank, a mortar and the two buff structures near the middle, and a loot crate off to one side
// as a reward for a detour. Hills, rocks and a wall break the straight road, so the flanks are
// worth taking. The level is laid out by hand under "Levels", so no level file is read.
#include <initializer_list>
#include <memory>
#include <vector>

#include "content/BattleScenes.h"
#include "content/MeshBuilder.h"
#include "content/SceneParts.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "game/GameScriptDmk.h"

namespace {

constexpr FieldSize kField{60.0f, 22.0f};
constexpr float kHomeBeyondEdge = 3.0f;
constexpr Color kGrass{0.45f, 0.62f, 0.30f};
constexpr Color kBorder{0.33f, 0.48f, 0.24f};
constexpr Color kSky{0.62f, 0.78f, 0.90f};
constexpr Color kAmbient{0.50f, 0.52f, 0.56f};
constexpr Color kLeaves{0.25f, 0.45f, 0.22f};

struct Placement {
    const char* name;
    Vector3 position;
    int team;
};

void placeAll(std::initializer_list<Placement> placements, Transform* parent) {
    for (const Placement& p : placements)
        placeUnit(p.name, p.position, p.team, parent);
}

void buildLevel() {
    Transform& levels = GameObject::Create("Levels").transform();
    GameObject& level = GameObject::Create("dunmarch1", &levels);
    addLevelConf(level, 1, kField);
    Transform* at = &level.transform();
    placeAll({{"HomeBase", {0.0f, 0.0f, -kHomeBeyondEdge}, 1},
              {"StructureFactory", {-9.0f, 0.0f, 8.0f}, 1},
              {"StructureFactory", {9.0f, 0.0f, 52.0f}, 2},
              {"StructureTurret", {-6.0f, 0.0f, 49.0f}, 2},
              {"StructureFactory", {-15.0f, 0.0f, 22.0f}, 0},
              {"StructureFactory", {15.0f, 0.0f, 38.0f}, 0},
              {"StructureBunker", {12.0f, 0.0f, 18.0f}, 0},
              {"StructureBunker", {-12.0f, 0.0f, 42.0f}, 0},
              {"StructureTurret", {-4.0f, 0.0f, 26.0f}, 0},
              {"StructureMortar", {4.0f, 0.0f, 34.0f}, 0},
              {"StructureAttackBuf", {-8.0f, 0.0f, 31.0f}, 0},
              {"StructureProductionBuf", {8.0f, 0.0f, 29.0f}, 0},
              {"StructureLoot", {19.0f, 0.0f, 8.0f}, 0}},
             at);
    placeAll({{"ObstacleHill", {-18.0f, 0.0f, 32.0f}, 0},
              {"ObstacleRock", {3.0f, 0.0f, 16.0f}, 0},
              {"ObstacleRock", {-3.0f, 0.0f, 44.0f}, 0},
              {"ObstacleWall", {0.0f, 0.0f, 30.0f}, 0}},
             at);
}

// Scenery along the field's sides, outside where units walk.
void buildScenery() {
    Transform& scenery = GameObject::Create("Scenery").transform();
    for (int i = 0; i < 9; ++i) {
        const float z = -4.0f + 8.0f * float(i);
        const float wobble = float((i * 7) % 5) - 2.0f;
        addTree({-kField.xRange - 5.0f - wobble, 0.0f, z}, 3.0f + 0.3f * float(i % 3), kLeaves,
                &scenery);
        addTree({kField.xRange + 5.0f + wobble, 0.0f, z + 4.0f}, 3.2f - 0.3f * float(i % 2),
                kLeaves, &scenery);
    }
    addRock({-kField.xRange - 2.5f, 0.0f, 18.0f}, 1.2f, &scenery);
    addRock({kField.xRange + 3.0f, 0.0f, 44.0f}, 1.5f, &scenery);
}

// The flat disc left where the player sends the selection; the manager shows and hides it. It has
// no collider, so taps go through it to the ground.
void buildGroundIndicator(GameScript& game) {
    GameObject& marker = GameObject::Create("groundIndicator");
    auto mesh =
        std::make_shared<const Mesh>(MeshBuilder()
                                         .add(meshes::cylinder(1.2f, 0.02f, 16), Vector3(0.0f))
                                         .build("groundIndicator"));
    std::vector<MaterialPtr> materials;
    if (const GameScriptDmk* dmk = dunmarchCompanion(game)) materials.push_back(dmk->unitTarget);
    marker.AddComponent<MeshRenderer>(std::move(mesh), std::move(materials));
    marker.SetActive(false);
    game.groundIndicator = Ref<GameObject>(marker);
}

}  // namespace

void buildDunmarchScene() {
    buildConf(1, kField);
    buildLand(kField, kGrass, kBorder);
    buildLevelLoader();
    GameScript& game = buildManager(WhichGame::Dunmarch, kAmbient);
    buildCamera({0.0f, 38.0f, -13.0f}, 50.0f, kSky);
    buildSun(-30.0f);
    GameObject& team2Bases = buildFieldGroups(game, kField);
    // Each side's headquarters stand just beyond its edge of the field: taking one wins.
    const float team1Edge = -kHomeBeyondEdge;
    const float team2Edge = kField.zMax + kHomeBeyondEdge;
    placeUnit("HomeBase", {0.0f, 0.0f, team2Edge}, 2, &team2Bases.transform());
    placeUnit("HomeBase", {-kField.xRange + 4.0f, 0.0f, team1Edge}, 1,
              &game.team1WideBases->transform());
    placeUnit("HomeBase", {kField.xRange - 4.0f, 0.0f, team1Edge}, 1,
              &game.team1WideBases->transform());
    placeUnit("HomeBase", {-kField.xRange + 4.0f, 0.0f, team2Edge}, 2,
              &game.team2WideBases->transform());
    placeUnit("HomeBase", {kField.xRange - 4.0f, 0.0f, team2Edge}, 2,
              &game.team2WideBases->transform());
    buildWorldGuides(game, kField, 12.0f);
    buildLevel();
    buildScenery();
    buildGroundIndicator(game);
    buildUi(game, WhichGame::Dunmarch, false);
}
