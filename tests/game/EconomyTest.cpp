// Production rates, credits, the player's structure upgrade with its button and icon, and the
// unit count that caps launches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/GameUiParts.h"
#include "content/GameUiScreens.h"
#include "engine/Audio.h"
#include "engine/AudioDevice.h"
#include "engine/Transform.h"
#include "support/AudioAssertions.h"
#include "support/CaseNames.h"
#include "support/GameFixture.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;

// Table rows print by name.
template <class Case>
requires requires(const Case& c) {
    // Without this constraint the template would also claim types here that have no name, such as
    // OwnedStructure, and fail to compile when one is printed.
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The two colours of the upgrade icon: lit when credit exceeds the price, dark otherwise.
const Color kLit = Color::white();
const Color kDark = Color::black();

// The defaults describe a player's structure that can be upgraded, so a test row names only what
// differs. Designated initialisers must follow declaration order, so reordering these fields
// breaks the rows.
struct Structure {
    int team = 1;
    float production = 2.0f;  // at level 1
    int level = 1;
    int maxLevel = 3;
    float z = 10.0f;
};

class EconomyTest : public GameTest {
  protected:
    // A battle level past its start: the manager has run its first frame, time runs at normal
    // speed and no panel is open.
    GameScript& startLevel(WhichGame variant) {
        // Kept in the fixture because some tests need more of the level than its game, such as the
        // UI root.
        level = startBattle(variant);
        return *level.game;
    }

    // A producing structure; its start (next frame) sets its production from its level.
    static ShipController& addStructure(const Structure& s, const std::string& name = "factory") {
        GameObject& object = GameObject::Create(name);
        // Depth along z is what the upgrade choice compares, so it is the one coordinate a test
        // sets.
        object.transform().setPosition(Vector3(0.0f, 0.0f, s.z));
        GameShip& body = object.AddComponent<GameShip>();
        body.team = s.team;
        auto& ctrl = object.AddComponent<ShipController>();
        ctrl.unitType = "building";
        ctrl.baseEnergyGenRate = s.production;
        ctrl.level = s.level;
        ctrl.maxLevel = s.maxLevel;
        return ctrl;
    }

    // A mobile unit that holds still.
    static GameShip& addShip(int team, float health = 100.0f) {
        GameObject& object = GameObject::Create("soldier");
        GameShip& body = object.AddComponent<GameShip>();
        body.team = team;
        // The x part holds the current health; passing 0 makes a dead unit.
        body.health.x = health;
        object.AddComponent<ShipController>().stop = true;
        return body;
    }

    // The controller's object must also carry a GameShip, as those from addStructure do; the
    // pointer is not checked.
    static GameShip& bodyOf(const ShipController& ctrl) { return *ctrl.GetComponent<GameShip>(); }

    // Swaps in a device that records what is played. Call it before the action whose sounds are to
    // be checked.
    static NullAudioDevice& recordSounds() {
        auto device = std::make_unique<NullAudioDevice>();
        // Taken before the move, since the pointer is empty afterwards. Audio owns the device from
        // then on, so the reference lasts only as long as that device stays installed.
        NullAudioDevice& record = *device;
        Audio::installDevice(std::move(device));
        return record;
    }

    // Every startLevel call replaces this.
    TestLevel level;
};

// Rates ------------------------------------------------------------------------------------------

struct OwnedStructure {
    int team;
    float production;
    bool boosted = false;
    bool beingCaptured = false;
};

// One update of the rates. An expected rate of -1 means that the entry must not be written at all.
struct RateCase {
    const char* name;
    WhichGame variant;
    std::vector<OwnedStructure> structures;
    float playerRate;
    float computerRate;
    float aiScale = 1.0f;
    int maxTeams = 2;
};

class Rates : public EconomyTest, public ::testing::WithParamInterface<RateCase> {};

// Calls the rate update directly and not through a frame, so level time and the flags are exactly
// those set here.
TEST_P(Rates, FollowWhatEachSideOwns) {
    const RateCase& c = GetParam();
    GameScript& game = startLevel(c.variant);
    if (c.variant == WhichGame::Zephra) {
        // These replace the level's own settings so that the expected rates can be worked out by
        // hand.
        GameZephra& waves = *GameZephra::s_GameZephra;
        waves.alienInitialGoldRate = 2.0f;
        waves.alienGoldRateTimeFactor = 0.05f;
        waves.townGenRate = 2.0f;
        waves.initialGoldGen = 5.0f;
    }
    // Same order as the row's structures, so index i refers to one structure in both.
    std::vector<ShipController*> units;
    for (const OwnedStructure& s : c.structures)
        units.push_back(&addStructure({.team = s.team, .production = s.production}));
    // Structures take their production from their level in this first frame; without it the update
    // would not see the rates of the row.
    runFrames(1);
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i]->goldBuffed = c.structures[i].boosted;
        bodyOf(*units[i]).beingCaptured = c.structures[i].beingCaptured;
    }
    // With the Zephra settings above this gives the computer 2 + 100 x 0.05 = 7.
    game.levelTime = 100.0f;
    game.AIScaleFactor = c.aiScale;
    game.maxTeams = c.maxTeams;
    // No row could produce a negative rate, so an entry still at -1 was left alone by the update.
    game.energyRate = {-1.0f, -1.0f};

    game.updateEnergyGenRates();

    EXPECT_FLOAT_EQ(game.energyRate[0], c.playerRate);
    EXPECT_FLOAT_EQ(game.energyRate[1], c.computerRate);
}

