// The computer opponent: its launch depth and the intruders that push it back, the Dunmarch focus
// target and the units it draws, and the once-a-second decision with its upgrades, defence,
// budget, launch column and depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "game/GameFixture.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

// Table rows print by name.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr float kZMax = 70.0f;  // the test level's far edge

enum class Kind {
    ship,         // mobile
    structure,    // a building that neither produces, rewards nor launches
    spawn,        // a launch base
    producer,     // a building that produces
    emplacement,  // a long-range building
};

struct Unit {
    std::string name;
    int team;
    Kind kind;
    float z;
    float x = 0.0f;
    bool beingCaptured = false;
};

class StrategicAiTest : public GameTest {
  protected:
    // A battle level past its start whose frame loop leaves the deciding to the test, with the
    // launch templates filled and no unit limit in the way of many decisions.
    GameScript& startLevel(WhichGame variant) {
        level = loadLevel(variant, 1, "level1", [](TestLevel& built) {
            GameScript& game = *built.game;
            game.conf = Ref<LevelConf>(built.conf);
            game.mainCam = Ref<GameObject>(built.camera);
            game.EnemyPrefab1 = &launchTemplate("aiShip");
            game.EnemyPrefabBig1 = &launchTemplate("aiBigShip");
        });
        runFrames(1);
        GameScript& game = *level.game;
        fillVariantTemplates(variant);
        game.levelTime = 1.0f;
        game.tutorialStep = 0;
        game.timeUntilNextTutorialStep = 1e6f;
        for (GameObject* panel :
             {game.panelDifficulty.get(), game.panelEndLevel.get(), game.panelHint.get()})
            panel->SetActive(false);
        Time::setTimeScale(1.0f);
        game.lastAITime = 1e9f;
        game.maxShipsPerTeam = 1e6f;
        game.timeSinceSpawn2 = 10.0f;
        Random::setSeed(9);
        return game;
    }

    GameScript& game() const { return *level.game; }

    static ShipController& addUnit(const Unit& u) {
        GameObject& object = GameObject::Create(u.name);
        object.transform().setPosition(Vector3(u.x, 0.0f, u.z));
        GameShip& body = object.AddComponent<GameShip>();
        body.team = u.team;
        body.beingCaptured = u.beingCaptured;
        auto& ctrl = object.AddComponent<ShipController>();
        ctrl.stop = true;
        if (u.kind == Kind::ship) return ctrl;
        ctrl.unitType = "building";
        ctrl.canMove = false;
        ctrl.spawnPoint = u.kind == Kind::spawn;
        if (u.kind == Kind::producer) ctrl.baseEnergyGenRate = 2.0f;
        if (u.kind == Kind::emplacement) ctrl.maxFireRange = 40.0f;
        return ctrl;
    }

    static void addUnits(const std::vector<Unit>& units) {
        for (const Unit& u : units)
            addUnit(u);
    }

    static GameObject& addMarker(const std::string& name, Vector3 at) {
        GameObject& marker = GameObject::Create(name);
        marker.transform().setPosition(at);
        return marker;
    }

    // Runs `decisions` decisions, each from the same stock and time since the last launch, and
    // returns where the computer's units came down.
    std::vector<Vector3> launchesOver(int decisions, float stock, float sinceLaunch = 10.0f) {
        std::vector<Vector3> launches;
        for (int i = 0; i < decisions; ++i) {
            game().energy[1] = stock;
            game().timeSinceSpawn2 = sinceLaunch;
            const std::size_t before = GameUnit::GetAll().size();
            game().runAI();
            const auto& all = GameUnit::GetAll();
            for (std::size_t k = before; k < all.size(); ++k)
                launches.push_back(all[k]->transform().position());
        }
        return launches;
    }

    static double shareWithin(const std::vector<Vector3>& launches, float lo, float hi) {
        const auto inside = std::count_if(launches.begin(), launches.end(),
                                          [&](Vector3 at) { return at.x >= lo && at.x <= hi; });
        return static_cast<double>(inside) / static_cast<double>(launches.size());
    }

