// What a level does to a unit's stats, models and buffs, and the computer's structure upgrade.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "support/UnitFixture.h"
#include "weapons/Cannon.h"

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

namespace {

// Drives setLevel and the computer's upgrade directly and compares the resulting stats with tables
// of worked values. Units come from launchUnit, which can also ask for a starting level, or from
// placeUnit, where the template's own fields decide. One frame then completes start-up before a
// test changes levels or resources. Level stats are computed from stored level-one values, not
// from the current ones, so the tests can move up and down without factors piling up. Which
// factors apply depends on the game variant, on whether the unit can move and, for some mobile
// units, on its fire range.
constexpr float kBaseHealth = 200.0f;
constexpr float kBaseFireRate = 2.0f;
constexpr float kBaseProduction = 10.0f;
// Differs from every production figure a tabled level yields, so finding 7 afterwards means that
// the level left production alone.
constexpr float kProductionBefore = 7.0f;
// Current health and maximum differ on purpose. Level 1 must turn {50, 400} into {50, 200},
// lowering the maximum without healing; levels 2 and 3 fill both parts to the same number.
const Vector2 kHealthBefore{50.0f, 400.0f};

// The first four fields are the input, the last four the expected result. For example, a mobile
// Zephra unit of range 10 at level 2 gets production 10 * 2 = 20, health 200 * 2.9 = 580 and fire
// rate 2 * 0.36 = 0.72. With range 30 the factors become 2.2 and 0.22, giving 440 and 0.44. In
// Saltreign the range makes no difference: both get 400 and 1.
struct LevelCase {
    WhichGame variant;
    bool canMove;
    float maxFireRange;
    int level;
    float production;
    Vector2 health;
    // Ends up as the cannons' rechargeTime, so a smaller number means faster fire.
    float fireRate;
    // Rises only for mobile units outside Saltreign, to 4 at level 2 and 16 at level 3; otherwise
    // it stays 1.
    int captureFactor;
};

// GoogleTest finds this overload through the parameter's namespace and uses it to describe a
// failing case, so it has to stay in the same namespace as the struct.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << toString(c.variant) << (c.canMove ? " mobile" : " immobile") << " range "
        << c.maxFireRange << " level " << c.level;
}

class UnitLevelTableTest : public UnitTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(UnitLevelTableTest, SetsStatsFromTheLevelOneValues) {
    const LevelCase& c = GetParam();
    makeManager(c.variant);
    TestUnit unit = launchUnit(
        "unit", Vector3(0.0f), 1, 0, [&](GameObject& root, GameShip&, ShipController& ctrl) {
            ctrl.canMove = c.canMove;
            ctrl.maxFireRange = c.maxFireRange;
            ctrl.maxLevel = 3;
            // The gun is added during configuration so that it is there when the controller
            // gathers mCannons. Without it the check that a level reaches the weapons would have
            // nothing to look at.
            GameObject::Create("gun", &root.transform()).AddComponent<Cannon>();
        });
    runFrames(1);
    ShipController& ctrl = *unit.ctrl;
    // Written after the first frame, so that whatever start-up stored from the template does not
    // enter the calculation.
    ctrl.baseHealth = kBaseHealth;
    ctrl.baseFireRate = kBaseFireRate;
    ctrl.baseEnergyGenRate = kBaseProduction;
    unit.body->energyGenRate = kProductionBefore;
    unit.body->health = kHealthBefore;

    ctrl.setLevel(c.level);

    EXPECT_EQ(ctrl.level, c.level);
    EXPECT_FLOAT_EQ(unit.body->energyGenRate, c.production);
    EXPECT_FLOAT_EQ(unit.body->health.x, c.health.x);
    EXPECT_FLOAT_EQ(unit.body->health.y, c.health.y);
    EXPECT_FLOAT_EQ(ctrl.fireRate, c.fireRate);
    EXPECT_EQ(ctrl.captureFactor, c.captureFactor);
    ASSERT_EQ(ctrl.mCannons.size(), 1u);
    // A new level has to be handed on to cannons that already exist; changing fireRate alone would
    // leave them reloading at the old pace.
    EXPECT_FLOAT_EQ(ctrl.mCannons[0]->rechargeTime, c.fireRate);
}

