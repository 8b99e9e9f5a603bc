// The first Saltreign level: a strait 36 wide and 50 deep. Each side has its shipyard and a home
// town; the computer also keeps a guard tower by its yard. In between, two neutral towns on the
// flanks pay for themselves quickly, a guard tower holds the middle, and the two obelisks sit on
// opposite flanks, so taking both means splitting the fleet. Islands line the strait's sides.
#include <initializer_list>

#include "content/BattleScenes.h"
#include "content/SceneParts.h"
#include "engine/GameObject.h"
#include "game/GameScript.h"

namespace {

constexpr FieldSize kField{50.0f, 18.0f};
constexpr Color kDeep{0.10f, 0.33f, 0.52f};
constexpr Color kShallow{0.20f, 0.52f, 0.66f};
constexpr Color kSky{0.60f, 0.80f, 0.93f};
constexpr Color kAmbient{0.48f, 0.50f, 0.56f};
constexpr Color kSand{0.90f, 0.81f, 0.58f};
constexpr Color kGrass{0.42f, 0.64f, 0.32f};
constexpr Color kLeaves{0.24f, 0.46f, 0.22f};

struct Placement {
    const char* name;
    Vector3 position;
    int team;
};

// Each side's shipyard stands just beyond its edge of the field: taking it wins the match.
void placeStructures(GameObject& team2Bases) {
    placeUnit("Shipyard", {0.0f, 0.0f, kField.zMax + 3.0f}, 2, &team2Bases.transform());
    for (const Placement& p :
         std::initializer_list<Placement>{{"Shipyard", {0.0f, 0.0f, -3.0f}, 1},
                                          {"Town", {-9.0f, 0.0f, 8.0f}, 1},
                                          {"Town", {9.0f, 0.0f, 42.0f}, 2},
                                          {"GuardTower", {-6.0f, 0.0f, 41.0f}, 2},
                                          {"Town", {-12.0f, 0.0f, 21.0f}, 0},
                                          {"Town", {12.0f, 0.0f, 29.0f}, 0},
                                          {"GuardTower", {0.0f, 0.0f, 25.0f}, 0},
                                          {"ObeliskGold", {11.0f, 0.0f, 13.0f}, 0},
                                          {"ObeliskAttack", {-11.0f, 0.0f, 36.0f}, 0}})
        placeUnit(p.name, p.position, p.team);
}

void buildScenery() {
    Transform& scenery = GameObject::Create("Scenery").transform();
    for (int i = 0; i < 7; ++i) {
        const float z = -2.0f + 9.0f * float(i);
        const float radius = 3.0f + float((i * 5) % 3);
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (kField.xRange + 4.5f + radius * 0.6f);
            const float along = z + (side > 0.0f ? 4.5f : 0.0f);
            addIsland({x, 0.0f, along}, radius, kSand, kGrass, &scenery);
            addTree({x, 0.4f, along}, 2.2f + 0.4f * float(i % 2), kLeaves, &scenery);
        }
    }
}

}  // namespace

void buildSaltreignScene() {
    buildConf(1, kField);
    buildSea(kField, kDeep, kShallow);
    GameScript& game = buildManager(WhichGame::Saltreign, kAmbient);
    // Far enough back that the two zoom steps of the start button end about 20 above the water
    // with the launch water at the bottom of the view and the middle of the strait in it.
    buildCamera({0.0f, 35.5f, -20.5f}, 50.0f, kSky);
    buildSun(-30.0f);
    placeStructures(buildFieldGroups(game, kField));
    buildWorldGuides(game, kField, 10.0f);
    buildScenery();
    buildUi(game, WhichGame::Saltreign, false);
}
