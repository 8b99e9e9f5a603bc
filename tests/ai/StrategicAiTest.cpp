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
#include "support/CaseNames.h"
#include "support/GameFixture.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

// Table rows print by name.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the same namespace as
// the case structs. The constraint limits it to types with a name member; without it a failing row
// would be dumped as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr float kZMax = 70.0f;  // the test level's far edge

// addUnit turns each kind into controller settings, and that mapping is the only thing that tells
// the kinds apart.
enum class Kind {
    ship,         // mobile
    structure,    // a building that neither produces, rewards nor launches
    spawn,        // a launch base
    producer,     // a building that produces
    emplacement,  // a long-range building
};

// Rows fill this by position, so the field order matters: depth comes before column because x is
// usually left at zero. Team 1 is the player, 2 the computer and 0 neutral.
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
        // The templates go in through the callback, while the level is being built. Tests that
        // loop over variants call this again and so replace the level of the previous pass, along
        // with any reference to its game.
        level = startBattle(variant, 1, [](TestLevel& built) {
            built.game->EnemyPrefab1 = &launchTemplate("aiShip");
            built.game->EnemyPrefabBig1 = &launchTemplate("aiBigShip");
        });
        GameScript& game = *level.game;
        // The Dunmarch and Zephra templates are reached through those games' own static pointers,
        // so this has to follow startBattle.
        fillVariantTemplates(variant);
        // With the last decision set this far ahead, runFrames does not trigger one of its own,
        // and the test's calls to runAI remain the only decisions.
        game.lastAITime = 1e9f;
        game.maxShipsPerTeam = 1e6f;
        game.timeSinceSpawn2 = 10.0f;
        // A fixed seed makes the random columns and rates repeat from run to run. Every startLevel
        // reseeds, so a row's result does not depend on the rows before it.
        Random::setSeed(9);
        return game;
    }

    GameScript& game() const { return *level.game; }

    // Builds a unit that holds its position: the ship part carries team and capture state, the
    // controller everything else. The controller is returned so that a test can adjust range,
    // level or time since the last attack afterwards.
    static ShipController& addUnit(const Unit& u) {
        GameObject& object = GameObject::Create(u.name);
        object.transform().setPosition(Vector3(u.x, 0.0f, u.z));
        GameShip& body = object.AddComponent<GameShip>();
        body.team = u.team;
        body.beingCaptured = u.beingCaptured;
        auto& ctrl = object.AddComponent<ShipController>();
        ctrl.stop = true;
        // Mobile units keep the controller's defaults; everything below makes the unit a building.
        if (u.kind == Kind::ship) return ctrl;
        ctrl.unitType = "building";
        ctrl.canMove = false;
        // A plain structure falls through these three lines with none of them applying, which is
        // what makes it neither a launch base, a producer nor a long-range building.
        ctrl.spawnPoint = u.kind == Kind::spawn;
        if (u.kind == Kind::producer) ctrl.baseEnergyGenRate = 2.0f;
        if (u.kind == Kind::emplacement) ctrl.maxFireRange = 40.0f;
        return ctrl;
    }

    // Units are created in list order, and rows rely on it: a tie goes to the first unit, and the
    // last of several structures becomes the target.
    static void addUnits(const std::vector<Unit>& units) {
        for (const Unit& u : units)
            addUnit(u);
    }

    // Besides a position, a marker has only its name, and the launch tests connect AISpawn1 and
    // AISpawn2 to the game through nothing else. The barrier that blocks a unit is made the same
    // way.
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
            // A launch sets this timer back to zero, so without the reset the second decision
            // would fall into the pause after the first and launch nothing.
            game().timeSinceSpawn2 = sinceLaunch;
            // New units are recognised by index: whatever lies past the old count was added by
            // this decision. This relies on GetAll appending, and on no frame running in between
            // that could remove a unit.
            const std::size_t before = GameUnit::GetAll().size();
            game().runAI();
            const auto& all = GameUnit::GetAll();
            for (std::size_t k = before; k < all.size(); ++k)
                launches.push_back(all[k]->transform().position());
        }
        return launches;
    }

    // Both bounds are inclusive. An empty list would give 0 / 0, which is NaN, so callers assert
    // the number of launches first.
    static double shareWithin(const std::vector<Vector3>& launches, float lo, float hi) {
        const auto inside = std::count_if(launches.begin(), launches.end(),
                                          [&](Vector3 at) { return at.x >= lo && at.x <= hi; });
        return static_cast<double>(inside) / static_cast<double>(launches.size());
    }

    // An empty list would dereference the end iterator, here and in maxX, so the tests assert the
    // launch count before calling either.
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

    // Filled by startLevel; game() and launchesOver read through it, so startLevel has to come
    // first.
    TestLevel level;

  private:
    // Every launched unit belongs to team 2 and stays put, so the position read after a decision
    // is the one it was launched at.
    static const Prefab& launchTemplate(const std::string& name) {
        return PrefabLibrary::add(name, [](GameObject& root) {
            root.AddComponent<GameShip>().team = 2;
            root.AddComponent<ShipController>().stop = true;
        });
    }

    // Saltreign needs nothing beyond the two enemy prefabs set in startLevel. The other two
    // variants get one shared template in every slot, so whichever unit type a decision picks,
    // there is something to launch.
    static void fillVariantTemplates(WhichGame variant) {
        const Prefab& unit = launchTemplate("aiUnit");
        if (variant == WhichGame::Dunmarch) {
            GameScriptDmk& dmk = *GameScriptDmk::s_Game;
            // The list holds the addresses of the members, so that the loop writes to the game's
            // own slots and not to copies of them.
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
    // GoogleTest accepts only letters, digits and underscores in parameter names and wants them
    // unique within a suite, so row names are written as one word.
    const char* name;
    WhichGame variant;
    std::vector<Unit> units;
    float depth;
    std::string intruder = {};  // the unit behind the front line, "" for none
    std::string focus = {};     // Dunmarch's focus target, "" for none
    // Without a value the search gets a null hint and considers bases at every depth.
    std::optional<float> hintZ = std::nullopt;
    // 3 is the lowest setting used here at which Dunmarch picks a focus; the row with 2 expects
    // none.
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

    // Dunmarch has a search of its own, which also chooses the focus target. Both leave the
    // intruder in targetBehindFronLineAI, so the checks below can be shared.
    const float depth = c.variant == WhichGame::Dunmarch ? game.findSpawnZForAIDmk(hint)
                                                         : game.findSpawnZForAI(hint);

    EXPECT_FLOAT_EQ(depth, c.depth);
    const ShipController* intruder = game.targetBehindFronLineAI.get();
    EXPECT_EQ(intruder ? intruder->name() : "", c.intruder);
    // The stale controller planted above must survive here, which shows that the plain search does
    // not touch aiTarget.
    if (c.variant == WhichGame::Saltreign) {
        EXPECT_EQ(game.aiTarget.get(), &stale) << "only Dunmarch keeps a focus target";
        return;
    }
    // In Dunmarch the stale controller must be gone even when there is no new focus: the row then
    // expects an empty name, and "stale" would fail it.
    const ShipController* focus = game.aiTarget.get();
    EXPECT_EQ(focus ? focus->name() : "", c.focus);
}

const WhichGame kSalt = WhichGame::Saltreign;
const WhichGame kDmk = WhichGame::Dunmarch;

// In the Saltreign rows the line lies 6 ahead of the most forward free base: 45 - 6 = 39. An enemy
// at 49, exactly 10 behind that line, does not count, while one at 50 does. A hint at 50 skips the
// base at 45 and keeps the one at 60, giving 54. In Dunmarch the focus decides whether a base is
// used at all: with the base at 45, a focus at 50.5 still gives 39, but one at 51 = 45 + 6 gives
// the far edge.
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
    caseName);

