// Launches of both sides in every variant, the Zephra waves, where a tap launches, the launch
// markers and effects, and the distance tests the level generator keeps features apart with.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ai/SpawningFixture.h"
#include "engine/Vector.h"
#include "levels/ObjectList.h"
#include "support/CaseNames.h"

namespace {

// Table rows print by name.
template <class Case>
requires requires(const Case& c) {
    // Only rows with a `name` member take this overload. EnemyClassCase has none, so it keeps
    // GoogleTest's default printing; without the constraint its instantiation would not compile.
    c.name;
}
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same unnamed
// namespace as the row types. Moved elsewhere, it would be silently ignored and the rows printed
// as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Rounding ---------------------------------------------------------------------------------------

TEST(RoundToMultiple, HalvesGoTowardZero) {
    struct Case {
        float n;
        float mult;
        float expected;
    };
    // The halves are exact in binary, so they are real ties: 7.5 / 5 is 1.5 and drops to one
    // multiple, 5, while 7.6 / 5 is 1.52 and goes up to 10. Negative values mirror this, -7.5
    // giving -5. Where -2.5 may come out as negative zero, EXPECT_FLOAT_EQ still takes it as equal
    // to 0.
    const std::vector<Case> cases = {
        {0.0f, 5.0f, 0.0f},    {2.5f, 5.0f, 0.0f},    {2.6f, 5.0f, 5.0f},
        {7.5f, 5.0f, 5.0f},    {7.6f, 5.0f, 10.0f},   {-2.5f, 5.0f, 0.0f},
        {-2.6f, 5.0f, -5.0f},  {-7.5f, 5.0f, -5.0f},  {-7.6f, 5.0f, -10.0f},
        {15.0f, 10.0f, 10.0f}, {15.1f, 10.0f, 20.0f}, {-23.0f, 10.0f, -20.0f},
        {0.26f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " to " << c.mult);
        EXPECT_FLOAT_EQ(GameScript::roundToMultiple(c.n, c.mult), c.expected);
    }
}

class RoundToMultipleInput : public GameTest {};

TEST_F(RoundToMultipleInput, AMultipleThatIsNotPositiveIsReportedAndLeavesTheValue) {
    // NaN stands beside zero and a negative because each ordered comparison with it is false: a
    // guard written as `mult <= 0` would let it through and the result would be NaN instead of the
    // untouched 7.6.
    for (float mult : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FLOAT_EQ(GameScript::roundToMultiple(7.6f, mult), 7.6f);
        EXPECT_THAT(takeErrors(), Contains(HasSubstr("roundToMultiple")));
    }
}

// The player's unit limit ------------------------------------------------------------------------

struct LimitCase {
    const char* name;
    WhichGame variant;
    // Left empty for Saltreign, whose launch picks its ship by the resources in hand and not by a
    // chosen kind.
    std::string activeUnitType;
    const char* message;
    float costOfOne;  // 0: this kind places nothing
};

// Both tests run on each row and differ by one ship: startLevel sets the limit to 18, and they put
// 18 and 19 ships on the field to pin down which side of the comparison the limit itself falls on.
class PlayerLimit : public SpawningTest, public ::testing::WithParamInterface<LimitCase> {
  protected:
    // Puts in place whatever a launch could need, so that the count of units is the one thing left
    // that can refuse it. The templates are assigned after startLevel, because that call creates
    // the manager they belong to.
    GameScript& prepare() {
        const LimitCase& c = GetParam();
        GameScript& game = startLevel(c.variant);
        game.ShipPrefab1 = &unitTemplate("ShipPrefab1", {.team = 1});
        game.ShipPrefabBig1 = &unitTemplate("ShipPrefabBig1", {.team = 1});
        if (c.variant == WhichGame::Dunmarch)
            GameScriptDmk::s_Game->unitGuy = &unitTemplate("unitGuy");
        game.activeUnitType = c.activeUnitType;
        // 300 pays for one launch in each row and stays below the 500 at which Saltreign would
        // take the big ship, so the price there is the small ship's 100.
        game.energy[0] = 300.0f;
        // Structures and the dead never count against the limit.
        addUnit(1, Vector3(0.0f, 0.0f, 60.0f), "building");
        // Zero in `health.x` makes the unit dead while its object still stands. Together with the
        // building it would lift the 18 ships of the first test to 20 if either kind were counted,
        // and that launch would then be refused.
        addUnit(1, Vector3(0.0f, 0.0f, 60.0f)).health.x = 0.0f;
        return game;
    }

    // The ships stand at z = 60, fifty away from the launches at z = 10. In Zephra a tap close to
    // an own unit sells it instead of placing anything, which would upset both the count and the
    // resources.
    static void addShips(int count) {
        for (int i = 0; i < count; ++i)
            addUnit(1, Vector3(static_cast<float>(i), -4.0f, 60.0f));
    }
};

TEST_P(PlayerLimit, ALaunchAtTheLimitStillGoesAhead) {
    GameScript& game = prepare();
    // 18 is not more than 18, so the launch goes through and leaves 19 on the field. The limit is
    // therefore a threshold for refusing the next launch, not a ceiling on the number of units.
    addShips(18);

    game.spawnShip(Vector3(0.0f, -4.0f, 10.0f));

    EXPECT_FLOAT_EQ(game.energy[0], 300.0f - GetParam().costOfOne);
    // Compares the text and not whether the label is visible, since a paid launch may show a
    // message of its own, such as "-100" in Saltreign.
    EXPECT_NE(notification().text, GetParam().message);
}

TEST_P(PlayerLimit, OneMoreThanTheLimitIsToldAndNothingIsPaid) {
    GameScript& game = prepare();
    addShips(19);
    // Taken after the 19 ships are added and before the launch, so the later comparison shows only
    // what the launch itself changed.
    const int before = game.numShipsOnTeam(1);

    game.spawnShip(Vector3(0.0f, -4.0f, 10.0f));

    EXPECT_EQ(notification().text, GetParam().message);
    EXPECT_TRUE(notificationShown());
    EXPECT_FLOAT_EQ(game.energy[0], 300.0f);
    EXPECT_EQ(game.numShipsOnTeam(1), before);
}

// The attack mode row places nothing and costs nothing, yet past the limit it gets the same
// message as the others. The count is thus checked before the kind is looked at, and moving the
// kind check forward would break that row.
INSTANTIATE_TEST_SUITE_P(
    Spawning, PlayerLimit,
    ::testing::Values(LimitCase{"Saltreign", WhichGame::Saltreign, "", "Max Ships", 100.0f},
                      LimitCase{"ZephraShip", WhichGame::Zephra, "pirate1", "Max Units", 100.0f},
                      LimitCase{"ZephraAttackMode", WhichGame::Zephra, "attack", "Max Units", 0.0f},
                      LimitCase{"Dunmarch", WhichGame::Dunmarch, "infantry", "Max Units", 100.0f}),
    caseName);

TEST_F(SpawningTest, TheTutorialStepThatExplainsUpgradesAllowsNoLaunch) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    game.ShipPrefab1 = &unitTemplate("ShipPrefab1", {.team = 1});
    // Enough for a small ship, which costs 100, so the tutorial step is the only reason for the
    // launch to be refused.
    game.energy[0] = 300.0f;
    game.tutorialStep = 9;

    game.spawnShip(Vector3(0.0f, -4.0f, 10.0f));

    EXPECT_FLOAT_EQ(game.energy[0], 300.0f);
    EXPECT_THAT(copiesOf("ShipPrefab1"), IsEmpty());
    EXPECT_EQ(game.tutorialStep, 9) << "only an upgrade ends the step";
}

TEST_F(SpawningTest, TheTutorialsLaunchStepsEndWithTheLaunch) {
    // Each pass loads its own level. The count of one ship at the end depends on that, because the
    // ship launched in step 6 would otherwise still be there for step 16 and make it two.
    for (int step : {6, 16}) {
        SCOPED_TRACE(step);
        GameScript& game = startLevel(WhichGame::Saltreign);
        game.ShipPrefab1 = &unitTemplate("ShipPrefab1", {.team = 1});
        game.energy[0] = 100.0f;
        game.tutorialStep = step;

        game.spawnShip(Vector3(0.0f, -4.0f, 10.0f));

        EXPECT_EQ(game.tutorialStep, step + 1);
        EXPECT_THAT(copiesOf("ShipPrefab1"), SizeIs(1)) << "and the launch goes ahead";
    }
}

TEST_F(SpawningTest, ALaunchPositionThatIsNotFiniteIsReportedAndLaunchesNothing) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    game.ShipPrefab1 = &unitTemplate("ShipPrefab1", {.team = 1});
    game.EnemyPrefab1 = &unitTemplate("EnemyPrefab1", {.team = 2});
    // Both sides can pay, so neither call can stop for lack of resources before it reaches the
    // position.
    game.energy = {300.0f, 300.0f};
    const float nan = std::numeric_limits<float>::quiet_NaN();

    game.spawnShip(Vector3(nan, -4.0f, 10.0f));
    // The computer's launches are clamped to the field, and a clamp would turn infinity into the
    // far edge, z = 70. The position has to be tested before the clamp for this call to be
    // reported at all.
    game.spawnShip2(0.0f, std::numeric_limits<float>::infinity());

    // One error for each call: the player's and the computer's launch both have to check the
    // position, the first in x and the second in z.
    EXPECT_THAT(takeErrors(), SizeIs(2));
    EXPECT_FLOAT_EQ(game.energy[0], 300.0f);
    EXPECT_FLOAT_EQ(game.energy[1], 300.0f);
    EXPECT_EQ(game.numAiShipsLaunched, 0);
}

