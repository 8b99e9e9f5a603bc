// The main menu: the variant's own kind of field behind the menus, seen lower and closer than in
// battle so it reads as a backdrop, with the same manager as a level (levelType 0) and no units,
// so nothing fights behind the buttons.
#include "content/BattleScenes.h"
#include "content/SceneParts.h"
#include "engine/GameObject.h"
#include "game/GameScript.h"

namespace {

constexpr FieldSize kField{40.0f, 16.0f};
constexpr Color kAmbient{0.50f, 0.52f, 0.58f};
constexpr Color kSand{0.90f, 0.81f, 0.58f};
constexpr Color kGrass{0.42f, 0.64f, 0.32f};
constexpr Color kLeaves{0.24f, 0.46f, 0.22f};

void buildSeaBackdrop(WhichGame variant) {
    const bool alien = variant == WhichGame::Zephra;
    buildCamera({0.0f, 9.0f, -6.0f}, 22.0f,
                alien ? Color(0.42f, 0.46f, 0.66f) : Color(0.60f, 0.80f, 0.93f));
    buildSea(kField, alien ? Color(0.12f, 0.18f, 0.40f) : Color(0.10f, 0.33f, 0.52f),
             alien ? Color(0.22f, 0.36f, 0.58f) : Color(0.20f, 0.52f, 0.66f));
    Transform& scenery = GameObject::Create("Scenery").transform();
    const Vector3 islands[] = {
        {-11.0f, 0.0f, 14.0f}, {9.0f, 0.0f, 20.0f}, {-3.0f, 0.0f, 32.0f}, {16.0f, 0.0f, 38.0f}};
    for (std::size_t i = 0; i < std::size(islands); ++i) {
        addIsland(islands[i], 3.0f + float(i), kSand, kGrass, &scenery);
        addTree(islands[i] + Vector3(0.5f, 0.4f, 0.0f), 2.5f, kLeaves, &scenery);
        addRock(islands[i] + Vector3(-1.5f, 0.3f, 1.0f), 0.7f, &scenery);
    }
}

void buildLandBackdrop() {
    buildCamera({0.0f, 9.0f, -6.0f}, 22.0f, Color(0.62f, 0.78f, 0.90f));
    buildLand(kField, Color(0.45f, 0.62f, 0.30f));
    Transform& scenery = GameObject::Create("Scenery").transform();
    for (int i = 0; i < 14; ++i) {
        const float x = -20.0f + 3.1f * float(i);
        const float z = 14.0f + float((i * 7) % 11) * 2.2f;
        addTree({x, 0.0f, z}, 2.6f + 0.5f * float(i % 3), kLeaves, &scenery);
    }
    addRock({-6.0f, 0.0f, 10.0f}, 1.3f, &scenery);
    addRock({7.0f, 0.0f, 12.0f}, 1.0f, &scenery);
}

}  // namespace

void buildMainMenuScene(WhichGame variant) {
    buildConf(0, kField);
    if (variant == WhichGame::Dunmarch) {
        buildLandBackdrop();
    } else {
        buildSeaBackdrop(variant);
    }
    GameScript& game = buildManager(variant, kAmbient);
    if (variant == WhichGame::Zephra) buildWaveState();
    buildSun(-30.0f);
    buildFieldGroups(game, kField);
    buildWorldGuides(game, kField, 8.0f);
    buildUi(game, variant, true);
}