// Production, health and fire rate for H = 200, F = 2, E = 10; level 1 resets only the maximum,
// a level off the table only sets the fire rate.
INSTANTIATE_TEST_SUITE_P(
    Levels, UnitLevelTableTest,
    ::testing::Values(
        LevelCase{WhichGame::Saltreign, true, 10, 1, 10, {50, 200}, 2, 1},
        LevelCase{WhichGame::Saltreign, true, 10, 2, 20, {400, 400}, 1, 1},
        LevelCase{WhichGame::Saltreign, true, 30, 2, 20, {400, 400}, 1, 1},
        LevelCase{WhichGame::Saltreign, false, 10, 3, 40, {800, 800}, 0.4f, 1},
        LevelCase{WhichGame::Saltreign, true, 10, 4, kProductionBefore, kHealthBefore, 3, 1},
        LevelCase{WhichGame::Zephra, true, 10, 1, 10, {50, 200}, 2, 1},
        LevelCase{WhichGame::Zephra, true, 10, 2, 20, {580, 580}, 0.72f, 4},
        LevelCase{WhichGame::Zephra, true, 30, 2, 20, {440, 440}, 0.44f, 4},
        LevelCase{WhichGame::Zephra, true, 30, 3, 40, {800, 800}, 0.5f, 16},
        LevelCase{WhichGame::Dunmarch, true, 10, 3, 40, {800, 800}, 0.5f, 16},
        LevelCase{WhichGame::Dunmarch, true, 10, ShipController::kHighestLevel, kProductionBefore,
                  kHealthBefore, 3, 1},
        LevelCase{WhichGame::Zephra, false, 10, 1, 10, {50, 200}, 2, 1},
        LevelCase{WhichGame::Zephra, false, 30, 2, 25, {400, 400}, 1.2f, 1},
        LevelCase{WhichGame::Dunmarch, false, 10, 3, 60, {800, 800}, 0.6f, 1},
        LevelCase{WhichGame::Dunmarch, false, 10, 4, kProductionBefore, kHealthBefore, 3, 1}));

// A level from a script or a message may be anything an int holds; one the game cannot have is
// refused before it reaches the stats, models or scale.
TEST_F(UnitTest, ALevelBelowOneOrAbsurdlyHighIsRefusedWithAnError) {
    makeManager(WhichGame::Saltreign);
    TestUnit town =
        placeUnit("town", Vector3(0.0f), [](GameObject&, GameShip&, ShipController& ctrl) {
            ctrl.unitType = "building";
            ctrl.maxLevel = 3;
        });
    runFrames(1);
    // Starts from level 2, where fire rate and scale differ from their level-one values, so a
    // refused call that still reset something would show up.
    town.ctrl->setLevel(2);
    const float fireRate = town.ctrl->fireRate;
    const Vector3 scale = town.object->transform().localScale();
    // Covers both sides of the allowed span and the extremes of int. kHighestLevel itself is
    // accepted, as the table above shows, so the first refused value at the top is one more.
    for (int level : {0, -1, std::numeric_limits<int>::min(), ShipController::kHighestLevel + 1,
                      std::numeric_limits<int>::max()}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Goes through the message route instead of a direct call. Exactly one error is expected
        // for each value, naming the refused level and the allowed span.
        town.object->BroadcastMessage("setLevel", level);
        EXPECT_THAT(takeErrors(), ElementsAre(AllOf(HasSubstr("setLevel(" + std::to_string(level)),
                                                    HasSubstr("from 1 to"))));
        EXPECT_EQ(town.ctrl->level, 2);
        EXPECT_FLOAT_EQ(town.ctrl->fireRate, fireRate);
        EXPECT_EQ(town.object->transform().localScale(), scale);
    }
}

TEST_F(UnitTest, AUnitWithoutLevelsIgnoresLevelChanges) {
    makeManager(WhichGame::Dunmarch);
    // Level 3 is asked for at launch, but with maxLevel 1 the request is ignored: the level stays
    // 1 and health and fire rate keep the template's values.
    TestUnit unit =
        launchUnit("unit", Vector3(0.0f), 1, 3, [](GameObject&, GameShip&, ShipController& ctrl) {
            ctrl.fireRate = 1.0f;
            ctrl.maxLevel = 1;
        });
    EXPECT_EQ(unit.ctrl->level, 1);
    EXPECT_EQ(unit.body->health, Vector2(100.0f, 100.0f));
    EXPECT_FLOAT_EQ(unit.ctrl->fireRate, 1.0f);
}

// The factors are relative to the template's health of 100 and fire rate of 1, and match the level
// 2 factors of the table above for the same ranges. A short-range hero therefore has 290 health
// and a long-range one 220.
struct HeroCase {
    float maxFireRange;
    float healthFactor;
    float fireRateFactor;
};