// Saltreign --------------------------------------------------------------------------------------

struct ShipBuyCase {
    const char* name;
    float energy;
    const char* bought;  // template name, or nullptr for no launch
    float left;
    // The text expected on the label afterwards. A launch shows the price as a negative number,
    // while the row that is too poor expects no text, so a refusal for lack of resources is
    // silent.
    const char* notice = "";
};

class SaltreignPlayer : public SpawningTest, public ::testing::WithParamInterface<ShipBuyCase> {};

// The player keeps nothing in reserve, unlike the computer: exactly 500 already buys the big ship
// and leaves 0. One less, 499, buys the small one and leaves 399.
TEST_P(SaltreignPlayer, TakesTheBigShipWheneverItIsAffordable) {
    const ShipBuyCase& c = GetParam();
    GameScript& game = startLevel(WhichGame::Saltreign);
    game.ShipPrefab1 = &unitTemplate("ShipPrefab1", {.team = 1});
    game.ShipPrefabBig1 = &unitTemplate("ShipPrefabBig1", {.team = 1});
    game.energy[0] = c.energy;
    const Vector3 tap(4.0f, -4.0f, 12.0f);

    game.spawnShip(tap);

    EXPECT_FLOAT_EQ(game.energy[0], c.left);
    EXPECT_EQ(notification().text, c.notice);
    const std::vector<GameObject*> small = copiesOf("ShipPrefab1");
    const std::vector<GameObject*> big = copiesOf("ShipPrefabBig1");
    // Adds up both kinds, so a launch that made a small and a big ship would fail here. It is an
    // ASSERT because the code below calls front() on one of the two lists, which is undefined for
    // an empty one.
    ASSERT_EQ(small.size() + big.size(), c.bought ? 1u : 0u);
    EXPECT_THAT(copiesOf("LaunchIndicator"), SizeIs(c.bought ? 1 : 0));
    if (!c.bought) return;
    GameObject& unit = *(small.empty() ? big : small).front();
    EXPECT_EQ(unit.name(), std::string(c.bought) + "(Clone)");
    EXPECT_TRUE(nearVector(unit.transform().position(), tap, 1e-5f));
    EXPECT_EQ(unit.GetComponent<GameShip>()->team, 1);  // from its template
    EXPECT_FLOAT_EQ(game.timeSinceSpawn1, 0.0f);
    // The marker takes only x from the tap. Its height of 0.26 and its z of 33 are fixed, so the
    // tap's z of 12 leaves no trace in it.
    EXPECT_TRUE(nearVector(copiesOf("LaunchIndicator").front()->transform().position(),
                           Vector3(4.0f, 0.26f, 33.0f), 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(
    Spawning, SaltreignPlayer,
    ::testing::Values(ShipBuyCase{"TooPoor", 99.0f, nullptr, 99.0f},
                      ShipBuyCase{"SmallShip", 100.0f, "ShipPrefab1", 0.0f, "-100"},
                      ShipBuyCase{"JustShortOfBig", 499.0f, "ShipPrefab1", 399.0f, "-100"},
                      ShipBuyCase{"BigShip", 500.0f, "ShipPrefabBig1", 0.0f, "-500"},
                      ShipBuyCase{"BigShipWithChange", 650.0f, "ShipPrefabBig1", 150.0f, "-500"}),
    caseName);

struct ComputerShipCase {
    const char* name;
    WhichGame variant;
    float energy;
    const char* bought;
    float left;
};

class ComputerShip : public SpawningTest, public ::testing::WithParamInterface<ComputerShipCase> {};

// A big ship costs 500 and the computer wants another 100 left over, so it buys big from 600. At
// 599 it takes the small ship and keeps 499; at 600 it takes the big one and keeps the 100.
TEST_P(ComputerShip, KeepsASmallShipsWorthWhenBuyingBig) {
    const ComputerShipCase& c = GetParam();
    GameScript& game = startLevel(c.variant);
    game.EnemyPrefab1 = &unitTemplate("EnemyPrefab1", {.team = 2});
    game.EnemyPrefabBig1 = &unitTemplate("EnemyPrefabBig1", {.team = 2});
    game.energy[1] = c.energy;

    game.spawnShip2(3.0f, 40.0f);

    EXPECT_FLOAT_EQ(game.energy[1], c.left);
    // Here the counter stays at 0 when the computer is too poor. Dunmarch differs: its launches
    // count the attempt even if nothing could be bought.
    EXPECT_EQ(game.numAiShipsLaunched, c.bought ? 1 : 0);
    const std::vector<GameObject*> small = copiesOf("EnemyPrefab1");
    const std::vector<GameObject*> big = copiesOf("EnemyPrefabBig1");
    ASSERT_EQ(small.size() + big.size(), c.bought ? 1u : 0u);
    if (!c.bought) return;
    GameObject& unit = *(small.empty() ? big : small).front();
    EXPECT_EQ(unit.name(), std::string(c.bought) + "(Clone)");
    EXPECT_EQ(unit.GetComponent<GameShip>()->team, 2);
    EXPECT_FLOAT_EQ(game.timeSinceSpawn2, 0.0f);
}

// The Zephra row holds 900, well past the 600 threshold, and both enemy templates are assigned, so
// it is the variant alone that keeps the computer to the small ship.
INSTANTIATE_TEST_SUITE_P(
    Spawning, ComputerShip,
    ::testing::Values(ComputerShipCase{"TooPoor", WhichGame::Saltreign, 99.0f, nullptr, 99.0f},
                      ComputerShipCase{"Small", WhichGame::Saltreign, 100.0f, "EnemyPrefab1", 0.0f},
                      ComputerShipCase{"SmallBelowSixHundred", WhichGame::Saltreign, 599.0f,
                                       "EnemyPrefab1", 499.0f},
                      ComputerShipCase{"BigFromSixHundred", WhichGame::Saltreign, 600.0f,
                                       "EnemyPrefabBig1", 100.0f},
                      ComputerShipCase{"ZephraNeverBuysBig", WhichGame::Zephra, 900.0f,
                                       "EnemyPrefab1", 800.0f}),
    caseName);

// startLevel sets the field to x from -20 to 20 and z from 1.5 to 70. A request at (-35, 90)
// therefore lands at (-20, 70). In Zephra 7.6 becomes 10, and 2.5, a tie, becomes 0 as in the
// rounding test.
TEST_F(SpawningTest, TheComputerLaunchesInsideTheFieldFacingThePlayer) {
    struct Case {
        WhichGame variant;
        float x, z;
        Vector3 at;
    };
    // Zephra snaps the column to the five-unit grid before the clamp.
    const std::vector<Case> cases = {{WhichGame::Saltreign, 3.0f, 40.0f, {3.0f, -4.0f, 40.0f}},
                                     {WhichGame::Saltreign, -35.0f, 90.0f, {-20.0f, -4.0f, 70.0f}},
                                     {WhichGame::Saltreign, 25.0f, -3.0f, {20.0f, -4.0f, 1.5f}},
                                     {WhichGame::Zephra, 7.6f, 40.0f, {10.0f, -4.0f, 40.0f}},
                                     {WhichGame::Zephra, 2.5f, 40.0f, {0.0f, -4.0f, 40.0f}},
                                     {WhichGame::Zephra, 18.0f, 40.0f, {20.0f, -4.0f, 40.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        GameScript& game = startLevel(c.variant);
        game.EnemyPrefab1 = &unitTemplate("EnemyPrefab1", {.team = 2});
        game.energy[1] = 100.0f;

        game.spawnShip2(c.x, c.z);

        ASSERT_THAT(copiesOf("EnemyPrefab1"), SizeIs(1));
        const Transform& unit = copiesOf("EnemyPrefab1").front()->transform();
        EXPECT_TRUE(nearVector(unit.position(), c.at, 1e-4f));
        EXPECT_NEAR(unit.eulerAngles().y, 180.0f, 1e-3f);
        ASSERT_THAT(copiesOf("LaunchIndicator2"), SizeIs(1));
        // The marker has to show the column the ship really took. For the request at -35 it is
        // expected at -20, so it must be placed from the corrected x and not from the one passed
        // in.
        EXPECT_TRUE(nearVector(copiesOf("LaunchIndicator2").front()->transform().position(),
                               Vector3(c.at.x, 0.26f, 33.0f), 1e-4f));
    }
}

TEST_F(SpawningTest, TheComputerStopsOnlyWhenMoreThanItsLimitAreOut) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    game.EnemyPrefab1 = &unitTemplate("EnemyPrefab1", {.team = 2});
    game.energy[1] = 500.0f;
    // 19 against the default limit of 18 is one too many. The second half raises the limit to 19
    // and changes nothing else, so the same 19 ships no longer stop the launch.
    for (int i = 0; i < 19; ++i)
        addUnit(2, Vector3(static_cast<float>(i), -4.0f, 60.0f));

    game.spawnShip2(0.0f, 40.0f);
    EXPECT_EQ(game.numAiShipsLaunched, 0);
    EXPECT_FLOAT_EQ(game.energy[1], 500.0f);

    game.maxShipsPerTeam = 19.0f;
    game.spawnShip2(0.0f, 40.0f);
    EXPECT_EQ(game.numAiShipsLaunched, 1);
    EXPECT_THAT(copiesOf("EnemyPrefab1"), SizeIs(1));
}

// Dunmarch ---------------------------------------------------------------------------------------

const std::vector<std::string> kDmkTemplates = {"unitGuy",     "unitGirl", "unitGrenadier",
                                                "unitChopper", "unitTank", "unitMortarTank"};

// Shared by the tests of both sides. They recognise a launched unit by the name of its template,
// so startDunmarch registers each template under the name of the field it fills, and `launched`
// searches the same list of names.
class DunmarchLaunch : public SpawningTest {
  protected:
    GameScript& startDunmarch() {
        GameScript& game = startLevel(WhichGame::Dunmarch);
        GameScriptDmk& dmk = *GameScriptDmk::s_Game;
        // An array of pointers to members, matched by index with kDmkTemplates. The two orders
        // must agree: a swapped pair would put a template under another kind's name and make the
        // tests blame the wrong purchase.
        const Prefab* GameScriptDmk::*const fields[] = {
            &GameScriptDmk::unitGuy,     &GameScriptDmk::unitGirl, &GameScriptDmk::unitGrenadier,
            &GameScriptDmk::unitChopper, &GameScriptDmk::unitTank, &GameScriptDmk::unitMortarTank};
        // Dunmarch templates take the team they are sent.
        for (std::size_t i = 0; i < kDmkTemplates.size(); ++i)
            dmk.*fields[i] = &unitTemplate(kDmkTemplates[i], {.health = 77.0f, .maxLevel = 3});
        return game;
    }

    // The one unit launched from any Dunmarch template, or nullptr.
    static GameObject* launched() {
        std::vector<GameObject*> all;
        for (const std::string& name : kDmkTemplates) {
            for (GameObject* copy : copiesOf(name))
                all.push_back(copy);
        }
        // A non-fatal check, because the ASSERT macros can only be used in functions returning
        // void. Two units are reported here and the first is still returned, so the caller can go
        // on.
        EXPECT_LE(all.size(), 1u);
        return all.empty() ? nullptr : all.front();
    }
};

struct DmkPlayerCase {
    const char* name;
    std::string kind;
    // 2 asks for a hero. Other values buy the plain unit, as the row with level 3 shows.
    int level;
    float energy;
    const char* bought;  // nullptr: nothing happens, not even a message
    float paid = 0.0f;
    // Runs on the loaded game just before the launch, for rows that need a changed price or
    // factor.
    std::function<void(GameScript&)> adjust = {};
};

class DunmarchPlayer : public DunmarchLaunch,
                       public ::testing::WithParamInterface<DmkPlayerCase> {};

// A hero costs four times the plain unit: infantry 4 x 100 = 400, so 399 buys nothing, and a
// grenadier 4 x 160 = 640. There is no fallback to the plain unit when the hero is out of reach.
TEST_P(DunmarchPlayer, PaysTheKindsCostAndFourTimesItForAHero) {
    const DmkPlayerCase& c = GetParam();
    GameScript& game = startDunmarch();
    game.activeUnitType = c.kind;
    game.activeUnitLevel = c.level;
    game.energy[0] = c.energy;
    if (c.adjust) c.adjust(game);
    const Vector3 tap(-3.0f, 0.0f, 14.0f);

    game.spawnShip(tap);

    // Also covers the refused rows, whose `paid` stays at its default of 0, so their resources
    // must be untouched.
    EXPECT_FLOAT_EQ(game.energy[0], c.energy - c.paid);
    GameObject* unit = launched();
    if (!c.bought) {
        EXPECT_EQ(unit, nullptr);
        EXPECT_FALSE(notificationShown());
        return;
    }
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->name(), std::string(c.bought) + "(Clone)");
    // The cast matters: std::to_string on the float would give "100.000000" and never match the
    // label.
    EXPECT_EQ(notification().text, "-" + std::to_string(static_cast<int>(c.paid)));
    EXPECT_TRUE(nearVector(unit->transform().position(), tap));
    const auto& ctrl = *unit->GetComponent<ShipController>();
    EXPECT_EQ(unit->GetComponent<GameShip>()->team, 1);
    // The level on the unit follows the price. The tank asked for at level 3 is charged 400 as a
    // plain one and must also arrive at level 1.
    EXPECT_EQ(ctrl.level, c.level == 2 ? 2 : 1);
    EXPECT_FLOAT_EQ(game.timeSinceSpawn1, 0.0f);
    EXPECT_THAT(copiesOf("LaunchIndicator"), SizeIs(1));
}

// Prices here are 100 for infantry, 140 for a sniper, 400 for a tank and 600 for artillery. In the
// last row infantry is cut to 50 and 99 is in hand, yet nothing is bought: a floor of 100 applies
// before the price of the kind is considered.
INSTANTIATE_TEST_SUITE_P(
    Spawning, DunmarchPlayer,
    ::testing::Values(
        DmkPlayerCase{"Infantry", "infantry", 1, 100.0f, "unitGuy", 100.0f},
        DmkPlayerCase{"Artillery", "mortarTank", 1, 650.0f, "unitMortarTank", 600.0f},
        DmkPlayerCase{"SniperShort", "sniper", 1, 139.0f, nullptr},
        DmkPlayerCase{"HeroInfantry", "infantry", 2, 400.0f, "unitGuy", 400.0f},
        DmkPlayerCase{"HeroInfantryShort", "infantry", 2, 399.0f, nullptr},
        // The player's hero price is fixed; heroCostFactor prices only the computer's.
        DmkPlayerCase{"HeroIgnoresTheFactor", "grenadier", 2, 700.0f, "unitGrenadier", 640.0f,
                      [](GameScript& game) { game.heroCostFactor = 10.0f; }},
        DmkPlayerCase{"LevelThreeIsNoHero", "tank", 3, 400.0f, "unitTank", 400.0f},
        DmkPlayerCase{"UnknownKind", "zeppelin", 1, 1000.0f, nullptr},
        DmkPlayerCase{"NothingBelowAHundred", "infantry", 1, 99.0f, nullptr, 0.0f,
                      [](GameScript& game) { game.unitCosts[0] = 50; }}),
    caseName);

TEST_F(DunmarchLaunch, ThePlayersUnitIsToldItsTeamAndStartsFromItsTemplatesHealth) {
    GameScript& game = startDunmarch();
    game.activeUnitType = "sniper";
    game.energy[0] = 200.0f;
    // Effects need a quality above 1, and startLevel sets it to exactly 1, so without this line
    // there would be no splash to measure.
    QualityScript::s_qualityNum = 3;

    game.spawnShip(Vector3(2.0f, 0.0f, 10.0f));

    GameObject* unit = launched();
    ASSERT_NE(unit, nullptr);
    // The template was given 77 and not the default 100 of UnitSpec, so a base health that was
    // never taken over from the template cannot pass by chance.
    EXPECT_FLOAT_EQ(unit->GetComponent<ShipController>()->baseHealth, 77.0f);  // preStart
    // The launch effects rise above the soldiers' heads.
    ASSERT_THAT(copiesOf("splashBigFX"), SizeIs(1));
    // With the launch at height 0 the splash is expected at 6. The Saltreign test below finds it
    // only 2 above its launch point, at -2 for a launch at -4.
    EXPECT_TRUE(nearVector(copiesOf("splashBigFX").front()->transform().position(),
                           Vector3(2.0f, 6.0f, 10.0f)));
}

// A seed whose first draw from the shared generator lies strictly between lo and hi.
int seedDrawingBetween(float lo, float hi) {
    // Searching for the seed keeps the tests free of fixed numbers tied to one generator. The
    // search leaves the shared generator one draw further on, so the caller has to set the
    // returned seed again before the launch; otherwise the launch would see the second draw.
    for (int seed = 1; seed < 100000; ++seed) {
        Random::setSeed(seed);
        const float draw = Random::value();
        if (draw > lo && draw < hi) return seed;
    }
    // Reports the empty range without ending the test, and the seed returned after it lets the
    // caller carry on. A range that is too narrow therefore shows up as this message next to
    // whatever fails later.
    ADD_FAILURE() << "no seed draws between " << lo << " and " << hi;
    return 1;
}

struct DmkComputerCase {
    const char* name;
    // Bounds on the random draw that decides where in its list of purchases the computer starts
    // looking. The test turns them into a seed.
    float drawLo, drawHi;
    float energy;
    const char* bought;
    float paid;
    bool hero = false;
    std::function<void(GameScript&)> adjust = {};
};

class DunmarchComputer : public DunmarchLaunch,
                         public ::testing::WithParamInterface<DmkComputerCase> {};

// A high draw opens the expensive rows, and the computer then moves down until one is both
// unlocked and affordable. The outcome thus depends on three things at once, and each table row
// varies one of them.
TEST_P(DunmarchComputer, BuysTheFirstRowItsDrawResourcesAndUnlocksAllow) {
    const DmkComputerCase& c = GetParam();
    GameScript& game = startDunmarch();
    // Has to come before `adjust`, since some rows lock kinds again and a later fill would undo
    // that.
    game.unitUnlocked.fill(true);  // a player who has unlocked every kind
    game.energy[1] = c.energy;
    if (c.adjust) c.adjust(game);
    // Seeded as the last step before the launch, so that no draw made while the level loads can
    // use up the one the row is about.
    Random::setSeed(seedDrawingBetween(c.drawLo, c.drawHi));

    game.spawnShip2(-30.0f, 50.0f);

    EXPECT_FLOAT_EQ(game.energy[1], c.energy - c.paid);
    // Expected to be 1 even in the row where nothing is bought, which is why it stands before the
    // check for a missing unit.
    EXPECT_EQ(game.numAiShipsLaunched, 1);
    GameObject* unit = launched();
    if (!c.bought) {
        EXPECT_EQ(unit, nullptr);
        return;
    }
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->name(), std::string(c.bought) + "(Clone)");
    EXPECT_EQ(unit->GetComponent<GameShip>()->team, 2);
    EXPECT_EQ(unit->GetComponent<ShipController>()->level, c.hero ? 2 : 1);
    // The requested x of -30 is clamped to the field's edge at -20. The height is -4, where the
    // player's Dunmarch units keep the height of the tap.
    EXPECT_TRUE(nearVector(unit->transform().position(), Vector3(-20.0f, -4.0f, 50.0f)));
    EXPECT_NEAR(unit->transform().eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_THAT(copiesOf("LaunchIndicator2"), SizeIs(1));
}

// The start-up reads the player's unlocks from the store, and the computer keeps to them: with
// only the tank unlocked, the highest draw buys a tank; in a skirmish every kind is open.
TEST_F(DunmarchLaunch, ComputerLaunchesOnlyWhatThePlayerHasUnlocked) {
    struct Case {
        const char* prefix;
        const char* bought;
        float paid;
    };
    for (const Case c :
         {Case{"dmkA", "unitTank", 400.0f}, Case{"dmkrand", "unitMortarTank", 2400.0f}}) {
        SCOPED_TRACE(c.prefix);
        // Prefix and unlock are stored before startDunmarch because the level reads them while it
        // starts. Set afterwards they would not reach the unlocks the computer goes by.
        PlayerPrefs::SetString("levelPrefix", c.prefix);
        PlayerPrefs::SetInt("unitUnlocked4", 1);
        GameScript& game = startDunmarch();
        game.energy[1] = 5000.0f;
        // The highest draws reach for hero artillery first. That costs 4 x 600 = 2400 and is
        // bought in the skirmish; with only id 4 unlocked the heroes and the artillery drop out
        // and the plain tank at 400 is left.
        Random::setSeed(seedDrawingBetween(0.92f, 1.0f));

        game.spawnShip2(-30.0f, 50.0f);

        EXPECT_FLOAT_EQ(game.energy[1], 5000.0f - c.paid);
        ASSERT_NE(launched(), nullptr);
        EXPECT_EQ(launched()->name(), std::string(c.bought) + "(Clone)");
    }
}

// Ids from 6 up are the heroes, 11 being the hero artillery. The plain kinds below 6 keep their
// state, so the row using this still finds artillery open and pays 600 for it instead of 2400.
void lockHeroes(GameScript& game) {
    for (int id = 6; id < GameScript::kUnitCount; ++id)
        game.unitUnlocked[id] = false;
}

// One short of 2400 the computer falls to the hero tank at 4 x 400 = 1600. With a factor of 2 hero
// artillery costs 1200. In the middle range a plain tank is bought although heroes are unlocked
// and 5000 is in hand, so the draw also caps how high it reaches.
INSTANTIATE_TEST_SUITE_P(
    Spawning, DunmarchComputer,
    ::testing::Values(
        DmkComputerCase{"HeroArtillery", 0.92f, 1.0f, 2400.0f, "unitMortarTank", 2400.0f, true},
        DmkComputerCase{"ShortOfHeroArtilleryTakesHeroTank", 0.92f, 1.0f, 2399.0f, "unitTank",
                        1600.0f, true},
        DmkComputerCase{"LockedHeroArtilleryTakesHeroTank", 0.92f, 1.0f, 5000.0f, "unitTank",
                        1600.0f, true, [](GameScript& game) { game.unitUnlocked[11] = false; }},
        DmkComputerCase{"NoHeroesTakesArtillery", 0.92f, 1.0f, 5000.0f, "unitMortarTank", 600.0f,
                        false, lockHeroes},
        DmkComputerCase{"HeroPriceFollowsTheFactor", 0.92f, 1.0f, 5000.0f, "unitMortarTank",
                        1200.0f, true, [](GameScript& game) { game.heroCostFactor = 2.0f; }},
        DmkComputerCase{"MiddleDrawTakesTank", 0.44f, 0.52f, 5000.0f, "unitTank", 400.0f},
        DmkComputerCase{"LowDrawTakesSniper", 0.12f, 0.20f, 140.0f, "unitGirl", 140.0f},
        DmkComputerCase{"SniperUnaffordableTakesInfantry", 0.12f, 0.20f, 139.0f, "unitGuy", 100.0f},
        DmkComputerCase{"LowestDrawTakesInfantry", 0.0f, 0.12f, 5000.0f, "unitGuy", 100.0f},
        // Plain infantry needs no unlock.
        DmkComputerCase{"AllLockedTakesInfantry", 0.92f, 1.0f, 5000.0f, "unitGuy", 100.0f, false,
                        [](GameScript& game) { game.unitUnlocked.fill(false); }},
        // The attempt counts even when the cheapest kind is out of reach.
        DmkComputerCase{"CheapestOutOfReach", 0.0f, 1.0f, 120.0f, nullptr, 0.0f, false,
                        [](GameScript& game) { game.unitCosts[0] = 150; }}),
    caseName);

// Zephra: the player's placements
// ------------------------------------------------------------------

struct WaveTemplate {
    // Serves both as the name the template is registered under and as the name its copies are
    // searched by, so the two cannot drift apart.
    const char* name;
    const Prefab* GameZephra::*field;
};
// Used by startZephra to fill the fields and by launchedEnemies to find the results. A new kind of
// wave enemy has to be added here, or its launches would go uncounted.
const WaveTemplate kWaveEnemies[] = {{"bug1", &GameZephra::bug1},   {"bug2", &GameZephra::bug2},
                                     {"bug3", &GameZephra::bug3},   {"bug4", &GameZephra::bug4},
                                     {"ship1", &GameZephra::ship1}, {"ship2", &GameZephra::ship2},
                                     {"ship3", &GameZephra::ship3}, {"ship4", &GameZephra::ship4}};

class ZephraLaunch : public SpawningTest {
  protected:
    GameScript& startZephra() {
        GameScript& game = startLevel(WhichGame::Zephra);
        // The cannon hangs on a child object. The placement test needs it to see that the aiming
        // type reaches the cannons of the placed ship.
        game.ShipPrefab1 = &unitTemplate("ShipPrefab1", {.team = 1, .withCannon = true});
        GameZephra& waves = *GameZephra::s_GameZephra;
        waves.goldGen = &unitTemplate("goldGen", {.team = 1, .unitType = "building"});
        waves.blocking = &unitTemplate("blocking", {.team = 1, .unitType = "building"});
        // No enemy class in the table below has a health of 3, so a unit that still shows 3 was
        // never given the health of its class.
        for (const WaveTemplate& enemy : kWaveEnemies)
            waves.*enemy.field = &unitTemplate(enemy.name, {.team = 2, .health = 3.0f});
        return game;
    }

    // Every unit launched from a wave template.
    static std::vector<GameObject*> launchedEnemies() {
        std::vector<GameObject*> all;
        for (const WaveTemplate& enemy : kWaveEnemies) {
            for (GameObject* copy : copiesOf(enemy.name))
                all.push_back(copy);
        }
        return all;
    }
};

struct PlacementCase {
    const char* name;
    std::string kind;
    float energy;
    const char* placed;  // nullptr: nothing placed, nothing paid
    float paid = 0.0f;
    float y = 0.0f;
    float yaw = 0.0f;
    // Empty for kinds without a cannon, which ends the test before it looks for one.
    std::optional<CannonTypeAiming> aiming = std::nullopt;
};

class ZephraPlacement : public ZephraLaunch, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ZephraPlacement, PlacesTheKindWhereTappedAndItNeverMoves) {
    const PlacementCase& c = GetParam();
    GameScript& game = startZephra();
    game.activeUnitType = c.kind;
    game.energy[0] = c.energy;
    // At this quality an effect would be allowed, so finding no splash shows that placements leave
    // it out. With the 1 from startLevel the check would pass for the wrong reason.
    QualityScript::s_qualityNum = 5;

    game.spawnShip(Vector3(6.0f, -4.0f, 12.0f));

    EXPECT_FLOAT_EQ(game.energy[0], c.energy - c.paid);
    // Placements show no marker, effect or message.
    EXPECT_THAT(copiesOf("LaunchIndicator"), IsEmpty());
    EXPECT_THAT(copiesOf("splashBigFX"), IsEmpty());
    EXPECT_FALSE(notificationShown());
    const std::vector<GameObject*> placed =
        c.placed ? copiesOf(c.placed) : std::vector<GameObject*>{};
    if (!c.placed) {
        // Looks through all three placeable templates, so an unknown kind that fell back to some
        // default placement would be noticed.
        for (const char* name : {"ShipPrefab1", "goldGen", "blocking"})
            EXPECT_THAT(copiesOf(name), IsEmpty()) << name;
        return;
    }
    ASSERT_THAT(placed, SizeIs(1));
    const GameObject& unit = *placed.front();
    // x and z come from the tap, the height from the kind: ships sit at -4, the town and the rock
    // at 0, although the tap was at -4 each time.
    EXPECT_TRUE(nearVector(unit.transform().position(), Vector3(6.0f, c.y, 12.0f)));
    EXPECT_NEAR(unit.transform().eulerAngles().y, c.yaw, 1e-3f);
    EXPECT_FALSE(unit.GetComponent<ShipController>()->canMove);
    EXPECT_FLOAT_EQ(game.timeSinceSpawn1, 0.0f);
    if (!c.aiming) return;
    // The cannons start with the aiming type, so their firing arc is the narrow one.
    runFrames(1);
    const Cannon& cannon = *unit.GetComponentInChildren<Cannon>();
    EXPECT_EQ(cannon.cannonTypeAiming, *c.aiming);
    EXPECT_EQ(cannon.cannonTypeVisual, CannonTypeVisual::cannonball);
    // maxYaw is 10 for the ship turned broadside and 30 for the one facing ahead.
    EXPECT_FLOAT_EQ(cannon.maxYaw,
                    *c.aiming == CannonTypeAiming::veryNarrowCannonball ? 10.0f : 30.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Spawning, ZephraPlacement,
    ::testing::Values(PlacementCase{"PirateBroadside", "pirate1", 100.0f, "ShipPrefab1", 100.0f,
                                    -4.0f, 90.0f, CannonTypeAiming::veryNarrowCannonball},
                      PlacementCase{"PirateAhead", "pirate2", 150.0f, "ShipPrefab1", 100.0f, -4.0f,
                                    0.0f, CannonTypeAiming::narrowCannonball},
                      PlacementCase{"PirateShort", "pirate1", 99.0f, nullptr},
                      PlacementCase{"Town", "town", 100.0f, "goldGen", 100.0f},
                      PlacementCase{"Rock", "rock", 40.0f, "blocking", 40.0f},
                      PlacementCase{"RockShort", "rock", 39.0f, nullptr},
                      PlacementCase{"AttackModePlacesNothing", "attack", 1000.0f, nullptr},
                      PlacementCase{"UnknownKind", "castle", 1000.0f, nullptr}),
    caseName);

// The distance is measured in three dimensions: 4 in height and 3 in z give 5, which is under the
// 6 that counts as clear. Such a tap is a sale and nothing else; the active rock is not placed as
// well, and the 200 become 250.
TEST_F(ZephraLaunch, ATapOnAnOwnPlacementSellsItForFifty) {
    GameScript& game = startZephra();
    game.activeUnitType = "rock";
    game.energy[0] = 200.0f;
    GameShip& rock = addUnit(1, Vector3(3.0f, 0.0f, 10.0f), "building", "rock");
    // The label is an object of its own and not a child of the rock, so removing the rock would
    // leave it hanging in the scene unless the sale removes it too.
    GameObject& label = GameObject::Create("healthLabel");
    rock.GetComponent<ShipController>()->labelHp = Ref<GameObject>(label);

    game.spawnShip(Vector3(3.0f, -4.0f, 13.0f));  // 5 from the rock

    EXPECT_TRUE(rock.gameObject().destroyRequested());
    EXPECT_TRUE(label.destroyRequested());
    EXPECT_FLOAT_EQ(game.energy[0], 250.0f);  // a rock cost 40, but sells for 50
    EXPECT_THAT(copiesOf("blocking"), IsEmpty());

    // Sold already: a second tap there places a new rock.
    game.spawnShip(Vector3(3.0f, -4.0f, 13.0f));
    // No frame has run since the sale, so the rock is only marked for removal. The second tap must
    // look past it; otherwise it would be sold twice. The new rock costs 40, which takes 250 to
    // 210.
    EXPECT_THAT(copiesOf("blocking"), SizeIs(1));
    EXPECT_FLOAT_EQ(game.energy[0], 210.0f);
}

// canSpawnAtPosZephra is more than a question: it also sells an own unit it finds near the tap and
// then answers false. Each case therefore checks the answer, which units were sold and the 50 paid
// for each sale.
TEST_F(ZephraLaunch, WhatIsNearATapDecidesThePlacement) {
    struct Near {
        int team;
        Vector3 at;
        bool withController = true;
    };
    struct Case {
        const char* name;
        std::vector<Near> units;
        bool allowed;
        std::vector<bool> sold;  // by unit
    };
    const Vector3 tap(0.0f, 0.0f, 10.0f);
    // The enemy in the second case is 5 away (3 up, 4 ahead) and blocks, while exactly 6 away is
    // clear. Where an enemy is listed before an own unit, the enemy decides and the own unit is
    // not sold, though it stands right on the tap.
    const std::vector<Case> cases = {
        {"Empty", {}, true, {}},
        {"EnemyBlocks", {{2, {0.0f, 3.0f, 14.0f}}}, false, {false}},
        {"SixAwayIsClear",
         {{1, {0.0f, 0.0f, 16.0f}}, {2, {6.0f, 0.0f, 10.0f}}},
         true,
         {false, false}},
        {"NeutralIsPassedOver",
         {{0, {0.0f, 0.0f, 11.0f}}, {1, {0.0f, 0.0f, 15.0f}}},
         false,
         {false, true}},
        {"NeutralAloneAllows", {{0, {0.0f, 0.0f, 11.0f}}}, true, {false}},
        {"FirstListedDecides",
         {{2, {0.0f, 0.0f, 15.0f}}, {1, {0.0f, 0.0f, 10.0f}}},
         false,
         {false, false}},
        {"BodiesWithoutControllerIgnored", {{1, {0.0f, 0.0f, 10.0f}, false}}, true, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScript& game = startZephra();
        game.energy[0] = 0.0f;
        std::vector<GameShip*> bodies;
        for (const Near& unit : c.units) {
            if (unit.withController) {
                bodies.push_back(&addUnit(unit.team, unit.at));
                continue;
            }
            // Built by hand because addUnit always attaches a controller, and this case needs a
            // body without one.
            GameObject& bare = GameObject::Create("bare");
            bare.transform().setPosition(unit.at);
            GameShip& body = bare.AddComponent<GameShip>();
            body.team = unit.team;
            bodies.push_back(&body);
        }

        EXPECT_EQ(game.canSpawnAtPosZephra(tap), c.allowed);

        int soldCount = 0;
        // `sold` is read by the index of the unit, so a row must list as many flags as units, in
        // the same order.
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            EXPECT_EQ(bodies[i]->gameObject().destroyRequested(), c.sold[i]) << i;
            soldCount += c.sold[i] ? 1 : 0;
        }
        EXPECT_FLOAT_EQ(game.energy[0], 50.0f * static_cast<float>(soldCount));
    }
}

// Zephra: the waves
// --------------------------------------------------------------------------------

TEST_F(ZephraLaunch, AQuietSpellBeforeTheFinalEnemyWhichComesOnce) {
    struct Step {
        float levelTime;
        int launchedSoFar;
    };
    // The final enemy is of class u + 26 at t = 5; with u = 1 that is bug1 at 250.
    const std::vector<Step> steps = {{150.0f, 1}, {150.5f, 1}, {155.0f, 1}, {159.9f, 1},
                                     {160.0f, 2}, {161.0f, 2}, {175.0f, 2}};
    GameScript& game = startZephra();
    // The final enemy's class is 1 + 5 + 21 = 27, within the 25 to 34 that map to bug1 at 250.
    // This makes it distinguishable from the ordinary launch at 150.
    GameZephra::s_GameZephra->alienUnitLevels = 1;
    game.energy[1] = 1000.0f;
    // Well above the two units launched, so the refusals between 150.5 and 159.9 and after 160 can
    // only come from the timing.
    game.maxShipsPerTeam = 100.0f;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.levelTime);
        game.levelTime = step.levelTime;
        game.spawnShipEnemyZephra(0.0f, 50.0f);
        EXPECT_EQ(game.numAiShipsLaunched, step.launchedSoFar);
        EXPECT_THAT(launchedEnemies(), SizeIs(step.launchedSoFar));
    }
    EXPECT_TRUE(game.finalEnemySent);
    // Two launches at 100 each out of 1000. The refused calls cost nothing.
    EXPECT_FLOAT_EQ(game.energy[1], 800.0f);
    // The first launch is drawn around u + t = 6, which no bug1 reaches.
    ASSERT_THAT(copiesOf("bug1"), SizeIs(1));
    EXPECT_FLOAT_EQ(copiesOf("bug1").front()->GetComponent<GameShip>()->health.y, 250.0f);
}

struct EnemyClassCase {
    int enemyClass;
    const char* templateName;  // nullptr: beyond the table
    float health;
    float speed;
};

class EnemyClasses : public ZephraLaunch, public ::testing::WithParamInterface<EnemyClassCase> {};

// The final enemy's class is u + t + 21 without a draw, so the wave offset picks the class.
TEST_P(EnemyClasses, MapToTemplateHealthAndSpeed) {
    const EnemyClassCase& c = GetParam();
    GameScript& game = startZephra();
    game.levelTime = 165.0f;  // t = 5
    // Solves class = offset + 5 + 21 for the offset. Class 9 needs -17, so the offset goes below
    // zero for the weakest rows.
    GameZephra::s_GameZephra->alienUnitLevels = c.enemyClass - 26;
    // Covers the price of 100 and leaves 200, so an extra charge or a missing one would both show.
    game.energy[1] = 300.0f;

    game.spawnShipEnemyZephra(-7.6f, 80.0f);

    // Paid and counted whether or not a unit comes.
    EXPECT_FLOAT_EQ(game.energy[1], 200.0f);
    // Past the end of the table the launch is still paid for and counted, but no unit and no
    // marker appear.
    EXPECT_EQ(game.numAiShipsLaunched, 1);
    const std::vector<GameObject*> enemies = launchedEnemies();
    if (!c.templateName) {
        EXPECT_THAT(enemies, IsEmpty());
        EXPECT_THAT(copiesOf("LaunchIndicator2"), IsEmpty());
        return;
    }
    ASSERT_THAT(enemies, SizeIs(1));
    const GameObject& enemy = *enemies.front();
    EXPECT_EQ(enemy.name(), std::string(c.templateName) + "(Clone)");
    const GameShip& body = *enemy.GetComponent<GameShip>();
    EXPECT_FLOAT_EQ(body.health.x, c.health);
    EXPECT_FLOAT_EQ(body.health.y, c.health);
    // The base health has to be set along with the two health values; taken from the template it
    // would still be 3.
    EXPECT_FLOAT_EQ(enemy.GetComponent<ShipController>()->baseHealth, c.health);
    EXPECT_FLOAT_EQ(body.maxMovementSpeed, c.speed);
    // x goes from -7.6 to the nearest multiple of five, -10, and z from 80 to the field's edge at
    // 70, as in the computer's other launches.
    EXPECT_TRUE(nearVector(enemy.transform().position(), Vector3(-10.0f, -4.0f, 70.0f)));
    EXPECT_NEAR(enemy.transform().eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_FLOAT_EQ(game.timeSinceSpawn2, 0.0f);
    ASSERT_THAT(copiesOf("LaunchIndicator2"), SizeIs(1));
    EXPECT_FLOAT_EQ(copiesOf("LaunchIndicator2").front()->transform().position().x, -10.0f);
}

// Apart from 9 and the classes beyond the table, the rows give the first and last class of a band,
// so a boundary shifted by one fails. Strength does not simply rise with the class: 80 to 84 are
// bug2 with 750 health at speed 3, after 6000 at speed 1. The rows have no name, so the class
// number names the test and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Spawning, EnemyClasses,
    ::testing::Values(
        EnemyClassCase{9, "bug4", 10.0f, 1.0f}, EnemyClassCase{10, "bug4", 10.0f, 3.0f},
        EnemyClassCase{14, "bug4", 10.0f, 3.0f}, EnemyClassCase{15, "bug4", 50.0f, 1.0f},
        EnemyClassCase{24, "bug4", 50.0f, 1.0f}, EnemyClassCase{25, "bug1", 250.0f, 1.0f},
        EnemyClassCase{34, "bug1", 250.0f, 1.0f}, EnemyClassCase{35, "bug1", 250.0f, 3.0f},
        EnemyClassCase{39, "bug1", 250.0f, 3.0f}, EnemyClassCase{40, "bug1", 1250.0f, 1.0f},
        EnemyClassCase{49, "bug1", 1250.0f, 1.0f}, EnemyClassCase{50, "ship1", 1250.0f, 1.0f},
        EnemyClassCase{59, "ship1", 1250.0f, 1.0f}, EnemyClassCase{60, "ship2", 4000.0f, 1.0f},
        EnemyClassCase{69, "ship2", 4000.0f, 1.0f}, EnemyClassCase{70, "bug2", 6000.0f, 1.0f},
        EnemyClassCase{79, "bug2", 6000.0f, 1.0f}, EnemyClassCase{80, "bug2", 750.0f, 3.0f},
        EnemyClassCase{84, "bug2", 750.0f, 3.0f}, EnemyClassCase{85, "bug2", 4000.0f, 1.0f},
        EnemyClassCase{94, "bug2", 4000.0f, 1.0f}, EnemyClassCase{95, "bug3", 100000.0f, 1.0f},
        EnemyClassCase{109, "bug3", 100000.0f, 1.0f}, EnemyClassCase{110, "bug3", 500000.0f, 1.0f},
        EnemyClassCase{119, "bug3", 500000.0f, 1.0f}, EnemyClassCase{120, "ship3", 500000.0f, 1.0f},
        EnemyClassCase{129, "ship3", 500000.0f, 1.0f},
        EnemyClassCase{130, "ship4", 1500000.0f, 1.0f},
        EnemyClassCase{149, "ship4", 1500000.0f, 1.0f}, EnemyClassCase{150, nullptr, 0.0f, 0.0f},
        EnemyClassCase{400, nullptr, 0.0f, 0.0f}),
    [](const auto& info) { return "Class" + std::to_string(info.param.enemyClass); });

// Before the final enemy the class is drawn around u + t: ten classes from it, one in twenty
// launches something weaker below it, one in fifty a class 11 to 14 above it.
TEST_F(ZephraLaunch, OrdinaryEnemiesComeFromTheWavesBandWithRareWeakerAndStrongerOnes) {
    struct Case {
        int offset;
        float levelTime;  // t is its whole seconds over 30
    };
    constexpr int kLaunches = 1000;
    // Two ways to the same band: 30 + 0, and 28 + 2, since 89 whole seconds over 30 give 2 with
    // the remainder dropped. Both must give the same spread; rounding 89.9 up to 3 would move the
    // second band to 31.
    for (const Case& c : {Case{30, 0.0f}, Case{28, 89.9f}}) {
        SCOPED_TRACE(c.offset);
        GameScript& game = startZephra();
        GameZephra::s_GameZephra->alienUnitLevels = c.offset;
        game.levelTime = c.levelTime;
        game.maxShipsPerTeam = 1e6f;
        // Exactly the price of all launches. The unit limit is raised for the same purpose, so
        // that none of the thousand is refused and the shares can be read as counts.
        game.energy[1] = 100.0f * kLaunches;
        // A fixed seed makes the counts repeatable, so the bounds below cannot fail now and then
        // by chance.
        Random::setSeed(7);
        for (int i = 0; i < kLaunches; ++i)
            game.spawnShipEnemyZephra(0.0f, 50.0f);

        // Band 30-39: bug1 at 250 (speed 3 from 35); weaker: bug4; stronger 41-44: bug1 at 1250.
        int band = 0, fastInBand = 0, weaker = 0, stronger = 0;
        for (const GameObject* enemy : launchedEnemies()) {
            const GameShip& body = *enemy->GetComponent<GameShip>();
            // Tested by name before the healths, because bug4 comes with more than one health
            // across the classes below the band.
            if (enemy->name() == "bug4(Clone)") {
                ++weaker;
            } else if (body.health.y == 250.0f) {
                ++band;
                if (body.maxMovementSpeed == 3.0f) ++fastInBand;
            } else if (body.health.y == 1250.0f) {
                ++stronger;
            } else {
                ADD_FAILURE() << "unexpected " << enemy->name() << " at " << body.health.y;
            }
        }
        EXPECT_EQ(band + weaker + stronger, kLaunches);
        // One in twenty of 1000 is about 50 and one in fifty about 20. The bounds leave wide room
        // around both, enough for another generator but not for a swapped or missing chance.
        EXPECT_GT(weaker, 25);
        EXPECT_LT(weaker, 80);
        EXPECT_GT(stronger, 8);
        EXPECT_LT(stronger, 40);
        // The fast classes 35 to 39 are half of the band 30 to 39, so about half of its units
        // should be fast if the draw within the band is even.
        EXPECT_GT(fastInBand, band * 4 / 10);
        EXPECT_LT(fastInBand, band * 6 / 10);
    }
}

// Where a tap launches
// -----------------------------------------------------------------------------

struct Base {
    float z;
    int team = 1;
    // The defaults describe a base that counts. A row overrides one of these fields to show that
    // it alone rules the base out.
    bool spawnPoint = true;
    bool beingCaptured = false;
};

struct DepthCase {
    const char* name;
    WhichGame variant;
    std::vector<Base> bases;  // in registry order
    float tapZ;
    float depth;
};

class TapDepth : public SpawningTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(TapDepth, JustAheadOfTheFurthestOwnBaseBehindTheTap) {
    const DepthCase& c = GetParam();
    GameScript& game = startLevel(c.variant);
    for (const Base& base : c.bases) {
        // The base stands at x = 5 and the tap is at x = -8, so a base serves the whole width of
        // the field and not only its own column.
        GameShip& body = addUnit(base.team, Vector3(5.0f, 0.0f, base.z), "building");
        body.GetComponent<ShipController>()->spawnPoint = base.spawnPoint;
        body.beingCaptured = base.beingCaptured;
    }

    EXPECT_FLOAT_EQ(game.findSpawnZForPos(Vector3(-8.0f, -4.0f, c.tapZ)), c.depth);
}

// The depth starts at 1.5 and only a base beyond the depth so far can raise it. Bases at 10 then
// 20 give 16, then 26. With 10 before 14 the first gives 16, and 14 is no longer beyond that; in
// the reverse order 14 gives 20. A base level with the tap does not count.
INSTANTIATE_TEST_SUITE_P(
    Spawning, TapDepth,
    ::testing::Values(
        DepthCase{"NoBaseLaunchesAtTheFieldsStart", WhichGame::Saltreign, {}, 30.0f, 1.5f},
        DepthCase{"SaltreignSixAhead", WhichGame::Saltreign, {{10.0f}}, 30.0f, 16.0f},
        DepthCase{"DunmarchFourAhead", WhichGame::Dunmarch, {{10.0f}}, 30.0f, 14.0f},
        DepthCase{"ZephraPlacesAtTheStart", WhichGame::Zephra, {{10.0f}}, 30.0f, 1.5f},
        DepthCase{"BaseAheadOfTheTap", WhichGame::Saltreign, {{40.0f}}, 30.0f, 1.5f},
        DepthCase{"TapLevelWithTheBase", WhichGame::Saltreign, {{10.0f}}, 10.0f, 1.5f},
        DepthCase{"BaseBehindTheStart", WhichGame::Saltreign, {{1.0f}}, 30.0f, 1.5f},
        DepthCase{"ComputersBase", WhichGame::Saltreign, {{10.0f, 2}}, 30.0f, 1.5f},
        DepthCase{"NotASpawnPoint", WhichGame::Saltreign, {{10.0f, 1, false}}, 30.0f, 1.5f},
        DepthCase{"BeingCaptured", WhichGame::Dunmarch, {{10.0f, 1, true, true}}, 30.0f, 1.5f},
        DepthCase{"FurthestOfTwo", WhichGame::Saltreign, {{20.0f}, {10.0f}}, 30.0f, 26.0f},
        DepthCase{
            "FurthestOfTwoListedLast", WhichGame::Saltreign, {{10.0f}, {20.0f}}, 30.0f, 26.0f},
        // A base within the lead of one already taken is passed over, so order decides.
        DepthCase{"CloseBasesNearerFirst", WhichGame::Saltreign, {{10.0f}, {14.0f}}, 30.0f, 16.0f},
        DepthCase{
            "CloseBasesFurtherFirst", WhichGame::Saltreign, {{14.0f}, {10.0f}}, 30.0f, 20.0f}),
    caseName);

// Launch effects, markers and the notification line ---------------------------------------------

class LaunchEffects : public SpawningTest {
  protected:
    GameScript& start() {
        GameScript& game = startLevel(WhichGame::Saltreign);
        game.mainCam = nullptr;  // no fade with distance
        // The two clips differ in name, which is how the tests tell which one was played.
        game.audioSpawnShip = constantClip("spawn1", 0.1f, 480);
        game.audioSpawnShip2 = constantClip("spawn2", 0.1f, 480);
        return game;
    }

    // Adds a new unit on each call and gives it no launch sound, so the manager's two clips apply
    // unless a test sets one.
    static ShipController& ship() {
        return *addUnit(1, Vector3(0.0f, -4.0f, 20.0f)).GetComponent<ShipController>();
    }

    // The device keeps its whole record, so the last sequence number seen is remembered and each
    // call returns only the sounds started since the call before. The mark is moved after reading,
    // or the new sounds would be skipped.
    std::vector<AudioStart> takeStarts(NullAudioDevice& sounds) {
        std::vector<AudioStart> starts = sounds.startsSince(mSeen);
        mSeen = sounds.lastSequence();
        return starts;
    }

  private:
    std::uint64_t mSeen = 0;
};

TEST_F(LaunchEffects, NothingAtTheLowestQuality) {
    GameScript& game = start();
    NullAudioDevice& sounds = recordSounds();
    // 1 is included because effects need a quality above it; together with the next test, at 2, it
    // pins the threshold.
    for (int quality : {0, 1}) {
        QualityScript::s_qualityNum = quality;
        game.addSpawnShipFX(Vector3(1.0f, -4.0f, 9.0f), ship());
    }
    EXPECT_THAT(copiesOf("splashBigFX"), IsEmpty());
    EXPECT_THAT(takeStarts(sounds), IsEmpty());
}

TEST_F(LaunchEffects, ASplashAboveAndTheUnitsOwnLaunchSound) {
    GameScript& game = start();
    NullAudioDevice& sounds = recordSounds();
    QualityScript::s_qualityNum = 2;
    ShipController& unit = ship();
    // Both of the manager's clips are set as well, so hearing this one shows that the unit's own
    // sound comes first.
    unit.spawnAudio = constantClip("ownSpawn", 0.1f, 480);
    const Vector3 at(1.0f, -4.0f, 9.0f);

    game.addSpawnShipFX(at, unit);

    ASSERT_THAT(copiesOf("splashBigFX"), SizeIs(1));
    EXPECT_TRUE(nearVector(copiesOf("splashBigFX").front()->transform().position(),
                           Vector3(1.0f, -2.0f, 9.0f)));
    const std::vector<AudioStart> starts = takeStarts(sounds);
    ASSERT_THAT(starts, SizeIs(1));
    EXPECT_EQ(starts[0].clip, "ownSpawn");
    EXPECT_FLOAT_EQ(starts[0].volume, 1.0f);
    // The sound starts at the launch point itself, not at the raised position of the splash.
    EXPECT_TRUE(nearVector(starts[0].position, at));
}

TEST_F(LaunchEffects, WithoutItsOwnSoundEitherLaunchSoundAtEqualChance) {
    GameScript& game = start();
    NullAudioDevice& sounds = recordSounds();
    QualityScript::s_qualityNum = 5;
    ShipController& unit = ship();
    Random::setSeed(3);
    int first = 0, second = 0;
    for (int i = 0; i < 400; ++i) {
        game.addSpawnShipFX(Vector3(0.0f), unit);
        for (const AudioStart& start : takeStarts(sounds))
            (start.clip == "spawn1" ? first : second) += 1;
    }
    // Exactly one sound for each launch. Without this sum, launches that played both clips or none
    // could still satisfy the two bounds below.
    EXPECT_EQ(first + second, 400);
    // An even chance gives about 200 each with a standard deviation of 10, so 160 is four
    // deviations away.
    EXPECT_GT(first, 160);
    EXPECT_GT(second, 160);
}

TEST_F(LaunchEffects, TheBigSplashNeedsQualityAboveOne) {
    GameScript& game = start();
    QualityScript::s_qualityNum = 1;
    game.createSplashBigFX(Vector3(2.0f, 0.0f, 3.0f));
    EXPECT_THAT(copiesOf("splashBigFX"), IsEmpty());

    QualityScript::s_qualityNum = 2;
    game.createSplashBigFX(Vector3(2.0f, 0.0f, 3.0f));
    ASSERT_THAT(copiesOf("splashBigFX"), SizeIs(1));
    EXPECT_TRUE(nearVector(copiesOf("splashBigFX").front()->transform().position(),
                           Vector3(2.0f, 0.0f, 3.0f)));

    game.splashBigFX = nullptr;  // a scene without the effect simply shows none
    game.createSplashBigFX(Vector3(2.0f, 0.0f, 3.0f));
    // Still the one splash from the call before; the call without a template added none and did
    // not fail.
    EXPECT_THAT(copiesOf("splashBigFX"), SizeIs(1));
}

TEST_F(LaunchEffects, MarkersStandInTheLaunchColumn) {
    GameScript& game = start();
    game.addLaunchIndicator(-6.5f);
    game.addLaunchIndicator2(12.0f);
    ASSERT_THAT(copiesOf("LaunchIndicator"), SizeIs(1));
    ASSERT_THAT(copiesOf("LaunchIndicator2"), SizeIs(1));
    EXPECT_TRUE(nearVector(copiesOf("LaunchIndicator").front()->transform().position(),
                           Vector3(-6.5f, 0.26f, 33.0f)));
    EXPECT_TRUE(nearVector(copiesOf("LaunchIndicator2").front()->transform().position(),
                           Vector3(12.0f, 0.26f, 33.0f)));
}

TEST_F(LaunchEffects, ANotificationShownAgainStaysThreeSecondsAfterTheSecond) {
    GameScript& game = start();
    game.showNotification("-100");
    EXPECT_EQ(notification().text, "-100");
    EXPECT_TRUE(notificationShown());
    EXPECT_FLOAT_EQ(game.timeUntilHideNotifitcationLabel, 3.0f);

    // The first message has about a second left when the second one arrives. If the time were not
    // started afresh, the label would be gone long before the check at 2.5 seconds.
    runFrames(120);  // 2 s
    game.showNotification("Max Ships");
    runFrames(150);  // 2.5 s after the second
    EXPECT_TRUE(notificationShown());
    EXPECT_EQ(notification().text, "Max Ships");
    // Brings it to 3.5 seconds after the second message, past the three it is shown for.
    runFrames(60);
    EXPECT_FALSE(notificationShown());
}

// Distances for the level generator --------------------------------------------------------------

TEST_F(SpawningTest, DistanceToTheClosestUnitInThreeDimensions) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    const Vector3 from(1.0f, 0.0f, 1.0f);
    // With no unit on the field the result is this large number, so a caller comparing against a
    // minimum distance finds the place free.
    EXPECT_FLOAT_EQ(game.distToClosestShipController(from), 1000000.0f);

    addUnit(2, Vector3(1.0f, 0.0f, 9.0f));
    // 3 up and 4 ahead make 5; measured flat it would be 4. The unit is a neutral building, so
    // neither team nor type keeps it from counting.
    addUnit(0, Vector3(1.0f, 3.0f, 5.0f), "building");
    EXPECT_FLOAT_EQ(game.distToClosestShipController(from), 5.0f);

    // A unit removed this frame no longer counts.
    Destroy(addUnit(1, from).gameObject());
    EXPECT_FLOAT_EQ(game.distToClosestShipController(from), 5.0f);
}