// Focus redirection -----------------------------------------------------------------------------

struct RedirectCase {
    const char* name;
    int difficulty;
    bool focusSet;
    // Compared as a list, so the names must stand in the order in which the test creates its
    // units.
    std::vector<std::string> drawn;
};

class FocusRedirect : public StrategicAiTest, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(FocusRedirect, DrawsNearbyMobileNonPlayerUnits) {
    const RedirectCase& c = GetParam();
    GameScript& game = startLevel(WhichGame::Dunmarch);
    PlayerPrefs::SetInt("newDifficulty", c.difficulty);
    ShipController& focus = addUnit({"focus", 1, Kind::ship, 30.0f});
    // With the focus at depth 30, "edge" is 24.9 away and "far" 25.5, which brackets a reach of
    // 25. "stray" is about 5.8 away and neutral, so it is drawn too. "bunker" and "friend" are
    // well within reach and stay out only because one cannot move and the other is the player's.
    const std::vector<Unit> others{
        {"near", 2, Kind::ship, 40.0f},   {"edge", 2, Kind::ship, 54.9f},
        {"far", 2, Kind::ship, 55.5f},    {"bunker", 2, Kind::structure, 35.0f},
        {"friend", 1, Kind::ship, 35.0f}, {"stray", 0, Kind::ship, 25.0f, 3.0f}};
    std::vector<ShipController*> units;
    for (const Unit& u : others)
        units.push_back(&addUnit(u));
    // The focus is set by hand because no decision runs in this test; updateAiTarget works from
    // whatever aiTarget holds.
    if (c.focusSet) game.aiTarget = Ref<ShipController>(focus);