void PrintTo(const HeroCase& c, std::ostream* os) {
    *os << "fire range " << c.maxFireRange;
}

class UnitHeroTest : public UnitTest, public ::testing::WithParamInterface<HeroCase> {};

// A hero is launched as its basic template and raised to level 2 before its first frame.
TEST_P(UnitHeroTest, DunmarchHeroLaunchMultipliesTheTemplate) {
    const HeroCase& c = GetParam();
    makeManager(WhichGame::Dunmarch);
    TestUnit hero = launchUnit("hero", Vector3(0.0f), 1, 2,
                               [&](GameObject&, GameShip& body, ShipController& ctrl) {
                                   body.health = Vector2(100.0f);
                                   ctrl.fireRate = 1.0f;
                                   ctrl.maxFireRange = c.maxFireRange;
                                   ctrl.maxLevel = 3;
                               });
    runFrames(1);
    EXPECT_FLOAT_EQ(hero.body->health.x, 100.0f * c.healthFactor);
    EXPECT_FLOAT_EQ(hero.body->health.y, 100.0f * c.healthFactor);
    // Allows the rate to be off by 0.02, with a little extra for rounding at the limit. That is
    // still narrow enough to tell 0.36 from 0.22, so a mix-up of the two ranges would fail.
    EXPECT_NEAR(hero.ctrl->fireRate, c.fireRateFactor, 0.02f + 1e-6f);
    EXPECT_EQ(hero.ctrl->captureFactor, 4);
}

INSTANTIATE_TEST_SUITE_P(Ranges, UnitHeroTest,
                         ::testing::Values(HeroCase{10.0f, 2.9f, 0.36f},
                                           HeroCase{30.0f, 2.2f, 0.22f}));

// health is the expected current health out of a maximum of 100, so 50 stands for a structure that
// starts half full.
struct NeutralCase {
    WhichGame variant;
    int team;
    float rewardForCapture;
    float health;
};

void PrintTo(const NeutralCase& c, std::ostream* os) {
    *os << toString(c.variant) << " team " << c.team << " reward " << c.rewardForCapture;
}

class UnitNeutralStartTest : public UnitTest, public ::testing::WithParamInterface<NeutralCase> {};