// Whether a feature counts as a unit depends on its ShipController, not on the list it stands in:
// a unit among the shipyards at 10.5 is far enough away, while an obstacle there at 19.9 is too
// close.
TEST_F(SpawningTest, FeaturesKeepTwentyAwayAndUnitsTen) {
    struct Case {
        const char* name;
        bool unit;
        bool shipyard;
        float distance;
        bool tooClose;
    };
    const std::vector<Case> cases = {
        {"UnitJustInside", true, false, 9.9f, true},
        {"UnitAtTen", true, false, 10.0f, false},
        {"ObstacleJustInside", false, false, 19.9f, true},
        {"ObstacleAtTwenty", false, false, 20.0f, false},
        {"ShipyardObstacle", false, true, 19.9f, true},
        {"ShipyardUnit", true, true, 10.5f, false},
    };
    GameScript& game = startLevel(WhichGame::Dunmarch);
    const Vector3 pos(0.0f, 0.0f, 30.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case. The features of earlier cases remain in the world, so the
        // result must come from the list passed in: the one at 9.9 would otherwise still make the
        // next case too close.
        GameObject& holder = GameObject::Create("_rand");
        ObjectList& list = holder.AddComponent<ObjectList>();
        GameObject& feature = GameObject::Create(c.name);
        feature.transform().setPosition(pos + Vector3(0.0f, 0.0f, c.distance));
        if (c.unit) feature.AddComponent<ShipController>();
        list.objs.emplace_back();  // an empty slot is passed over
        (c.shipyard ? list.shipyards : list.objs).emplace_back(feature.transform());

        EXPECT_EQ(game.isTooCloseToFeature(pos, list), c.tooClose);
    }
}