    game.updateAiTarget();

    std::vector<std::string> drawn;
    // Comparing addresses makes sure the unit was sent at this very focus and not merely given
    // some target.
    for (const ShipController* unit : units)
        if (unit->targetUnit.get() == &focus) drawn.push_back(unit->name());
    EXPECT_EQ(drawn, c.drawn);
}

// The row without a focus uses difficulty 5, so the missing focus is the only thing that can keep
// the units from being drawn.
INSTANTIATE_TEST_SUITE_P(
    StrategicAi, FocusRedirect,
    ::testing::Values(RedirectCase{"WithinReach", 3, true, {"near", "edge", "stray"}},
                      RedirectCase{"EasySettingDrawsNobody", 2, true, {}},
                      RedirectCase{"NoFocusDrawsNobody", 5, false, {}}),
    caseName);

}  // namespace

namespace {

// Launch column ---------------------------------------------------------------------------------

TEST_F(StrategicAiTest, RandomColumnSpansTheLevelsWidth) {
    struct Row {
        WhichGame variant;
        float halfWidth;
    };
    // The field limits stay at 20 either side: only the level's own width may bound the column.
    for (const Row row : {Row{WhichGame::Saltreign, 10.0f}, Row{WhichGame::Dunmarch, 20.0f}}) {
        SCOPED_TRACE(std::string(toString(row.variant)));
        startLevel(row.variant);
        // Both variants get the same width of 10, but only Saltreign is expected to narrow to it;
        // Dunmarch still spans the full 20 either side.
        level.conf->xRange = 10.0f;

        const std::vector<Vector3> launches = launchesOver(200, 1000.0f);

        ASSERT_EQ(launches.size(), 200u);
        EXPECT_GE(minX(launches), -row.halfWidth);
        // The outermost quarter of each side is an eighth of the whole span. If 200 columns are
        // spread evenly, the chance that none falls in it is (7/8)^200, far below one in a
        // billion, so a miss means the span is too narrow.
        EXPECT_LT(minX(launches), -0.75f * row.halfWidth);
        EXPECT_GT(maxX(launches), 0.75f * row.halfWidth);
        EXPECT_LE(maxX(launches), row.halfWidth);
        // No computer base exists in this level, so there is no line to launch from but the far
        // edge.
        for (Vector3 at : launches)
            EXPECT_FLOAT_EQ(at.z, kZMax);
    }
}

TEST_F(StrategicAiTest, SinglePlayerStructureDrawsEveryLaunch) {
    struct Row {
        WhichGame variant;
        float x;
    };
    // x = -1 is a column like any other, not "none".
    for (const Row row : {Row{WhichGame::Saltreign, 7.0f}, Row{WhichGame::Saltreign, -1.0f},
                          Row{WhichGame::Dunmarch, 12.0f}}) {
        SCOPED_TRACE(std::string(toString(row.variant)) + " x " + std::to_string(row.x));
        startLevel(row.variant);
        // A plain structure is not a Dunmarch focus, as the "wall" in the depth rows shows, so in
        // that variant too the pull tested here comes from the structure itself.
        addUnit({"town", 1, Kind::structure, 20.0f, row.x});

        const std::vector<Vector3> launches = launchesOver(100, 1000.0f);

        ASSERT_EQ(launches.size(), 100u);
        EXPECT_GE(minX(launches), row.x - 3.0f);
        EXPECT_LE(maxX(launches), row.x + 3.0f);
        EXPECT_GT(maxX(launches) - minX(launches), 4.0f) << "the column wanders 3 either side";
    }
}

// Columns in the rows lie at 12 or -12, far enough apart that the bands of 3 either side never
// overlap, and a launch drawn to the wrong one is not counted.
struct ColumnCase {
    const char* name;
    WhichGame variant;
    std::vector<Unit> units;
    float column;
    double share;  // of launches within 3 of the column, random columns that land there included
    std::optional<float> blockerX = std::nullopt;
    // The default is long past the three seconds for which a blocker is remembered.
    float blockedAgo = 1000.0f;
};

class ColumnChance : public StrategicAiTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ColumnChance, DrawsLaunchesToTheColumnAtItsRate) {
    const ColumnCase& c = GetParam();
    GameScript& game = startLevel(c.variant);
    addUnits(c.units);
    if (c.blockerX)
        game.AIBlockedBy = Ref<GameObject>(addMarker("barrier", Vector3(*c.blockerX, 0.0f, 40.0f)));
    game.AIBlockedLastTime = c.blockedAgo;