    static float minX(const std::vector<Vector3>& launches) {
        return std::min_element(launches.begin(), launches.end(),
                                [](Vector3 a, Vector3 b) { return a.x < b.x; })
            ->x;
    }
    static float maxX(const std::vector<Vector3>& launches) {
        return std::max_element(launches.begin(), launches.end(),
                                [](Vector3 a, Vector3 b) { return a.x < b.x; })
            ->x;
    }

    TestLevel level;

  private:
    static const Prefab& launchTemplate(const std::string& name) {
        return PrefabLibrary::add(name, [](GameObject& root) {
            root.AddComponent<GameShip>().team = 2;
            root.AddComponent<ShipController>().stop = true;
        });
    }

    static void fillVariantTemplates(WhichGame variant) {
        const Prefab& unit = launchTemplate("aiUnit");
        if (variant == WhichGame::Dunmarch) {
            GameScriptDmk& dmk = *GameScriptDmk::s_Game;
            for (const Prefab** slot : {&dmk.unitGuy, &dmk.unitGirl, &dmk.unitGrenadier,
                                        &dmk.unitChopper, &dmk.unitTank, &dmk.unitMortarTank})
                *slot = &unit;
        }
        if (variant == WhichGame::Zephra) {
            GameZephra& waves = *GameZephra::s_GameZephra;
            for (const Prefab** slot : {&waves.bug1, &waves.bug2, &waves.bug3, &waves.bug4,
                                        &waves.ship1, &waves.ship2, &waves.ship3, &waves.ship4})
                *slot = &unit;
        }
    }
};

// Launch depth ----------------------------------------------------------------------------------

struct DepthCase {
    const char* name;
    WhichGame variant;
    std::vector<Unit> units;
    float depth;
    std::string intruder = {};  // the unit behind the front line, "" for none
    std::string focus = {};     // Dunmarch's focus target, "" for none
    std::optional<float> hintZ = std::nullopt;
    int difficulty = 3;
};

class LaunchDepth : public StrategicAiTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(LaunchDepth, FollowsSpawnsIntrudersAndFocus) {
    const DepthCase& c = GetParam();
    GameScript& game = startLevel(c.variant);
    PlayerPrefs::SetInt("newDifficulty", c.difficulty);
    // Left over from an earlier decision: every search starts afresh.
    ShipController& stale = GameObject::Create("stale").AddComponent<ShipController>();
    game.targetBehindFronLineAI = Ref<ShipController>(stale);
    game.aiTarget = Ref<ShipController>(stale);
    addUnits(c.units);
    const GameObject* hint =
        c.hintZ ? &addMarker("AISpawn1", Vector3(0.0f, 0.0f, *c.hintZ)) : nullptr;

    const float depth = c.variant == WhichGame::Dunmarch ? game.findSpawnZForAIDmk(hint)
                                                         : game.findSpawnZForAI(hint);

    EXPECT_FLOAT_EQ(depth, c.depth);
    const ShipController* intruder = game.targetBehindFronLineAI.get();
    EXPECT_EQ(intruder ? intruder->name() : "", c.intruder);
    if (c.variant == WhichGame::Saltreign) {
        EXPECT_EQ(game.aiTarget.get(), &stale) << "only Dunmarch keeps a focus target";
        return;
    }
    const ShipController* focus = game.aiTarget.get();
    EXPECT_EQ(focus ? focus->name() : "", c.focus);
}

const WhichGame kSalt = WhichGame::Saltreign;
const WhichGame kDmk = WhichGame::Dunmarch;