// Missing templates
// ---------------------------------------------------------------------------------

struct MissingCase {
    const char* name;
    WhichGame variant;
    const char* mentioned;  // the warning names what is missing
    // Takes away the one thing the row is about, after the rest of the level has been set up.
    std::function<void(GameScript&)> arrange;
    std::function<void(GameScript&)> launch;
};

// Derives from ZephraLaunch to have startZephra for the Zephra rows; the other variants use the
// plain startLevel.
class MissingTemplate : public ZephraLaunch, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingTemplate, IsReportedAndNothingIsLaunchedOrPaid) {
    const MissingCase& c = GetParam();
    GameScript& game = c.variant == WhichGame::Zephra ? startZephra() : startLevel(c.variant);
    if (c.variant == WhichGame::Dunmarch) {
        // Both kinds used by the Dunmarch rows are set first, so the one a row clears is the only
        // one missing among them.
        GameScriptDmk::s_Game->unitGuy = &unitTemplate("unitGuy");
        GameScriptDmk::s_Game->unitTank = &unitTemplate("unitTank");
    }
    game.energy = {5000.0f, 5000.0f};
    // Some rows clear these statics. The references are kept so they can be put back before a
    // frame runs, since the frame updates the level with its companions in place.
    const Ref<GameScriptDmk> dmk = GameScriptDmk::s_Game;
    const Ref<GameZephra> waves = GameZephra::s_GameZephra;
    c.arrange(game);
    // Counted after `arrange`, so that objects a row might make in its set-up are not taken for
    // leftovers of the launch. The log mark below is set here for the same reason.
    const std::size_t objectsBefore = World::objectCount();
    const std::uint64_t mark = Debug::lastSequence();