// A boosted structure counts one and a half times: 2 x 1.5 + 1 = 4. The scale then applies to the
// computer's whole sum, (6 + 4) x 1.2 = 12, and in Saltreign to a boosted structure as well, 2 x
// 1.5 x 0.5 = 1.5.
INSTANTIATE_TEST_SUITE_P(
    Economy, Rates,
    ::testing::Values(
        RateCase{"NeutralProducesForNobody", WhichGame::Dunmarch, {{0, 2.0f}}, 0.0f, 0.0f},
        RateCase{"BeingCapturedProducesNothing",
                 WhichGame::Dunmarch,
                 {{1, 2.0f, false, true}, {2, 3.0f, false, true}},
                 0.0f,
                 0.0f},
        RateCase{"BoostAddsHalf", WhichGame::Dunmarch, {{1, 2.0f, true}, {1, 1.0f}}, 4.0f, 0.0f},
        RateCase{"DifficultyScalesTheComputerOnly",
                 WhichGame::Dunmarch,
                 {{1, 4.0f}, {2, 6.0f}, {2, 4.0f}},
                 4.0f,
                 12.0f,
                 1.2f},
        RateCase{"SaltreignScalesTheComputerToo",
                 WhichGame::Saltreign,
                 {{1, 2.0f}, {2, 2.0f, true}},
                 2.0f,
                 1.5f,
                 0.5f},
        // The player: 5 + 2 x 1.5 x 2; the computer: 2 + 100 x 0.05 whatever it owns.
        RateCase{"ZephraComputerFollowsTimeAlone",
                 WhichGame::Zephra,
                 {{1, 2.0f, true}, {2, 50.0f}, {0, 9.0f}},
                 11.0f,
                 7.0f,
                 3.0f},
        RateCase{"OneTeamLeavesTheComputersEntryAlone",
                 WhichGame::Dunmarch,
                 {{1, 2.0f}, {2, 6.0f}},
                 2.0f,
                 -1.0f,
                 1.2f,
                 1}),
    caseName);

TEST_F(EconomyTest, CapturedFactoryProducesFromTheFrameAfterTheCapture) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    GameShip& factory = bodyOf(addStructure({.team = 0, .production = 2.0f}));
    runFrames(1);
    // A neutral structure pays nobody, so any later rate has to come from the capture.
    ASSERT_FLOAT_EQ(game.energyRate[0], 0.0f);

    // Captures complete in the structure's own frame step, after the manager's.
    runFrameCalling([&] { factory.team = 1; });
    // The manager had already summed the rates when the team changed, so this frame still shows
    // the old owner.
    EXPECT_FLOAT_EQ(game.energyRate[0], 0.0f);

    runFrames(1);
    EXPECT_FLOAT_EQ(game.energyRate[0], 2.0f);
}

// Credits ----------------------------------------------------------------------------------------

struct CapCase {
    const char* name;
    WhichGame variant;
    bool capped;
};

class CreditCap : public EconomyTest, public ::testing::WithParamInterface<CapCase> {};