INSTANTIATE_TEST_SUITE_P(
    StrategicAi, LaunchDepth,
    ::testing::Values(
        DepthCase{"NoComputerSpawnLaunchesAtTheFarEdge",
                  kSalt,
                  {{"playerSpawn", 1, Kind::spawn, 20.0f}, {"ship", 1, Kind::ship, 30.0f}},
                  kZMax,
                  ""},
        DepthCase{"SixAheadOfTheMostForwardComputerSpawn",
                  kSalt,
                  {{"far", 2, Kind::spawn, 60.0f},
                   {"near", 2, Kind::spawn, 45.0f},
                   {"captured", 2, Kind::spawn, 30.0f, 0.0f, true},
                   {"playerSpawn", 1, Kind::spawn, 10.0f},
                   {"plain", 2, Kind::structure, 20.0f}},
                  39.0f,
                  ""},
        DepthCase{"HintPassesOverSpawnsWithinSixOfIt",
                  kSalt,
                  {{"far", 2, Kind::spawn, 60.0f}, {"near", 2, Kind::spawn, 45.0f}},
                  54.0f,
                  "",
                  "",
                  50.0f},
        DepthCase{"SpawnExactlySixBehindTheHintIsPassedOver",
                  kSalt,
                  {{"far", 2, Kind::spawn, 60.0f}},
                  kZMax,
                  "",
                  "",
                  54.0f},
        DepthCase{"OneIntrudingUnitKeepsTheLine",
                  kSalt,
                  {{"base", 2, Kind::spawn, 45.0f}, {"raider", 1, Kind::ship, 50.0f}},
                  39.0f,
                  "raider"},
        DepthCase{"UnitOnTheIntruderLineDoesNotCount",
                  kSalt,
                  {{"base", 2, Kind::spawn, 45.0f}, {"raider", 1, Kind::ship, 49.0f}},
                  39.0f,
                  ""},
        DepthCase{"TwoIntrudingUnitsForceTheFarEdge",
                  kSalt,
                  {{"base", 2, Kind::spawn, 45.0f},
                   {"raider1", 1, Kind::ship, 50.0f},
                   {"raider2", 1, Kind::ship, 60.0f}},
                  kZMax,
                  "raider1"},
        DepthCase{"OneIntrudingStructureForcesTheFarEdge",
                  kSalt,
                  {{"base", 2, Kind::spawn, 45.0f}, {"outpost", 1, Kind::structure, 55.0f}},
                  kZMax,
                  "outpost"},
        DepthCase{"LastIntrudingStructureIsTheTarget",
                  kSalt,
                  {{"base", 2, Kind::spawn, 45.0f},
                   {"raider1", 1, Kind::ship, 50.0f},
                   {"outpost1", 1, Kind::structure, 55.0f},
                   {"raider2", 1, Kind::ship, 60.0f},
                   {"outpost2", 1, Kind::structure, 52.0f},
                   {"raider3", 1, Kind::ship, 58.0f}},
                  kZMax,
                  "outpost2"},
        DepthCase{"NeutralUnitsIntrudeToo",
                  kSalt,
                  {{"base", 2, Kind::spawn, 45.0f}, {"drifter", 0, Kind::ship, 50.0f}},
                  39.0f,
                  "drifter"},
        DepthCase{"ComputerUnitsNeverIntrude",
                  kSalt,
                  {{"base", 2, Kind::spawn, 45.0f},
                   {"own", 2, Kind::ship, 60.0f},
                   {"ownTown", 2, Kind::structure, 65.0f}},
                  39.0f,
                  ""},
        DepthCase{"DunmarchEasyHasNoFocusAndLaunchesAtTheFarEdge",
                  kDmk,
                  {{"base", 2, Kind::spawn, 45.0f}, {"soldier", 1, Kind::ship, 20.0f}},
                  kZMax,
                  "",
                  "",
                  std::nullopt,
                  2},
        DepthCase{"DunmarchFocusInFrontOfTheSpawnMovesTheLine",
                  kDmk,
                  {{"base", 2, Kind::spawn, 45.0f}, {"soldier", 1, Kind::ship, 20.0f}},
                  39.0f,
                  "",
                  "soldier"},
        DepthCase{"DunmarchFocusSixPastTheSpawnKeepsTheFarEdge",
                  kDmk,
                  {{"base", 2, Kind::spawn, 45.0f}, {"soldier", 1, Kind::ship, 51.0f}},
                  kZMax,
                  "",
                  "soldier"},
        DepthCase{"DunmarchEmplacementOutranksDeeperUnits",
                  kDmk,
                  {{"soldier", 1, Kind::ship, 40.0f},
                   {"factory", 1, Kind::producer, 45.0f},
                   {"mortar", 1, Kind::emplacement, 0.0f}},
                  kZMax,
                  "",
                  "mortar"},
        DepthCase{"DunmarchDeepestScoredUnitIsTheFocus",
                  kDmk,
                  {{"soldier", 1, Kind::ship, 20.0f},
                   {"factory", 1, Kind::producer, 30.0f},
                   {"neutralBase", 0, Kind::spawn, 25.0f},
                   {"wall", 1, Kind::structure, 60.0f}},
                  kZMax,
                  "",
                  "factory"},
        DepthCase{"DunmarchTiesGoToTheFirstUnit",
                  kDmk,
                  {{"first", 1, Kind::ship, 30.0f}, {"second", 1, Kind::ship, 30.0f}},
                  kZMax,
                  "",
                  "first"},
        DepthCase{"DunmarchNothingAboveMinusTenIsNoFocus",
                  kDmk,
                  {{"base", 2, Kind::spawn, 45.0f}, {"soldier", 1, Kind::ship, -15.0f}},
                  kZMax,
                  "",
                  ""},
        DepthCase{"DunmarchCountsIntrudersOnlyPastTheFarEdge",
                  kDmk,
                  {{"base", 2, Kind::spawn, 45.0f},
                   {"raider1", 1, Kind::ship, 50.0f},
                   {"raider2", 1, Kind::ship, 50.5f}},
                  39.0f,
                  "",
                  "raider2"},
        DepthCase{"DunmarchOneUnitPastTheFarEdgeKeepsTheLine",
                  kDmk,
                  {{"base", 2, Kind::spawn, 45.0f},
                   {"mortar", 1, Kind::emplacement, 40.0f},
                   {"raider", 1, Kind::ship, 85.0f}},
                  39.0f,
                  "raider",
                  "mortar"},
        DepthCase{"DunmarchTwoUnitsPastTheFarEdgeForceIt",
                  kDmk,
                  {{"base", 2, Kind::spawn, 45.0f},
                   {"mortar", 1, Kind::emplacement, 40.0f},
                   {"raider1", 1, Kind::ship, 81.0f},
                   {"raider2", 1, Kind::ship, 85.0f}},
                  kZMax,
                  "raider1",
                  "mortar"}),
    [](const auto& info) { return std::string(info.param.name); });