    c.launch(game);

    EXPECT_THAT(warningsSince(mark), Contains(HasSubstr(c.mentioned)));
    EXPECT_FLOAT_EQ(game.energy[0], 5000.0f);
    EXPECT_FLOAT_EQ(game.energy[1], 5000.0f);
    // Anything made and dropped again is gone once the frame ends.
    GameScriptDmk::s_Game = dmk;
    GameZephra::s_GameZephra = waves;
    runFrames(1);
    // Catches a unit that was made, found unusable and left behind. The frame in between is needed
    // because removal is only requested at first and carried out later.
    EXPECT_EQ(World::objectCount(), objectsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Spawning, MissingTemplate,
    ::testing::Values(
        MissingCase{"SmallShip", WhichGame::Saltreign, "ShipPrefab1",
                    [](GameScript& game) {
                        // With 5000 the big ship would be chosen and the small template not asked
                        // for. The launch step sets the 5000 again, which the shared check
                        // expects.
                        game.energy[0] = 100.0f;
                        game.ShipPrefab1 = nullptr;
                    },
                    [](GameScript& game) {
                        game.spawnShip(Vector3(0.0f, -4.0f, 9.0f));
                        game.energy[0] = 5000.0f;
                    }},
        MissingCase{"BigShip", WhichGame::Saltreign, "ShipPrefabBig1",
                    [](GameScript& game) {
                        // The small ship is available, so this also shows that a missing big
                        // template does not lead to a small ship being bought instead.
                        game.ShipPrefab1 = &unitTemplate("ShipPrefab1");
                        game.ShipPrefabBig1 = nullptr;
                    },
                    [](GameScript& game) { game.spawnShip(Vector3(0.0f, -4.0f, 9.0f)); }},
        MissingCase{"ComputersBigShip", WhichGame::Saltreign, "EnemyPrefabBig1",
                    [](GameScript& game) {
                        // As for the player: the computer does not fall back to its small ship
                        // either.
                        game.EnemyPrefab1 = &unitTemplate("EnemyPrefab1");
                        game.EnemyPrefabBig1 = nullptr;
                    },
                    [](GameScript& game) { game.spawnShip2(0.0f, 40.0f); }},
        MissingCase{"DunmarchKind", WhichGame::Dunmarch, "unitTank",
                    [](GameScript& game) {
                        game.activeUnitType = "tank";
                        GameScriptDmk::s_Game->unitTank = nullptr;
                    },
                    [](GameScript& game) { game.spawnShip(Vector3(0.0f, 0.0f, 9.0f)); }},
        MissingCase{"DunmarchComputerKind", WhichGame::Dunmarch, "unitGuy",
                    [](GameScript& game) {
                        // With everything locked only infantry remains, whatever the random draw,
                        // so the row needs no seed.
                        game.unitUnlocked.fill(false);
                        GameScriptDmk::s_Game->unitGuy = nullptr;
                    },
                    [](GameScript& game) { game.spawnShip2(0.0f, 40.0f); }},
        MissingCase{"NoDunmarchCompanion", WhichGame::Dunmarch, "unitGuy",
                    [](GameScript& game) {
                        game.activeUnitType = "infantry";
                        // The whole companion is gone, not just one of its templates, and the
                        // warning must still name the kind that was wanted.
                        GameScriptDmk::s_Game = nullptr;
                    },
                    [](GameScript& game) { game.spawnShip(Vector3(0.0f, 0.0f, 9.0f)); }},
        MissingCase{"ZephraTown", WhichGame::Zephra, "goldGen",
                    [](GameScript& game) {
                        game.activeUnitType = "town";
                        GameZephra::s_GameZephra->goldGen = nullptr;
                    },
                    [](GameScript& game) { game.spawnShip(Vector3(0.0f, -4.0f, 9.0f)); }},
        MissingCase{"ZephraPlacementWithoutController", WhichGame::Zephra, "ShipController",
                    [](GameScript& game) {
                        game.activeUnitType = "rock";
                        // The template exists but its units have no controller, which shows only
                        // once a copy is made. The warning names the component, and the copy has
                        // to be removed again for the object count to match.
                        GameZephra::s_GameZephra->blocking =
                            &unitTemplate("blocking", {.team = 1, .withController = false});
                    },
                    [](GameScript& game) { game.spawnShip(Vector3(0.0f, -4.0f, 9.0f)); }},
        MissingCase{"WaveEnemy", WhichGame::Zephra, "bug1",
                    [](GameScript& game) {
                        // The final enemy's class is fixed without a draw, 1 + 5 + 21 = 27, so it
                        // is certain that bug1 is the template asked for.
                        game.levelTime = 160.0f;  // the final enemy, class 27
                        GameZephra::s_GameZephra->alienUnitLevels = 1;
                        GameZephra::s_GameZephra->bug1 = nullptr;
                    },
                    [](GameScript& game) { game.spawnShipEnemyZephra(0.0f, 40.0f); }},
        MissingCase{"NoWaveState", WhichGame::Zephra, "GameZephra",
                    [](GameScript&) { GameZephra::s_GameZephra = nullptr; },
                    [](GameScript& game) { game.spawnShipEnemyZephra(0.0f, 40.0f); }}),
    caseName);

}  // namespace