    const std::vector<Vector3> launches = launchesOver(600, 1000.0f);

    ASSERT_EQ(launches.size(), 600u);
    // For a share of 0.3625 over 600 launches the standard deviation is about 0.02, so 0.06 leaves
    // three of them. Fewer launches would need a wider tolerance, which would blur rates that lie
    // close together.
    EXPECT_NEAR(shareWithin(launches, c.column - 3.0f, c.column + 3.0f), c.share, 0.06);
}

// A random column lands within 3 of a given one 6 times in 40.
constexpr double kByChance = 6.0 / 40.0;

// Each share adds the random columns that land in the band by chance: one in four gives 0.25 +
// 0.75 * 0.15 = 0.3625, and nine in ten gives 0.9 + 0.1 * 0.15 = 0.915. The blocker rows also
// place structures or a focus on the opposite side, so they show that the blocker is considered
// first. Ages of 2.9 and 3.0 bracket the time it is remembered.
INSTANTIATE_TEST_SUITE_P(
    StrategicAi, ColumnChance,
    ::testing::Values(
        ColumnCase{"LastOfTwoPlayerStructuresOneInFour",
                   kSalt,
                   {{"town1", 1, Kind::structure, 20.0f, -12.0f},
                    {"town2", 1, Kind::structure, 20.0f, 12.0f}},
                   12.0f,
                   0.25 + 0.75 * kByChance},
        ColumnCase{"IntruderFourInFive",
                   kSalt,
                   {{"raider", 1, Kind::ship, 85.0f, 12.0f}},
                   12.0f,
                   0.8 + 0.2 * kByChance},
        ColumnCase{"BlockerThreeInFour",
                   kSalt,
                   {{"town1", 1, Kind::structure, 20.0f, 12.0f},
                    {"town2", 1, Kind::structure, 20.0f, 14.0f}},
                   -12.0f,
                   0.75 + 0.25 * kByChance,
                   -12.0f,
                   2.9f},
        ColumnCase{"BlockerForgottenAfterThreeSeconds", kSalt, {}, -12.0f, kByChance, -12.0f, 3.0f},
        ColumnCase{"DunmarchFocusNineInTen",
                   kDmk,
                   {{"soldier", 1, Kind::ship, 30.0f, 12.0f}},
                   12.0f,
                   0.9 + 0.1 * kByChance},
        ColumnCase{"DunmarchBlockerOutweighsTheFocus",
                   kDmk,
                   {{"soldier", 1, Kind::ship, 30.0f, 12.0f}},
                   -12.0f,
                   0.75 + 0.25 * kByChance,
                   -12.0f,
                   1.0f}),
    caseName);