// Focus redirection -----------------------------------------------------------------------------

struct RedirectCase {
    const char* name;
    int difficulty;
    bool focusSet;
    std::vector<std::string> drawn;
};

class FocusRedirect : public StrategicAiTest, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(FocusRedirect, DrawsNearbyMobileNonPlayerUnits) {
    const RedirectCase& c = GetParam();
    GameScript& game = startLevel(WhichGame::Dunmarch);
    PlayerPrefs::SetInt("newDifficulty", c.difficulty);
    ShipController& focus = addUnit({"focus", 1, Kind::ship, 30.0f});
    const std::vector<Unit> others{
        {"near", 2, Kind::ship, 40.0f},   {"edge", 2, Kind::ship, 54.9f},
        {"far", 2, Kind::ship, 55.5f},    {"bunker", 2, Kind::structure, 35.0f},
        {"friend", 1, Kind::ship, 35.0f}, {"stray", 0, Kind::ship, 25.0f, 3.0f}};
    std::vector<ShipController*> units;
    for (const Unit& u : others)
        units.push_back(&addUnit(u));
    if (c.focusSet) game.aiTarget = Ref<ShipController>(focus);

    game.updateAiTarget();

    std::vector<std::string> drawn;
    for (const ShipController* unit : units)
        if (unit->targetUnit.get() == &focus) drawn.push_back(unit->name());
    EXPECT_EQ(drawn, c.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    StrategicAi, FocusRedirect,
    ::testing::Values(RedirectCase{"WithinReach", 3, true, {"near", "edge", "stray"}},
                      RedirectCase{"EasySettingDrawsNobody", 2, true, {}},
                      RedirectCase{"NoFocusDrawsNobody", 5, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