// Three rules meet here. Saltreign halves every neutral structure, Dunmarch only one with no
// capture reward, and Zephra none. The team 2 case shows that an owned structure keeps its full
// health. Only the current value is halved; the maximum stays at 100.
TEST_P(UnitNeutralStartTest, NeutralStructuresStartAtHalfHealthWhereTheVariantSaysSo) {
    const NeutralCase& c = GetParam();
    makeManager(c.variant);
    TestUnit town =
        placeUnit("town", Vector3(0.0f), [&](GameObject&, GameShip& body, ShipController& ctrl) {
            body.team = c.team;
            ctrl.unitType = "building";
            ctrl.maxLevel = 3;
            ctrl.rewardForCapture = c.rewardForCapture;
        });
    runFrames(1);
    EXPECT_FLOAT_EQ(town.body->health.x, c.health);
    EXPECT_FLOAT_EQ(town.body->health.y, 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Variants, UnitNeutralStartTest,
                         ::testing::Values(NeutralCase{WhichGame::Saltreign, 0, 0, 50},
                                           NeutralCase{WhichGame::Saltreign, 0, 300, 50},
                                           NeutralCase{WhichGame::Saltreign, 2, 0, 100},
                                           NeutralCase{WhichGame::Dunmarch, 0, 0, 50},
                                           NeutralCase{WhichGame::Dunmarch, 0, 300, 100},
                                           NeutralCase{WhichGame::Zephra, 0, 0, 100}));

// This is the call made when a structure is shot down. Health must remain 0 while the maximum
// drops from 400 to 100, since a refill would bring the fallen structure back at full strength.
TEST_F(UnitTest, AFallenStructureReturnsToItsMinimumLevel) {
    makeManager(WhichGame::Dunmarch);
    TestUnit tower =
        placeUnit("tower", Vector3(0.0f), [](GameObject&, GameShip& body, ShipController& ctrl) {
            body.team = 2;
            ctrl.unitType = "building";
            ctrl.level = 3;
            ctrl.maxLevel = 3;
            ctrl.attackBuff = true;
        });
    runFrames(1);
    // Confirms that the placed level 3 took effect, 100 * 4 = 400 with a buff range of 60;
    // otherwise the return to level 1 would pass without anything having changed.
    ASSERT_FLOAT_EQ(tower.body->health.y, 400.0f);
    ASSERT_FLOAT_EQ(tower.ctrl->attackBuffRange, 60.0f);
    tower.body->health.x = 0.0f;

    tower.ctrl->setLevel(tower.ctrl->minLevel);

    EXPECT_EQ(tower.body->health, Vector2(0.0f, 100.0f));
    EXPECT_FLOAT_EQ(tower.ctrl->attackBuffRange, 16.0f);
    EXPECT_FLOAT_EQ(tower.ctrl->goldBuffRange, 16.0f);
}

TEST_F(UnitTest, BuffRangesFollowTheLevel) {
    makeManager(WhichGame::Saltreign);
    TestUnit obelisk =
        placeUnit("obelisk", Vector3(0.0f), [](GameObject&, GameShip&, ShipController& ctrl) {
            ctrl.unitType = "building";
            ctrl.maxLevel = 3;
            // Only the gold buff is switched on, yet both ranges are expected to follow the level,
            // so they are set together whichever buff the structure gives.
            ctrl.goldBuff = true;
        });
    runFrames(1);
    ShipController& ctrl = *obelisk.ctrl;
    // The first element spells out std::pair so that the bare braces after it can convert to that
    // type. Going from 3 back to 1 shows that ranges shrink again, and level 4, which has no range
    // of its own, falls back to 16.
    for (auto [level, range] : {std::pair{2, 30.0f}, {3, 60.0f}, {1, 16.0f}, {4, 16.0f}}) {
        ctrl.setLevel(level);
        EXPECT_FLOAT_EQ(ctrl.attackBuffRange, range) << "level " << level;
        EXPECT_FLOAT_EQ(ctrl.goldBuffRange, range) << "level " << level;
    }
}

// Each level above the first adds 0.5 to the width and depth and 0.15 to the height. Level 3 gives
// 1 + 2 * 0.15 = 1.3, not 1.15 * 1.15 = 1.3225, so the scale is worked out from the level and not
// multiplied onto the previous one.
TEST_F(UnitTest, SaltreignStructuresWithoutModelsGrowWithTheirLevel) {
    makeManager(WhichGame::Saltreign);
    TestUnit town =
        placeUnit("town", Vector3(0.0f), [](GameObject&, GameShip&, ShipController& ctrl) {
            ctrl.unitType = "building";
            ctrl.maxLevel = 3;
        });
    runFrames(1);
    EXPECT_TRUE(nearVector(town.object->transform().localScale(), Vector3(1.0f), 1e-6f));
    town.ctrl->setLevel(2);
    EXPECT_TRUE(
        nearVector(town.object->transform().localScale(), Vector3(1.5f, 1.15f, 1.5f), 1e-6f));
    town.ctrl->setLevel(3);
    EXPECT_TRUE(
        nearVector(town.object->transform().localScale(), Vector3(2.0f, 1.3f, 2.0f), 1e-6f));
}

// The same set-up as the growth test apart from the variant, so a scale that stays at 1 on level 3
// comes down to the Dunmarch rules.
TEST_F(UnitTest, OnlySaltreignStructuresGrow) {
    makeManager(WhichGame::Dunmarch);
    TestUnit factory =
        placeUnit("factory", Vector3(0.0f), [](GameObject&, GameShip&, ShipController& ctrl) {
            ctrl.unitType = "building";
            ctrl.maxLevel = 3;
        });
    runFrames(1);
    factory.ctrl->setLevel(3);
    EXPECT_TRUE(nearVector(factory.object->transform().localScale(), Vector3(1.0f), 1e-6f));
}

TEST_F(UnitTest, LevelModelsShowTheCurrentLevelAndRefreshTheColliders) {
    makeManager(WhichGame::Saltreign);
    std::vector<Collider*> modelColliders;
    TestUnit town =
        placeUnit("town", Vector3(0.0f), [&](GameObject& root, GameShip&, ShipController& ctrl) {
            ctrl.unitType = "building";
            ctrl.maxLevel = 3;
            for (const char* name : {"model1", "model2", "model3"}) {
                GameObject& model = GameObject::Create(name, &root.transform());
                modelColliders.push_back(&model.AddComponent<BoxCollider>());
                // The position in levelModels decides the level: index 0 is shown at level 1,
                // index 1 at level 2. The order in which the models are added therefore matters.
                ctrl.levelModels.emplace_back(model.transform());
            }
            // Hangs below the level 2 model and is switched off itself, so activating the model
            // alone would not bring it up. Its collider becomes entry 3 of modelColliders, after
            // the three models.
            GameObject& turret = GameObject::Create("turret", &ctrl.levelModels[1]->transform());
            modelColliders.push_back(&turret.AddComponent<SphereCollider>());
            turret.SetActive(false);
        });
    runFrames(1);
    Transform& t = town.object->transform();
    EXPECT_TRUE(t.find("model1")->gameObject().activeSelf());
    EXPECT_FALSE(t.find("model2")->gameObject().activeSelf());
    EXPECT_FALSE(t.find("model3")->gameObject().activeSelf());
    EXPECT_THAT(town.body->colliders, UnorderedElementsAre(modelColliders[0]));

    town.ctrl->setLevel(2);
    EXPECT_FALSE(t.find("model1")->gameObject().activeSelf());
    EXPECT_TRUE(t.find("model2/turret")->gameObject().activeInHierarchy());
    EXPECT_FALSE(t.find("model3")->gameObject().activeSelf());
    // The body's list is rebuilt on a level change, not extended: the collider of model1 is gone,
    // and both the model2 box and the collider of its newly activated turret are in.
    EXPECT_THAT(town.body->colliders, UnorderedElementsAre(modelColliders[1], modelColliders[3]));
    EXPECT_TRUE(nearVector(t.localScale(), Vector3(1.0f), 1e-6f)) << "models replace the growth";
}

// energy and energyAfter are the computer's resources before and after the attempt. The cases fix
// the price at 200 for level 2, where 199 is refused and 200 leaves 0, and at 500 for level 3,
// where 600 leaves 100.
struct UpgradeCase {
    const char* what;
    float energy;
    int level;
    bool beingCaptured;
    const char* unitType;
    bool upgraded;
    float energyAfter;
};

void PrintTo(const UpgradeCase& c, std::ostream* os) {
    *os << c.what;
}

class UnitAiUpgradeTest : public UnitTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UnitAiUpgradeTest, PaysFromTheComputersResources) {
    const UpgradeCase& c = GetParam();
    GameScript& game = makeManager(WhichGame::Dunmarch);
    TestUnit base =
        placeUnit("base", Vector3(0.0f), [&](GameObject&, GameShip& body, ShipController& ctrl) {
            body.team = 2;
            ctrl.unitType = c.unitType;
            ctrl.level = c.level;
            ctrl.maxLevel = 3;
        });
    runFrames(1);
    // Index 0 is the other side's account and must still hold 1000 at the end; the upgrade is paid
    // from index 1. Setting both after the start-up frame keeps that frame from altering the
    // amounts.
    game.energy = {1000.0f, c.energy};
    base.body->beingCaptured = c.beingCaptured;

