// The Dunmarch battle scenes. "dunmarch" is where every campaign level is played: it holds what a
// level file cannot say (both sides' home bases, the wide bases of broad fields, the ground they
// launch on) and reads the level itself from the file at start-up, so its ground reaches over the
// largest campaign field and is fitted to the level's own once that is known. The random worlds
// and skirmishes have their level generated instead, from the pool of pieces kept under
// randLevelParent.
//
// "dunmarchDesign" is the designer's bench: a level laid out by hand under "Levels", a grass
// field 44 wide and 60 deep with each side's headquarters and a factory, a neutral line of
// factories, a bunker and a turret on each flank, a mortar and the buff structures near the
// middle, and a loot crate off to one side, broken up by hills, rocks and a wall. The designer
// writes it out with --save-levels.
#include <initializer_list>
#include <memory>
#include <vector>

#include "content/BattleScenes.h"
#include "content/FieldDressing.h"
#include "content/LandThemes.h"
#include "content/MeshBuilder.h"
#include "content/SceneParts.h"
#include "content/UnitParts.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "game/GameScriptDmk.h"
#include "levels/ObjectList.h"
#include "levels/SetLevelThemeMaterial.h"

namespace {

// The first campaign level's field, kept when the stored level is not in the file.
constexpr FieldSize kFirstField{70.0f, 20.0f};
constexpr FieldSize kLargestField{210.0f, 55.0f};
constexpr FieldSize kDesignField{60.0f, 22.0f};
constexpr float kHomeBeyondEdge = 3.0f;
// Three headquarters a side a unit's reach apart, so that whatever column a unit walks down it
// arrives in range of one; the outer two show either side of the command bar.
constexpr float kHomeBaseX[] = {-FieldDressing::kInnerBasesX, 0.0f, FieldDressing::kInnerBasesX};
// Far enough back that once the start button has zoomed the view in (and the zoom has held the
// camera within its bounds) the player's headquarters show at the bottom.
constexpr Vector3 kCameraStart{0.0f, 38.0f, -28.5f};
constexpr Vector3 kDesignCameraStart{0.0f, 38.0f, -13.0f};
constexpr Color kSky{0.62f, 0.78f, 0.90f};
constexpr Color kAmbient{0.50f, 0.52f, 0.56f};

struct Placement {
    const char* name;
    Vector3 position;
    int team;
};

void placeAll(std::initializer_list<Placement> placements, Transform* parent) {
    for (const Placement& p : placements)
        placeUnit(p.name, p.position, p.team, parent);
}

void buildHandLaidLevel() {
    Transform& levels = GameObject::Create("Levels").transform();
    GameObject& level = GameObject::Create("dunmarch1", &levels);
    addLevelConf(level, 1, kDesignField);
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

// What the generator builds a random level from, kept off to the left of the widest field and
// within the depth of the shortest, so that a piece it never picks neither crowds the spots it
// draws nor stands beyond the computer's edge.
struct PoolKind {
    const char* name;
    int count;
};
constexpr PoolKind kRandomPool[] = {
    {"StructureFactory", 10}, {"StructureBunker", 8},    {"StructureTurret", 8},
    {"StructureMortar", 4},   {"StructureAttackBuf", 3}, {"StructureProductionBuf", 3},
    {"StructureLoot", 4},     {"ObstacleHill", 6},       {"ObstacleWall", 6},
    {"ObstacleWallWide", 2},  {"ObstacleRock", 10}};
constexpr float kPoolX = -100.0f;
constexpr float kPoolStep = 5.0f;
constexpr int kPoolRows = 10;
constexpr float kPoolFirstZ = 12.0f;
// The factories the generator places first, each near its depth: the nearer one stands on fields
// of 140 and more, the farther one only on the deepest.
constexpr float kShipyardDepths[] = {70.0f, 140.0f};

void buildRandomPool(GameScript& game) {
    GameObject& rand = GameObject::Create("_rand", &game.randLevelParent->transform());
    auto& list = rand.AddComponent<ObjectList>();
    Transform* at = &rand.transform();
    int slot = 0;
    for (const PoolKind& kind : kRandomPool) {
        for (int i = 0; i < kind.count; ++i, ++slot) {
            const Vector3 position(kPoolX - kPoolStep * float(slot / kPoolRows), 0.0f,
                                   kPoolFirstZ + kPoolStep * float(slot % kPoolRows));
            if (GameObject* piece = placeUnit(kind.name, position, 0, at))
                list.objs.emplace_back(piece->transform());
        }
    }
    for (const float z : kShipyardDepths)
        if (GameObject* shipyard = placeUnit("StructureFactory", {0.0f, 0.0f, z}, 0, at))
            list.shipyards.emplace_back(shipyard->transform());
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

// Each side's headquarters stand just beyond its edge of the field: taking one wins. The
// computer's follow team2Bases, which the start-up moves to the field's far edge; the wide ones
// are spread along the edge once the field's width is known.
void buildHomeBases(GameScript& game, GameObject& team2Bases) {
    const float team2Edge = kLargestField.zMax + kHomeBeyondEdge;
    for (const float x : kHomeBaseX) {
        placeUnit("HomeBase", {x, 0.0f, -kHomeBeyondEdge}, 1);
        placeUnit("HomeBase", {x, 0.0f, team2Edge}, 2, &team2Bases.transform());
    }
    for (int i = 0; i < FieldDressing::kWideBasesASide; ++i) {
        for (const float side : {-1.0f, 1.0f}) {
            // Where they stand until the field's width is known.
            const float x = side * FieldDressing::kInnerBasesX * float(i + 2);
            placeUnit("HomeBase", {x, 0.0f, -kHomeBeyondEdge}, 1,
                      &game.team1WideBases->transform());
            placeUnit("HomeBase", {x, 0.0f, team2Edge}, 2, &game.team2WideBases->transform());
        }
    }
}

// The hand-laid bench keeps its one headquarters a side in the middle and its wide ones near
// the edges of its own field.
void buildDesignHomeBases(GameScript& game, GameObject& team2Bases) {
    const float team1Edge = -kHomeBeyondEdge;
    const float team2Edge = kDesignField.zMax + kHomeBeyondEdge;
    const float wideX = kDesignField.xRange - 4.0f;
    placeUnit("HomeBase", {0.0f, 0.0f, team2Edge}, 2, &team2Bases.transform());
    for (const float side : {-1.0f, 1.0f}) {
        placeUnit("HomeBase", {side * wideX, 0.0f, team1Edge}, 1,
                  &game.team1WideBases->transform());
        placeUnit("HomeBase", {side * wideX, 0.0f, team2Edge}, 2,
                  &game.team2WideBases->transform());
    }
}

// The ground takes the colour of the level's theme.
void addThemeMaterials(GameObject& ground) {
    auto& themed = ground.AddComponent<SetLevelThemeMaterial>();
    for (const LandTheme& theme : kLandThemes)
        themed.themeMaterials.push_back(parts::litMaterial("ground", theme.ground));
}

// What both scenes share up to the home bases; `land` is the field the ground is first made for.
GameScript& buildField(FieldSize conf, FieldSize land, Vector3 camera) {
    buildConf(1, conf);
    buildLand(land, kLandThemes[0].ground);
    addThemeMaterials(*GameObject::Find("Ground"));
    buildLevelLoader();
    GameScript& game = buildManager(WhichGame::Dunmarch, kAmbient);
    buildCamera(camera, 50.0f, kSky);
    buildSun(-30.0f);
    return game;
}

// The first campaign level's tutorial points at that level's own layout; no other level runs it.
void buildTutorialPointers() {
    const float enemyEdge = kFirstField.zMax + kHomeBeyondEdge;
    addHintPointer("Tut1", {0.0f, 0.0f, 7.0f});  // the field the view is dragged over
    addHintPointer("Tut2", {0.0f, 0.0f, 3.0f});  // where a tap ahead of the base recruits
    addHintPointer("Tut3", {0.0f, 0.0f, -kHomeBeyondEdge});  // the middle headquarters
    addHintPointer("Tut4", {0.0f, 0.0f, enemyEdge});         // the enemy's middle headquarters
    addHintPointer("Tut5", {0.0f, 0.0f, 35.0f});             // the neutral factory
}

// After the manager, so that it dresses the field the level turned out to have.
void finishScene(GameScript& game) {
    // Saltreign's second world marks its straits with these; no Dunmarch level has a use for them.
    game.styxWorldGuide1->SetActive(false);
    game.styxWorldGuide2->SetActive(false);
    GameObject::Create("_FieldDressing").AddComponent<FieldDressing>();
    buildGroundIndicator(game);
    buildUi(game, WhichGame::Dunmarch, false);
}

}  // namespace

void buildDunmarchScene() {
    GameScript& game = buildField(kFirstField, kLargestField, kCameraStart);
    buildHomeBases(game, buildFieldGroups(game, kLargestField));
    buildRandomPool(game);
    buildWorldGuides(game, kFirstField, 12.0f);
    buildTutorialPointers();
    finishScene(game);
}

void buildDunmarchDesignScene() {
    GameScript& game = buildField(kDesignField, kDesignField, kDesignCameraStart);
    buildDesignHomeBases(game, buildFieldGroups(game, kDesignField));
    buildWorldGuides(game, kDesignField, 12.0f);
    buildHandLaidLevel();
    finishScene(game);
}