// The barrier that stopped a unit a moment ago may be gone by the next decision.
TEST_F(StrategicAiTest, DestroyedBlockerStillLetsTheComputerLaunch) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    GameObject& barrier = addMarker("barrier", Vector3(-12.0f, 0.0f, 40.0f));
    game.AIBlockedBy = Ref<GameObject>(barrier);
    Destroy(barrier);
    // The frame carries out the destruction, so the decision below meets a reference whose object
    // is gone.
    runFrames(1);
    // Set after the frame and well inside the three seconds, so the blocker still counts as
    // recent.
    game.AIBlockedLastTime = 1.0f;

    EXPECT_EQ(launchesOver(1, 1000.0f).size(), 1u);
}

TEST_F(StrategicAiTest, MarkersFixTheFirstTwoLaunches) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    // Marker one at 50 keeps only the base at 60, 10 behind it: 60 - 6 = 54. Marker two at 55 has
    // that base just 5 behind it, so none is left and the far edge applies. The third launch has
    // no marker and uses the front base: 40 - 6 = 34.
    addUnits({{"rear", 2, Kind::spawn, 60.0f}, {"front", 2, Kind::spawn, 40.0f}});
    addMarker("AISpawn1", Vector3(5.0f, 0.0f, 50.0f));
    addMarker("AISpawn2", Vector3(-8.0f, 0.0f, 55.0f));

    const std::vector<Vector3> launches = launchesOver(3, 1000.0f);

    ASSERT_EQ(launches.size(), 3u);
    // Each marker keeps only the bases more than 6 behind it.
    EXPECT_FLOAT_EQ(launches[0].x, 5.0f);
    EXPECT_FLOAT_EQ(launches[0].z, 54.0f);
    EXPECT_FLOAT_EQ(launches[1].x, -8.0f);
    EXPECT_FLOAT_EQ(launches[1].z, kZMax);
    EXPECT_FLOAT_EQ(launches[2].z, 34.0f);
    EXPECT_EQ(game.numAiShipsLaunched, 3);
}

TEST_F(StrategicAiTest, MissingMarkerLeavesTheColumnFree) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    // The inactive marker must count as absent; if it were still found, the first launch would be
    // fixed at x = 5.
    addMarker("AISpawn1", Vector3(5.0f, 0.0f, 50.0f)).SetActive(false);

    const std::vector<Vector3> launches = launchesOver(20, 1000.0f);

    ASSERT_EQ(launches.size(), 20u);
    EXPECT_GT(maxX(launches) - minX(launches), 10.0f);
    // The count goes up with every launch, marker or not, so a missing marker does not hold up the
    // ones after it.
    EXPECT_EQ(game.numAiShipsLaunched, 20);
}

// Budget ----------------------------------------------------------------------------------------

struct BudgetCase {
    const char* name;
    WhichGame variant;
    float levelTime;
    float stock;
    bool launches;
    float sinceLaunch = 10.0f;
    // The Dunmarch threshold of 2400 at factor 4 grows with the factor, so at 5 a stock of 2401 no
    // longer reaches it.
    float heroCostFactor = 4.0f;
};

class LaunchBudget : public StrategicAiTest, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(LaunchBudget, SavesUpUntilTimeOrStockAllows) {
    const BudgetCase& c = GetParam();
    GameScript& game = startLevel(c.variant);
    game.levelTime = c.levelTime;
    game.heroCostFactor = c.heroCostFactor;

    const std::vector<Vector3> launches = launchesOver(1, c.stock, c.sinceLaunch);

    EXPECT_EQ(launches.size(), c.launches ? 1u : 0u);
    EXPECT_EQ(game.numAiShipsLaunched, c.launches ? 1 : 0);
    // Only an actual launch restarts the pause; a refused decision must leave the timer as it was,
    // or saving up would postpone the next launch again and again.
    EXPECT_FLOAT_EQ(game.timeSinceSpawn2, c.launches ? 0.0f : c.sinceLaunch);
}