// addEnergy itself does not clamp: 9990 + 20 stands at 10010 until the next frame. That frame cuts
// both sides to 9999 in the capped variants.
TEST_P(CreditCap, CreditMayPassTheCapUntilThePayout) {
    const CapCase& c = GetParam();
    GameScript& game = startLevel(c.variant);
    game.energy = {9990.0f, 9990.0f};

    game.addEnergy(20.0f, 1);
    game.addEnergy(15.0f, 2);
    EXPECT_EQ(game.energy[0], 10010.0f);
    EXPECT_EQ(game.energy[1], 10005.0f);

    runFrames(1);
    if (c.capped) {
        EXPECT_EQ(game.energy[0], 9999.0f);
        EXPECT_EQ(game.energy[1], 9999.0f);
    } else {
        // Only a lower bound, because the frame also pays income. Without a cap the balance has to
        // keep the excess and grow.
        EXPECT_GT(game.energy[0], 10010.0f);
        EXPECT_GT(game.energy[1], 10005.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Economy, CreditCap,
                         ::testing::Values(CapCase{"Saltreign", WhichGame::Saltreign, true},
                                           CapCase{"Dunmarch", WhichGame::Dunmarch, true},
                                           CapCase{"ZephraHasNoCap", WhichGame::Zephra, false}),
                         caseName);

// Teams count from 1 and balances from 0, so team 2 is energy[1]. A negative amount is a charge.
TEST_F(EconomyTest, CreditMayBeNegativeButReachesOnlyTeamsOneAndTwo) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    game.energy = {100.0f, 100.0f};

    game.addEnergy(-30.0f, 2);
    EXPECT_EQ(game.energy[1], 70.0f);

    // These teams have no balance. Each call must log one error and change nothing, where using
    // team - 1 unchecked would index outside the pair for 0 and -1.
    for (const int team : {0, 3, -1}) {
        SCOPED_TRACE(team);
        game.addEnergy(50.0f, team);
        EXPECT_THAT(takeErrors(),
                    ElementsAre(HasSubstr("addEnergy: team " + std::to_string(team))));
    }
    // Once added, NaN would stay in the balance through every later sum, so it is refused even for
    // a valid team.
    game.addEnergy(std::numeric_limits<float>::quiet_NaN(), 1);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("not a finite number")));
    // The player's 100 has survived both the refused teams and the NaN.
    EXPECT_EQ(game.energy[0], 100.0f);
    EXPECT_EQ(game.energy[1], 70.0f);
}

// Upgrade cost and icon --------------------------------------------------------------------------

struct CostCase {
    const char* name;
    std::vector<Structure> structures;
    float cost;
};

class MinimumCost : public EconomyTest, public ::testing::WithParamInterface<CostCase> {};

// The price is 200 from level 1 and 500 from level 2. The result is 0 when the player has no
// producing structure below level 3, which means nothing to buy and not a free upgrade.
TEST_P(MinimumCost, IsTheStandardPriceOfTheLowestOwnLevel) {
    const CostCase& c = GetParam();
    GameScript& game = startLevel(WhichGame::Dunmarch);
    for (const Structure& s : c.structures)
        addStructure(s);
    // Production is set in this frame, and structures that produce nothing are left out of the
    // price, so asking earlier would not test the row.
    runFrames(1);

    EXPECT_EQ(game.minCostToUpgradeResource(), c.cost);
}

INSTANTIATE_TEST_SUITE_P(
    Economy, MinimumCost,
    ::testing::Values(
        CostCase{"LevelOneAfterLevelTwo", {{.level = 2}, {.level = 1}}, 200.0f},
        CostCase{"LevelTwoOnly", {{.level = 2}, {.level = 2}}, 500.0f},
        CostCase{"LevelThreeOnly", {{.level = 3}}, 0.0f}, CostCase{"None", {}, 0.0f},
        CostCase{"OthersLevelOneIgnored",
                 {{.team = 2, .level = 1}, {.team = 0, .level = 1}, {.level = 2}},
                 500.0f},
        CostCase{"NonProducingIgnored", {{.production = 0.0f, .level = 1}, {.level = 3}}, 0.0f}),
    caseName);

// The two comparisons differ on purpose of the rule: the icon wants credit above the price, the
// upgrade accepts credit equal to it. At exactly 200 the icon is dark and the upgrade still goes
// through.
TEST_F(EconomyTest, IconNeedsMoreThanThePriceYetTheUpgradeNeedsOnlyThePrice) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    ShipController& factory = addStructure({.level = 1});
    runFrames(1);
    UISprite& icon = *game.resourceUpgradeIcon;

    game.energy[0] = 200.01f;
    game.updateResourceUpgradeButton();
    EXPECT_EQ(icon.color, kLit);

    game.energy[0] = 200.0f;
    game.updateResourceUpgradeButton();
    EXPECT_EQ(icon.color, kDark);

    // Spends the whole balance; the next level costs 500, so the icon stays dark.
    game.upgradeBestResource();
    EXPECT_EQ(factory.level, 2);
    EXPECT_EQ(game.energy[0], 0.0f);
    EXPECT_EQ(icon.color, kDark);
}

