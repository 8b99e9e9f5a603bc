// The main menu: the variant's own kind of field behind the menus, with the same manager as a
// level (levelType 0) and no units, so nothing fights behind the buttons. The menu camera flies
// between places around it: the sea variants have islands, a harbour and a fleet at anchor
// (Zephra's under an alien sky, with glowing crystals); Dunmarch has a field of factories.
#include <array>

#include "content/BattleScenes.h"
#include "content/MenuPlaces.h"
#include "content/MeshBuilder.h"
#include "content/SceneParts.h"
#include "content/UnitParts.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "game/GameScript.h"

namespace {

using parts::place;

constexpr FieldSize kField{40.0f, 16.0f};
constexpr Color kAmbient{0.50f, 0.52f, 0.58f};
constexpr Color kAlienAmbient{0.52f, 0.44f, 0.66f};
constexpr Color kSand{0.90f, 0.81f, 0.58f};
constexpr Color kGrass{0.42f, 0.64f, 0.32f};
constexpr Color kLeaves{0.24f, 0.46f, 0.22f};
constexpr Color kTimber{0.45f, 0.30f, 0.18f};
constexpr Color kCanvas{0.96f, 0.94f, 0.86f};
constexpr Color kWall{0.88f, 0.84f, 0.74f};
constexpr Color kRoof{0.70f, 0.28f, 0.20f};
constexpr Color kBrick{0.62f, 0.36f, 0.28f};
constexpr Color kSteel{0.46f, 0.48f, 0.52f};
constexpr Color kCrystal{0.85f, 0.35f, 1.0f};

// The four worlds' islands (or, in Dunmarch, factory yards); world n's place looks at spot n.
constexpr std::array<Vector3, 4> kWorldSpots{
    {{-11.0f, 0.0f, 14.0f}, {9.0f, 0.0f, 20.0f}, {-3.0f, 0.0f, 32.0f}, {16.0f, 0.0f, 38.0f}}};
constexpr Vector3 kHarbour{-20.0f, 0.0f, 6.0f};

// Each place stands back from what it shows and a little to the side, so the screen in the
// middle leaves the scenery in view.
MenuView lookingAt(Vector3 spot, float height, float back, float side) {
    return {spot + Vector3(side, height, -back), 35.0f, 0.0f};
}

MenuLayout layoutAround() {
    MenuLayout layout;
    layout.title = {{0.0f, 9.0f, -6.0f}, 22.0f, 0.0f};
    layout.settings = {kHarbour + Vector3(15.0f, 9.0f, -15.0f), 28.0f, -45.0f};
    layout.worldSelect = {{0.0f, 28.0f, 0.0f}, 50.0f, 0.0f};
    for (std::size_t i = 0; i < kWorldSpots.size(); ++i)
        layout.worlds.at(i) = lookingAt(kWorldSpots.at(i), 10.0f, 14.0f, i % 2 ? -5.0f : 5.0f);
    layout.skirmish = {{0.0f, 20.0f, -12.0f}, 36.0f, 12.0f};
    return layout;
}

void addShip(Vector3 at, float yaw, Transform& parent) {
    MeshBuilder shape;
    shape.add(meshes::box({1.2f, 0.6f, 3.6f}, kTimber), Vector3(0.0f, 0.2f, 0.0f));
    shape.add(meshes::cone(0.6f, 1.0f, 4, kTimber),
              place({0.0f, 0.2f, 1.8f}, {90.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.5f}));
    shape.add(meshes::cylinder(0.07f, 3.2f, 5, kTimber), Vector3(0.0f, 0.5f, 0.3f));
    shape.add(meshes::box({1.8f, 1.6f, 0.06f}, kCanvas), Vector3(0.0f, 2.1f, 0.35f));
    shape.add(meshes::box({1.2f, 0.9f, 0.06f}, kCanvas), Vector3(0.0f, 1.6f, -1.0f));
    addProp("AnchoredShip", at, shape, &parent).transform().setRotation(euler(0.0f, yaw, 0.0f));
}

void addHouse(Vector3 at, float size, Transform& parent) {
    MeshBuilder shape;
    shape.add(meshes::box(Vector3(size), kWall), Vector3(0.0f, size * 0.5f, 0.0f));
    shape.add(meshes::cone(size * 0.8f, size * 0.6f, 4, kRoof),
              place({0.0f, size, 0.0f}, {0.0f, 45.0f, 0.0f}));
    addProp("House", at, shape, &parent);
}

// A town on the shore with a pier reaching out to the ships moored along it.
void addHarbour(Transform& scenery) {
    addIsland(kHarbour, 6.0f, kSand, kGrass, &scenery);
    for (int i = 0; i < 5; ++i)
        addHouse(kHarbour + Vector3(-2.0f + 1.6f * float(i % 3), 0.4f, -1.5f + 2.2f * float(i / 3)),
                 1.1f + 0.2f * float(i % 2), scenery);
    MeshBuilder pier;
    pier.add(meshes::box({1.0f, 0.2f, 8.0f}, kTimber), Vector3(0.0f, 0.35f, 0.0f));
    addProp("Pier", kHarbour + Vector3(5.0f, 0.0f, -4.0f), pier, &scenery)
        .transform()
        .setRotation(euler(0.0f, 60.0f, 0.0f));
    addShip(kHarbour + Vector3(8.0f, 0.0f, -3.0f), 150.0f, scenery);
    addShip(kHarbour + Vector3(6.0f, 0.0f, -8.0f), 150.0f, scenery);
}

// The fleet at anchor either side of the title screen.
void addFleet(Transform& scenery) {
    const std::array<Vector3, 4> berths{
        {{-13.0f, 0.0f, 5.0f}, {-16.0f, 0.0f, 11.0f}, {10.0f, 0.0f, 7.0f}, {14.0f, 0.0f, 12.0f}}};
    for (std::size_t i = 0; i < berths.size(); ++i)
        addShip(berths.at(i), 20.0f + 35.0f * float(i), scenery);
}

void addCrystals(Vector3 at, Transform& scenery) {
    MeshBuilder shape;
    for (int k = 0; k < 3; ++k)
        shape.add(meshes::cone(0.35f, 2.0f - 0.4f * float(k), 5, kCrystal),
                  place({0.5f * float(k) - 0.5f, 0.3f, 0.3f * float(k % 2)},
                        {12.0f * float(k - 1), 0.0f, 10.0f * float(1 - k)}));
    addProp("Crystals", at, shape, &scenery);
}

GameObject& buildSeaBackdrop(WhichGame variant) {
    const bool alien = variant == WhichGame::Zephra;
    GameObject& camera =
        buildCamera({0.0f, 9.0f, -6.0f}, 22.0f,
                    alien ? Color(0.36f, 0.30f, 0.58f) : Color(0.60f, 0.80f, 0.93f));
    buildSea(kField, alien ? Color(0.12f, 0.14f, 0.40f) : Color(0.10f, 0.33f, 0.52f),
             alien ? Color(0.30f, 0.30f, 0.62f) : Color(0.20f, 0.52f, 0.66f));
    Transform& scenery = GameObject::Create("Scenery").transform();
    for (std::size_t i = 0; i < kWorldSpots.size(); ++i) {
        const Vector3 island = kWorldSpots.at(i);
        addIsland(island, 3.0f + float(i), kSand, kGrass, &scenery);
        addTree(island + Vector3(0.5f, 0.4f, 0.0f), 2.5f, kLeaves, &scenery);
        addRock(island + Vector3(-1.5f, 0.3f, 1.0f), 0.7f, &scenery);
        if (alien) addCrystals(island + Vector3(1.5f, 0.1f, -1.0f), scenery);
    }
    addHarbour(scenery);
    addFleet(scenery);
    return camera;
}

void addFactory(Vector3 at, float yaw, Transform& parent) {
    MeshBuilder shape;
    shape.add(meshes::box({4.0f, 2.0f, 3.0f}, kBrick), Vector3(0.0f, 1.0f, 0.0f));
    for (int k = 0; k < 3; ++k)
        shape.add(meshes::box({1.3f, 0.1f, 3.0f}, kSteel),
                  place({-1.35f + 1.35f * float(k), 2.3f, 0.0f}, {0.0f, 0.0f, 30.0f}));
    shape.add(meshes::cylinder(0.3f, 3.6f, 7, kSteel), Vector3(1.5f, 0.0f, 1.0f));
    addProp("Factory", at, shape, &parent).transform().setRotation(euler(0.0f, yaw, 0.0f));
}

GameObject& buildLandBackdrop() {
    GameObject& camera = buildCamera({0.0f, 9.0f, -6.0f}, 22.0f, Color(0.62f, 0.78f, 0.90f));
    buildLand(kField, Color(0.45f, 0.62f, 0.30f));
    Transform& scenery = GameObject::Create("Scenery").transform();
    for (int i = 0; i < 14; ++i) {
        const float x = -20.0f + 3.1f * float(i);
        const float z = 14.0f + float((i * 7) % 11) * 2.2f;
        addTree({x, 0.0f, z}, 2.6f + 0.5f * float(i % 3), kLeaves, &scenery);
    }
    for (std::size_t i = 0; i < kWorldSpots.size(); ++i)
        addFactory(kWorldSpots.at(i), 25.0f * float(i), scenery);
    // A works yard where the sea variants have their harbour, for the settings place to look at.
    addFactory(kHarbour + Vector3(2.0f, 0.0f, 3.0f), -30.0f, scenery);
    addFactory(kHarbour + Vector3(-3.0f, 0.0f, -2.0f), 60.0f, scenery);
    addFactory(kHarbour + Vector3(3.0f, 0.0f, -4.0f), 10.0f, scenery);
    for (int i = 0; i < 4; ++i)
        addTree(kHarbour + Vector3(-6.0f + 2.5f * float(i), 0.0f, 6.0f + float(i % 2)), 3.0f,
                kLeaves, &scenery);
    addFactory({11.0f, 0.0f, 8.0f}, 15.0f, scenery);
    addRock({-6.0f, 0.0f, 10.0f}, 1.3f, &scenery);
    addRock({7.0f, 0.0f, 12.0f}, 1.0f, &scenery);
    return camera;
}

}  // namespace

void buildMainMenuScene(WhichGame variant) {
    buildConf(0, kField);
    GameObject& camera =
        variant == WhichGame::Dunmarch ? buildLandBackdrop() : buildSeaBackdrop(variant);
    GameScript& game =
        buildManager(variant, variant == WhichGame::Zephra ? kAlienAmbient : kAmbient);
    if (variant == WhichGame::Zephra) buildWaveState();
    buildSun(-30.0f);
    buildFieldGroups(game, kField);
    buildWorldGuides(game, kField, 8.0f);
    // The guides mark a battle's edges for the tutorial; in the menu they would stand among the
    // scenery for no reason.
    for (const Ref<GameObject>* guide : {&game.firstWorldGuide1, &game.firstWorldGuide2,
                                         &game.styxWorldGuide1, &game.styxWorldGuide2})
        (*guide)->SetActive(false);
    buildUi(game, variant, true);
    buildMenuPlaces(game, variant, camera, layoutAround());
}