// Rows come in pairs around each limit, since the comparisons are strict: 225 is refused and 226
// launches, a pause of 1.5 is refused and 1.6 launches. The two pause rows have plenty of stock,
// so that only the pause can decide.
INSTANTIATE_TEST_SUITE_P(
    StrategicAi, LaunchBudget,
    ::testing::Values(
        BudgetCase{"SaltreignTimeAllows225AtLevelTime100", kSalt, 100.0f, 225.0f, false},
        BudgetCase{"SaltreignLaunchesAbove225AtLevelTime100", kSalt, 100.0f, 226.0f, true},
        BudgetCase{"Saltreign600IsNotEnoughLater", kSalt, 300.0f, 600.0f, false},
        BudgetCase{"SaltreignLaunchesAbove600AtAnyTime", kSalt, 300.0f, 601.0f, true},
        BudgetCase{"PauseOf1Point5IsTooShort", kSalt, 1.0f, 1000.0f, false, 1.5f},
        BudgetCase{"PauseAbove1Point5Launches", kSalt, 1.0f, 1000.0f, true, 1.6f},
        BudgetCase{"DunmarchThresholdIsTheHeroMortarTank", kDmk, 2000.0f, 2400.0f, false},
        BudgetCase{"DunmarchLaunchesAboveIt", kDmk, 2000.0f, 2401.0f, true},
        BudgetCase{"DunmarchThresholdFollowsTheHeroFactor", kDmk, 2000.0f, 2401.0f, false, 10.0f,
                   5.0f}),
    caseName);

// Defence ---------------------------------------------------------------------------------------

struct DefenceCase {
    const char* name;
    float structureZ;
    float attackedAgo;
    bool beingCaptured;
    bool defends;
    float sinceLaunch = 10.0f;
};

class Defence : public StrategicAiTest, public ::testing::WithParamInterface<DefenceCase> {};

// The stock is below what the time allows, so the only launch is the defender's.
TEST_P(Defence, SendsOneUnitToAThreatenedRearStructure) {
    const DefenceCase& c = GetParam();
    GameScript& game = startLevel(WhichGame::Saltreign);
    // At this time an ordinary launch needs more than 225, as the budget rows show, and the stock
    // below is 150.
    game.levelTime = 100.0f;
    ShipController& rear =
        addUnit({"rearTown", 2, Kind::producer, c.structureZ, 10.0f, c.beingCaptured});
    rear.timeSinceAttacked = c.attackedAgo;

    const std::vector<Vector3> launches = launchesOver(1, 150.0f, c.sinceLaunch);

    ASSERT_EQ(launches.size(), c.defends ? 1u : 0u);
    if (!c.defends) return;
    // The defender aims at the structure's column with the usual wander of 3 either side.
    EXPECT_NEAR(launches[0].x, 10.0f, 3.0f);
    EXPECT_FLOAT_EQ(launches[0].z, kZMax);
}

// A structure counts as threatened when it was attacked within the last few seconds or is being
// captured, and only beyond the far edge: one at exactly 70 gets no help. The defender also needs
// a longer pause than an ordinary launch, since 2.0 seconds is refused here although 1.6 is enough
// in the budget rows.
INSTANTIATE_TEST_SUITE_P(
    StrategicAi, Defence,
    ::testing::Values(DefenceCase{"AttackedRecently", 80.0f, 1.0f, false, true},
                      DefenceCase{"BeingCaptured", 80.0f, 100.0f, true, true},
                      DefenceCase{"AttackedFourSecondsAgo", 80.0f, 4.0f, false, false},
                      DefenceCase{"NotBeyondTheFarEdge", kZMax, 1.0f, false, false},
                      DefenceCase{"TooSoonAfterTheLastLaunch", 80.0f, 1.0f, false, false, 2.0f}),
    caseName);

TEST_F(StrategicAiTest, DefenderTakesTheSecondsLaunch) {
    startLevel(WhichGame::Saltreign);
    addUnit({"rearTown", 2, Kind::producer, 80.0f, -15.0f}).timeSinceAttacked = 0.0f;

    // The stock would pay for several units, so a single launch near -15 shows that the defender
    // takes the place of the ordinary launch in that decision.
    const std::vector<Vector3> launches = launchesOver(1, 5000.0f);

    ASSERT_EQ(launches.size(), 1u);
    EXPECT_NEAR(launches[0].x, -15.0f, 3.0f);
}

// Dunmarch focus --------------------------------------------------------------------------------

struct HoldCase {
    const char* name;
    float focusRange;
    float stock;
    float sinceLaunch;
    int difficulty;
    bool launches;
};

class FocusHold : public StrategicAiTest, public ::testing::WithParamInterface<HoldCase> {};