TEST_F(EconomyTest, UpgradeChargesTheLevelsPriceAndSoundsAtTheManager) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    NullAudioDevice& sounds = recordSounds();
    game.audioBuildingUpgrade = constantClip("upgrade", 0.1f, 480);
    // Away from the structure at (0, 0, 30), so the recorded position shows which of the two the
    // sound was played at.
    game.transform().setPosition(Vector3(1.0f, 2.0f, 3.0f));
    ShipController& factory = addStructure({.production = 2.0f, .level = 2, .z = 30.0f});
    runFrames(1);
    // Set after the frame so that no income is added: 700 less the level 2 price of 500 leaves
    // 200.
    game.energy[0] = 700.0f;

    game.upgradeBestResource();

    EXPECT_EQ(factory.level, 3);
    EXPECT_EQ(game.energy[0], 200.0f);
    // Six times the base rate of 2, so the new level's production is in force at once, without
    // waiting for a frame.
    EXPECT_FLOAT_EQ(bodyOf(factory).energyGenRate, 12.0f) << "level 3 stats applied";
    EXPECT_THAT(sounds.startsSince(0),
                Contains(AllOf(Field(&AudioStart::clip, "upgrade"),
                               Field(&AudioStart::position, Vector3(1.0f, 2.0f, 3.0f)))));
    EXPECT_EQ(game.resourceUpgradeIcon->color, kDark) << "nothing left to upgrade";
}

TEST_F(EconomyTest, NothingAffordableChangesNothingButRefreshesTheIcon) {
    // Each row has a different reason for buying nothing: 199 is one short of the price, level 3
    // is not upgraded even where the maximum is 4, and the last is at its own maximum.
    struct Case {
        const char* name;
        Structure structure;
        float energy;
        Color icon;
    };
    // At its top level a level-2 structure still lights the icon: the icon reads levels only.
    for (const Case& c :
         {Case{"TooPoor", {.level = 1}, 199.0f, kDark},
          Case{"LevelThreeIsNeverChosen", {.level = 3, .maxLevel = 4}, 5000.0f, kDark},
          Case{"AtItsTopLevel", {.level = 2, .maxLevel = 2}, 5000.0f, kLit}}) {
        SCOPED_TRACE(c.name);
        // Every row needs a new battle: the first row's level 1 structure would otherwise be
        // upgraded with the second row's 5000.
        GameScript& game = startLevel(WhichGame::Dunmarch);
        ShipController& factory = addStructure(c.structure);
        runFrames(1);
        game.energy[0] = c.energy;
        // Neither lit nor dark, so the final colour proves that the icon was refreshed although
        // nothing was bought.
        game.resourceUpgradeIcon->color = Color(0.5f, 0.5f, 0.5f, 1.0f);

        game.upgradeBestResource();

        EXPECT_EQ(factory.level, c.structure.level);
        EXPECT_EQ(game.energy[0], c.energy);
        EXPECT_EQ(game.resourceUpgradeIcon->color, c.icon);
    }
}

// Upgrade choice ---------------------------------------------------------------------------------

struct ChoiceCase {
    // A row must have a winner: the index is used to look up the price, so there is no value for
    // no upgrade.
    const char* name;
    std::vector<Structure> structures;  // in list order
    float energy;
    int chosen;  // index of the upgraded structure
};

class UpgradeChoice : public EconomyTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Structures are taken in list order, and one that is nearer or of lower level than the best so
// far replaces it. Since either is enough, the outcome can depend on the order: level 1 at 10 and
// level 2 at 5 each beat the other when listed second.
TEST_P(UpgradeChoice, LaterCandidateReplacesTheBestWhenItsDepthOrLevelIsLower) {
    const ChoiceCase& c = GetParam();
    GameScript& game = startLevel(WhichGame::Dunmarch);
    std::vector<ShipController*> units;
    for (const Structure& s : c.structures)
        units.push_back(&addStructure(s));
    runFrames(1);
    // Set after the frame, whose income would otherwise shift the balance checked at the end.
    game.energy[0] = c.energy;

    game.upgradeBestResource();

    for (std::size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(i);
        // Only the chosen structure may gain a level, and only one.
        const int before = c.structures[i].level;
        EXPECT_EQ(units[i]->level, static_cast<int>(i) == c.chosen ? before + 1 : before);
    }
    // Read from the row and not from the unit, whose level has already gone up.
    const int price = c.structures[static_cast<std::size_t>(c.chosen)].level == 1 ? 200 : 500;
    EXPECT_EQ(game.energy[0], c.energy - static_cast<float>(price));
}

