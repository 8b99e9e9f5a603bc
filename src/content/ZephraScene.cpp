// The first Zephra level: a 64-wide sea whose near end the wave code fills with the row of towns
// to defend, from x -20 to 20 and, on high waves, up to 30 deep. The player's two gold generators
// and two rocks stand on the flanks beside the row, where no town ever lands, the rocks ahead to
// soak the swarm's first shots; the swarm itself comes in waves from the far end, 50 away, so the
// computer owns nothing here. Two neutral generators beyond the deepest towns are the first
// things worth sailing out for.
#include <initializer_list>

#include "content/BattleScenes.h"
#include "content/GameUi.h"
#include "content/SceneParts.h"
#include "engine/GameObject.h"
#include "game/GameScript.h"

namespace {

constexpr FieldSize kField{50.0f, 32.0f};
constexpr Color kDeep{0.12f, 0.18f, 0.40f};
constexpr Color kShallow{0.22f, 0.36f, 0.58f};
constexpr Color kSky{0.42f, 0.46f, 0.66f};
constexpr Color kAmbient{0.46f, 0.46f, 0.56f};
constexpr Color kRockSand{0.62f, 0.56f, 0.52f};
constexpr Color kMoss{0.36f, 0.48f, 0.40f};

struct Placement {
    const char* name;
    Vector3 position;
    int team;
};

void placeStructures() {
    for (const Placement& p :
         std::initializer_list<Placement>{{"goldGen", {-26.0f, 0.0f, 4.0f}, 1},
                                          {"goldGen", {26.0f, 0.0f, 4.0f}, 1},
                                          {"blocking", {-26.0f, 0.0f, 18.0f}, 1},
                                          {"blocking", {26.0f, 0.0f, 18.0f}, 1},
                                          {"goldGen", {-13.0f, 0.0f, 40.0f}, 0},
                                          {"goldGen", {13.0f, 0.0f, 40.0f}, 0}})
        placeUnit(p.name, p.position, p.team);
}

void buildScenery() {
    Transform& scenery = GameObject::Create("Scenery").transform();
    for (int i = 0; i < 7; ++i) {
        const float z = 2.0f + 9.0f * float(i);
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (kField.xRange + 6.0f + float(i % 3));
            addIsland({x, 0.0f, z + side * 2.0f}, 2.5f + float((i * 3) % 4) * 0.6f, kRockSand,
                      kMoss, &scenery);
            addRock({x + side * 1.2f, 0.3f, z}, 1.0f, &scenery);
        }
    }
}

}  // namespace

void buildZephraScene() {
    buildConf(1, kField);
    buildSea(kField, kDeep, kShallow);
    GameScript& game = buildManager(WhichGame::Zephra, kAmbient);
    GameZephra& waves = buildWaveState();
    buildCamera({0.0f, 46.0f, -20.0f}, 52.0f, kSky);
    buildSun(-40.0f);
    buildFieldGroups(game, kField);
    placeStructures();
    buildWorldGuides(game, kField, 10.0f);
    buildScenery();
    buildUi(game, WhichGame::Zephra, false);
    buildWaveUi(game, waves);
}