// A threatened rear structure is in place: holding skips the defence too.
TEST_P(FocusHold, LongRangeFocusWaitsForAStock) {
    const HoldCase& c = GetParam();
    GameScript& game = startLevel(WhichGame::Dunmarch);
    PlayerPrefs::SetInt("newDifficulty", c.difficulty);
    game.levelTime = 10.0f;
    // The artillery is the only player unit and so becomes the focus; its range, set after
    // creation, decides whether the computer holds back.
    addUnit({"artillery", 1, Kind::ship, 30.0f}).maxFireRange = c.focusRange;
    addUnit({"rearBunker", 2, Kind::structure, 80.0f, 0.0f, true});

    const std::vector<Vector3> launches = launchesOver(1, c.stock, c.sinceLaunch);

    EXPECT_EQ(launches.size(), c.launches ? 1u : 0u);
}

// Each row after the first changes one value of "Holds", and each change alone ends the waiting.
// The pause works the other way round from the budget: holding starts only after more than 5
// seconds without a launch, so at 5.0 the computer still launches.
INSTANTIATE_TEST_SUITE_P(StrategicAi, FocusHold,
                         ::testing::Values(HoldCase{"Holds", 30.0f, 209.0f, 6.0f, 3, false},
                                           HoldCase{"StockOf210", 30.0f, 210.0f, 6.0f, 3, true},
                                           HoldCase{"LaunchedRecently", 30.0f, 209.0f, 5.0f, 3,
                                                    true},
                                           HoldCase{"ShortRange", 25.0f, 209.0f, 6.0f, 3, true},
                                           HoldCase{"EasySetting", 30.0f, 209.0f, 6.0f, 2, true}),
                         caseName);

TEST_F(StrategicAiTest, DunmarchEasySettingLaunchesAtTheFarEdgeAndRedirectsNobody) {
    for (const int difficulty : {2, 3}) {
        SCOPED_TRACE("difficulty " + std::to_string(difficulty));
        GameScript& game = startLevel(WhichGame::Dunmarch);
        PlayerPrefs::SetInt("newDifficulty", difficulty);
        addUnits({{"base", 2, Kind::spawn, 40.0f}, {"soldier", 1, Kind::ship, 20.0f}});
        ShipController& guard = addUnit({"guard", 2, Kind::ship, 30.0f});

        // The decision comes first because it chooses the focus; updateAiTarget then sends units
        // at it and would have nothing to work with in the opposite order.
        const std::vector<Vector3> launches = launchesOver(1, 1000.0f);
        game.updateAiTarget();

        ASSERT_EQ(launches.size(), 1u);
        const bool focus = difficulty > 2;
        // With a focus the base at 40 gives 40 - 6 = 34; on the easy setting the base is ignored.
        // The guard stands 10 from the soldier, well within the reach of 25, so only the missing
        // focus can leave it without a target.
        EXPECT_FLOAT_EQ(launches[0].z, focus ? 34.0f : kZMax);
        EXPECT_EQ(game.aiTarget.get() != nullptr, focus);
        EXPECT_EQ(guard.targetUnit.get() != nullptr, focus);
    }
}

// Upgrades --------------------------------------------------------------------------------------

struct UpgradeCase {
    const char* name;
    WhichGame variant;
    double share;  // of decisions that raise the structure a level
    float stock = 1000.0f;
    float levelTime = 1.0f;
    Kind kind = Kind::producer;
    float z = 80.0f;
    int team = 2;
    float attackedAgo = 100.0f;
};

// The defaults describe a quiet computer producer behind the far edge with ample stock, so each
// row spells out only what departs from that.
class Upgrades : public StrategicAiTest, public ::testing::WithParamInterface<UpgradeCase> {};