// With 300 credits a level 2 structure, at 500, is passed over before any comparison, so it
// neither becomes the best nor displaces one. The same goes for structures at their maximum, of
// other teams or without production, however near they are.
INSTANTIATE_TEST_SUITE_P(
    Economy, UpgradeChoice,
    ::testing::Values(
        ChoiceCase{"NearerReplaces", {{.z = 30}, {.z = 10}}, 2000.0f, 1},
        ChoiceCase{"LowerLevelReplacesThoughFarther",
                   {{.level = 2, .z = 10}, {.level = 1, .z = 30}},
                   2000.0f,
                   1},
        ChoiceCase{"NeitherLowerKeepsTheBest", {{.z = 10}, {.level = 2, .z = 30}}, 2000.0f, 0},
        ChoiceCase{"EqualKeepsTheEarlier", {{.z = 10}, {.z = 10}}, 2000.0f, 0},
        // The same pair in both orders: either lower value is enough to replace the best.
        ChoiceCase{"NearerLevelTwoReplacesLevelOne",
                   {{.level = 1, .z = 10}, {.level = 2, .z = 5}},
                   2000.0f,
                   1},
        ChoiceCase{"LevelOneReplacesNearerLevelTwo",
                   {{.level = 2, .z = 5}, {.level = 1, .z = 10}},
                   2000.0f,
                   1},
        ChoiceCase{"UnaffordableNeverBecomesBest",
                   {{.level = 2, .z = 10}, {.level = 1, .z = 30}},
                   300.0f,
                   1},
        ChoiceCase{"UnaffordableDoesNotDisplaceTheBest",
                   {{.level = 1, .z = 30}, {.level = 2, .z = 10}},
                   300.0f,
                   0},
        ChoiceCase{"TopLevelIsSkipped", {{.maxLevel = 1, .z = 5}, {.z = 30}}, 2000.0f, 1},
        ChoiceCase{"OthersAreSkipped",
                   {{.team = 2, .z = 5}, {.team = 0, .z = 6}, {.production = 0, .z = 7}, {.z = 30}},
                   2000.0f,
                   3}),
    caseName);

// The contested structure is nearer and of the same level, so it would be chosen if it were not
// being captured. The credit covers either one.
TEST_F(EconomyTest, StructureBeingCapturedIsNeverUpgraded) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    ShipController& contested = addStructure({.z = 5});
    ShipController& safe = addStructure({.z = 30});
    runFrames(1);
    bodyOf(contested).beingCaptured = true;
    game.energy[0] = 1000.0f;

    game.upgradeBestResource();

    EXPECT_EQ(contested.level, 1);
    EXPECT_EQ(safe.level, 2);
}

// The command bar's button -----------------------------------------------------------------------

TEST_F(EconomyTest, CommandBarUpgradeButtonUpgradesTheBestStructure) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    // Builds the real command bar under the level's UI root, so the click below runs through the
    // button's own wiring to the upgrade.
    gameui::buildCommandBar(game, WhichGame::Dunmarch, false, level.uiRoot->transform(),
                            gameui::palette(WhichGame::Dunmarch));
    ShipController& factory = addStructure({.level = 1});
    runFrames(1);
    game.energy[0] = 250.0f;

    GameObject* button = GameObject::Find("buttonUpgradeResource");
    // Stops the test here if the button was not built under this name, before the pointer is used.
    ASSERT_NE(button, nullptr);
    button->SendMessage("OnClick");

    EXPECT_EQ(factory.level, 2);
    // 250 less the level 1 price of 200. The 50 left is under the 500 for the next level, hence
    // the dark icon.
    EXPECT_EQ(game.energy[0], 50.0f);
    EXPECT_EQ(game.resourceUpgradeIcon->color, kDark);
}

// Unit count -------------------------------------------------------------------------------------

TEST_F(EconomyTest, ShipCountSkipsStructuresTheDeadAndTheOtherTeams) {
    // Team 2 gets three soldiers and a structure. One soldier has no health and the structure is
    // not a mobile unit, so the count is 2.
    GameScript& game = startLevel(WhichGame::Dunmarch);
    addShip(2);
    addShip(2);
    addShip(2, 0.0f);
    addShip(1);
    addStructure({.team = 2});

    // Not one of them has had its first frame: a burst of launches in one frame is counted.
    EXPECT_EQ(game.numShipsOnTeam(2), 2);
    EXPECT_EQ(game.numShipsOnTeam(1), 1);
    EXPECT_EQ(game.numShipsOnTeam(0), 0);
}

}  // namespace