    // The return value has to agree with what happened: on false, neither the level nor the
    // resources may have changed, so a caller can try again later at no cost.
    EXPECT_EQ(base.ctrl->upgradeAIBuilding(), c.upgraded);
    EXPECT_EQ(base.ctrl->level, c.upgraded ? c.level + 1 : c.level);
    EXPECT_FLOAT_EQ(game.energy[1], c.energyAfter);
    EXPECT_FLOAT_EQ(game.energy[0], 1000.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnitAiUpgradeTest,
    ::testing::Values(UpgradeCase{"one short", 199, 1, false, "building", false, 199},
                      UpgradeCase{"exactly enough", 200, 1, false, "building", true, 0},
                      UpgradeCase{"to the top", 600, 2, false, "building", true, 100},
                      UpgradeCase{"at the top", 1000, 3, false, "building", false, 1000},
                      UpgradeCase{"being captured", 1000, 1, true, "building", false, 1000},
                      UpgradeCase{"not a structure", 1000, 1, false, "ship", false, 1000}));

TEST_F(UnitTest, AnUpgradeAboveLevelThreeIsRefusedEvenWhenTheTemplateAllowsIt) {
    GameScript& game = makeManager(WhichGame::Dunmarch);
    TestUnit base =
        placeUnit("base", Vector3(0.0f), [](GameObject&, GameShip&, ShipController& ctrl) {
            ctrl.unitType = "building";
            ctrl.level = 3;
            ctrl.maxLevel = 5;
        });
    runFrames(1);
    // Far more than any price seen above, and maxLevel is 5, so neither money nor the template
    // explains the refusal. The limit of 3 belongs to the upgrade itself, and nothing is charged.
    game.energy[1] = 10000.0f;
    EXPECT_FALSE(base.ctrl->upgradeAIBuilding());
    EXPECT_EQ(base.ctrl->level, 3);
    EXPECT_FLOAT_EQ(game.energy[1], 10000.0f);
}

}  // namespace