// The pause since the last launch stays short, so no decision launches.
TEST_P(Upgrades, RaiseQuietComputerStructuresNowAndThen) {
    const UpgradeCase& c = GetParam();
    GameScript& game = startLevel(c.variant);
    game.levelTime = c.levelTime;
    ShipController& ctrl = addUnit({"town", c.team, c.kind, c.z});
    // Leaves room above level 1, to which the structure is returned before every decision.
    ctrl.maxLevel = 3;
    runFrames(1);
    GameShip& body = *ctrl.GetComponent<GameShip>();
    body.energyGenRate = c.kind == Kind::producer ? 2.0f : 0.0f;
    // The frame above moves the game on, so the values a decision reads are set after it and hold
    // exactly what the row says.
    game.levelTime = c.levelTime;
    ctrl.timeSinceAttacked = c.attackedAgo;

    constexpr int kDecisions = 10000;
    int upgraded = 0;
    for (int i = 0; i < kDecisions; ++i) {
        // Starting again from level 1 with the same stock makes every decision an independent
        // trial of the same chance.
        ctrl.level = 1;
        game.energy[1] = c.stock;
        game.timeSinceSpawn2 = 0.0f;
        game.runAI();
        if (ctrl.level == 2) ++upgraded;
    }

    const double share = static_cast<double>(upgraded) / kDecisions;
    // The tolerance scales with the rate: 0.05 means 500 upgrades in 10000, give or take 100,
    // where the standard deviation is about 22. For a share of zero it is zero too, so a single
    // upgrade fails the row.
    EXPECT_NEAR(share, c.share, 0.2 * c.share);
}

// A forward producer is upgraded at 0.05 * (0.6 + 0.4 * 0.35) = 0.037, a rear structure that does
// not produce at 0.05 * 0.35 = 0.0175. In Saltreign a stock of 650 at time 400 is refused while
// 750 passes even at time 1000, so a large enough stock overrides the time limit. In Dunmarch 1400
// is refused and 1600 passes.
INSTANTIATE_TEST_SUITE_P(
    StrategicAi, Upgrades,
    ::testing::Values(
        UpgradeCase{"RearProducerOneInTwenty", kSalt, 0.05},
        UpgradeCase{"ForwardProducer", kSalt, 0.05 * (0.6 + 0.4 * 0.35), 1000.0f, 1.0f,
                    Kind::producer, 40.0f},
        UpgradeCase{"RearNonProducer", kSalt, 0.05 * 0.35, 1000.0f, 1.0f, Kind::structure},
        UpgradeCase{"TimeAllowsASmallStock", kSalt, 0.05, 250.0f, 100.0f},
        UpgradeCase{"NoMoreThan200", kSalt, 0.0, 200.0f, 0.0f},
        UpgradeCase{"BelowThresholdAndTime", kSalt, 0.0, 650.0f, 400.0f},
        UpgradeCase{"ThresholdOutweighsTime", kSalt, 0.05, 750.0f, 1000.0f},
        UpgradeCase{"AttackedSevenSecondsAgo", kSalt, 0.0, 1000.0f, 1.0f, Kind::producer, 80.0f, 2,
                    7.0f},
        UpgradeCase{"PlayerStructure", kSalt, 0.0, 1000.0f, 1.0f, Kind::producer, 80.0f, 1},
        UpgradeCase{"DunmarchOneInForty", kDmk, 0.025, 1600.0f, 1.0f},
        UpgradeCase{"DunmarchThresholdIs1500", kDmk, 0.0, 1400.0f, 800.0f}),
    caseName);

// Zephra ----------------------------------------------------------------------------------------

// A threatened rear structure and a player structure change nothing: only waves come.
TEST_F(StrategicAiTest, ZephraLaunchesWavesAtTheFarEdge) {
    GameScript& game = startLevel(WhichGame::Zephra);
    game.levelTime = 10.0f;
    addUnit({"rearTown", 2, Kind::producer, 80.0f, 10.0f}).timeSinceAttacked = 0.0f;
    addUnit({"town", 1, Kind::structure, 20.0f, 7.0f});

    // The time since the last launch is zero for every decision, yet each must bring a unit: the
    // pause that holds back the other variants does not apply to waves.
    const std::vector<Vector3> launches = launchesOver(100, 1000.0f, 0.0f);

    ASSERT_EQ(launches.size(), 100u);
    EXPECT_LE(minX(launches), -15.0f);
    EXPECT_GE(maxX(launches), 15.0f);
    for (Vector3 at : launches) {
        EXPECT_FLOAT_EQ(at.z, kZMax);
        // fmod keeps the sign of its first argument, so a column at -10 gives -0, which compares
        // equal to 0. A value just short of a multiple would leave nearly 5 and fail.
        EXPECT_FLOAT_EQ(std::fmod(at.x, 5.0f), 0.0f) << "the wave grid is 5 wide";
    }
}

}  // namespace
