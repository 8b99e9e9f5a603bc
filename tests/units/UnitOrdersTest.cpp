// Orders, destinations and target units, the computer's order changes, retaliation and taps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "support/StartedUnits.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using OrdersTest = StartedUnitsTest;

// The three fields get other values before the call, so the checks show what setOrder itself does
// and not how a new unit starts out. The aim timer goes up from 0 to 1000 instead of back to 0,
// because it holds the time since the last aim and a large value makes the next one due.
TEST_F(OrdersTest, SetOrderClearsDestinationAndTargetUnitAndReaimsAtOnce) {
    makeManager(WhichGame::Dunmarch);
    TestUnit unit = add("unit", Vector3(0, 0, 10), 2);
    TestUnit enemy = add("enemy", Vector3(0, 0, 20), 1);
    startUnits();
    // Written straight into the field, so that the state before setOrder does not depend on
    // setTargetUnit, which changes the order too.
    unit.ctrl->targetUnit = Ref<ShipController>(enemy.ctrl);
    unit.ctrl->targetPos = Vector3(1, 0, 20);
    unit.ctrl->timeSinceAimed = 0.0f;

    unit.ctrl->setOrder(Order::retreat);

    EXPECT_EQ(unit.ctrl->order, Order::retreat);
    EXPECT_EQ(unit.ctrl->targetUnit, nullptr);
    EXPECT_TRUE(isZero(unit.ctrl->targetPos));
    EXPECT_FLOAT_EQ(unit.ctrl->timeSinceAimed, 1000.0f);
}

// One order given to one kind of unit on team 1, with the marker and the heading it must leave. A
// retreating person at (3, 0, 10) gets its marker at (3, 0, -90) and turns to yaw 180. A vehicle
// gets the same marker but stays at 90.
struct HeadingCase {
    Order order;
    UnitType kind;
    float markerDz;  // shadowLookTarget - position along z; 0: unchanged
    float yaw;       // the body's yaw afterwards, from 90
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(const HeadingCase& c, std::ostream* os) {
    *os << toString(c.order) << " " << toString(c.kind);
}

// The parameter type belongs to the fixture, so each table of cases needs a class of its own.
// WithParamInterface adds just the parameter. OrdersTest already derives from ::testing::Test, and
// TestWithParam would bring in that base a second time.
class SetOrderHeadingTest : public OrdersTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(SetOrderHeadingTest, PlayerOrdersPointTheMarkerAndTurnSoldiers) {
    const HeadingCase& c = GetParam();
    makeManager(WhichGame::Dunmarch);
    // The x of 3 shows that the marker is offset from the unit itself and not from the world's
    // origin.
    const Vector3 at(3, 0, 10);
    TestUnit unit = add(
        "unit", at, 1,
        [&](GameObject&, GameShip&, ShipController& ctrl) { ctrl.unitTypeNew = c.kind; }, 90.0f);
    startUnits();

    unit.ctrl->setOrder(c.order);

    EXPECT_EQ(unit.ctrl->order, c.order);
    // A markerDz of 0 stands for a marker still at the zero vector, which is how a unit without a
    // marker looks. Adding 0 to the position would wrongly expect a marker at (3, 0, 10).
    const Vector3 expectedMarker =
        c.markerDz == 0.0f ? Vector3(0.0f) : at + Vector3(0, 0, c.markerDz);
    EXPECT_TRUE(nearVector(unit.ctrl->shadowLookTarget, expectedMarker));
    EXPECT_NEAR(yawOfUnit(unit), c.yaw, 1e-3f);
}

// Advance and retreat move the marker 100 along z in opposite directions for both kinds, but turn
// only the person. Stop and none change neither marker nor heading.
INSTANTIATE_TEST_SUITE_P(Orders, SetOrderHeadingTest,
                         ::testing::Values(HeadingCase{Order::advance, UnitType::person, 100, 0},
                                           HeadingCase{Order::retreat, UnitType::person, -100, 180},
                                           HeadingCase{Order::advance, UnitType::vehicle, 100, 90},
                                           HeadingCase{Order::retreat, UnitType::vehicle, -100, 90},
                                           HeadingCase{Order::stop, UnitType::person, 0, 90},
                                           HeadingCase{Order::none, UnitType::person, 0, 90}));

// The order is one that gives a player's unit a marker 100 ahead. Starting at yaw 90 makes a turn
// to 0 or to 180 visible.
TEST_F(OrdersTest, ComputerUnitsShowNoMarkerAndDoNotTurn) {
    makeManager(WhichGame::Dunmarch);
    TestUnit unit = add("unit", Vector3(0, 0, 30), 2, {}, 90.0f);
    startUnits();

    unit.ctrl->setOrder(Order::advance);

    EXPECT_TRUE(isZero(unit.ctrl->shadowLookTarget));
    EXPECT_NEAR(yawOfUnit(unit), 90.0f, 1e-3f);
}

TEST_F(OrdersTest, OrdersSentByNumberReachTheUnitAndUnknownNumbersAreRefused) {
    makeManager(WhichGame::Dunmarch);
    TestUnit unit = add("unit", Vector3(0, 0, 30), 2);
    startUnits();

    // The message carries a plain int, so the numbers behind the Order values are part of what
    // senders rely on. Renumbering the enum would make 3 mean something other than retreat.
    EXPECT_TRUE(SendMessage(*unit.object, "setOrder", 3));
    EXPECT_EQ(unit.ctrl->order, Order::retreat);

    // A refused number keeps the order from the previous message. ElementsAre with a single
    // matcher accepts exactly one error, so the valid 3 must not have logged anything either.
    SendMessage(*unit.object, "setOrder", 7);
    EXPECT_EQ(unit.ctrl->order, Order::retreat);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("setOrder: no order 7")));
}

TEST_F(OrdersTest, PlayerTargetUnitAimsEverythingAtItAndClearsTheFireTarget) {
    makeManager(WhichGame::Dunmarch);
    TestUnit unit = add("unit", Vector3(0, 0, 10), 1, {}, 0.0f);
    TestUnit enemy = add("enemy", Vector3(10, 0, 10), 2);
    TestUnit other = add("other", Vector3(0, 0, 15), 2);
    startUnits();
    unit.ctrl->order = Order::stop;
    // The fire target, target, is separate from the ordered targetUnit. It is set to a third unit
    // here, so a null afterwards shows that it was cleared and not replaced by the new enemy.
    unit.ctrl->target = Ref<ShipController>(other.ctrl);
    unit.ctrl->timeSinceFired = 0.0f;

    // The enemy stands 10 to the right at the same z, so facing it means yaw 90, away from the
    // starting 0. One call has to set the unit, the position, the marker and the heading together,
    // and reset the order to none.
    unit.ctrl->setTargetUnit(enemy.ctrl);

    EXPECT_EQ(unit.ctrl->targetUnit, enemy.ctrl);
    EXPECT_TRUE(nearVector(unit.ctrl->targetPos, Vector3(10, 0, 10)));
    EXPECT_EQ(unit.ctrl->order, Order::none);
    EXPECT_EQ(unit.ctrl->target, nullptr);
    EXPECT_FLOAT_EQ(unit.ctrl->timeSinceFired, 2.0f);
    EXPECT_TRUE(nearVector(unit.ctrl->shadowLookTarget, Vector3(10, 0, 10)));
    EXPECT_NEAR(yawOfUnit(unit), 90.0f, 1e-3f);
}

// The counterpart for team 2: the same call sets targetUnit but leaves the fire target, the fire
// timer and the marker as they were. The timer's 0.5 is neither 0 nor the 2.0 that a player's unit
// gets, so a reset in either way would show.
TEST_F(OrdersTest, ComputerTargetUnitKeepsItsFireTargetAndTimers) {
    makeManager(WhichGame::Dunmarch);
    TestUnit unit = add("unit", Vector3(0, 0, 30), 2);
    TestUnit enemy = add("enemy", Vector3(5, 0, 20), 1);
    startUnits();
    unit.ctrl->target = Ref<ShipController>(enemy.ctrl);
    unit.ctrl->timeSinceFired = 0.5f;

    unit.ctrl->setTargetUnit(enemy.ctrl);

    EXPECT_EQ(unit.ctrl->targetUnit, enemy.ctrl);
    EXPECT_EQ(unit.ctrl->target, enemy.ctrl);
    EXPECT_FLOAT_EQ(unit.ctrl->timeSinceFired, 0.5f);
    EXPECT_TRUE(isZero(unit.ctrl->shadowLookTarget));
}

TEST_F(OrdersTest, TargetUnitNeedsAUnitThatMovesOrUsesTheTweenedWeapon) {
    makeManager(WhichGame::Dunmarch);
    TestUnit gun = add("gun", Vector3(0, 0, 10), 1);
    TestUnit enemy = add("enemy", Vector3(5, 0, 20), 2);
    startUnits();
    // Either condition is enough to accept a target. With canMove off the first call is refused,
    // and turning on useNewFireMode alone makes the same call succeed.
    gun.ctrl->canMove = false;

    gun.ctrl->setTargetUnit(enemy.ctrl);
    EXPECT_EQ(gun.ctrl->targetUnit, nullptr);

    gun.ctrl->useNewFireMode = true;
    gun.ctrl->setTargetUnit(enemy.ctrl);
    EXPECT_EQ(gun.ctrl->targetUnit, enemy.ctrl);

    // Null is an error and not a way to clear the target: the earlier one stays. Exactly one
    // message is expected, so the refusal of the immobile unit further up must have been silent.
    gun.ctrl->setTargetUnit(nullptr);
    EXPECT_EQ(gun.ctrl->targetUnit, enemy.ctrl);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("setTargetUnit: no unit")));
}

// Unlike setTargetUnit, a destination treats team 2 like the player: the fire target goes, the
// marker is set and the unit turns. From (0, 0, 30) to (-8, 0, 30) the way leads along negative x,
// which is yaw 270.
TEST_F(OrdersTest, TargetPosSendsAnyUnitThereAndDropsItsTargets) {
    makeManager(WhichGame::Dunmarch);
    TestUnit unit = add("unit", Vector3(0, 0, 30), 2, {}, 180.0f);
    TestUnit enemy = add("enemy", Vector3(5, 0, 20), 1);
    startUnits();
    unit.ctrl->targetUnit = Ref<ShipController>(enemy.ctrl);
    unit.ctrl->target = Ref<ShipController>(enemy.ctrl);
    unit.ctrl->order = Order::retreat;

    unit.ctrl->setTargetPos(Vector3(-8, 0, 30));

    EXPECT_TRUE(nearVector(unit.ctrl->targetPos, Vector3(-8, 0, 30)));
    EXPECT_EQ(unit.ctrl->targetUnit, nullptr);
    EXPECT_EQ(unit.ctrl->target, nullptr);
    EXPECT_EQ(unit.ctrl->order, Order::none);
    EXPECT_FLOAT_EQ(unit.ctrl->timeSinceFired, 2.0f);
    EXPECT_TRUE(nearVector(unit.ctrl->shadowLookTarget, Vector3(-8, 0, 30)));
    EXPECT_NEAR(yawOfUnit(unit), 270.0f, 1e-3f);
}

// --- the computer's order changes ---

struct NoiseCase {
    WhichGame variant;
    int team;
    bool canMove;
    Order before;
    // The order expected after a single orderNoise call. It equals before in the rows where the
    // noise has to keep out.
    Order after;
};

void PrintTo(const NoiseCase& c, std::ostream* os) {
    *os << toString(c.variant) << " team " << c.team << (c.canMove ? " mobile " : " immobile ")
        << toString(c.before);
}

class OrderNoiseDefaultTest : public OrdersTest, public ::testing::WithParamInterface<NoiseCase> {};

// One call decides each row, so the change tested here must not depend on a random draw. The test
// writes no newDifficulty and so relies on the one in force by default.
TEST_P(OrderNoiseDefaultTest, ComputerUnitsNeverStandStillAtDifficultyThree) {
    const NoiseCase& c = GetParam();
    makeManager(c.variant);
    TestUnit unit = add("unit", Vector3(0, 0, 30), c.team);
    startUnits();
    // Set after startUnits, so that nothing done during the start can overwrite the case's values.
    unit.ctrl->canMove = c.canMove;
    unit.ctrl->order = c.before;

    unit.ctrl->orderNoise();

    EXPECT_EQ(unit.ctrl->order, c.after);
}

// The first four rows show that none and stop become advance while retreat and advance stay. The
// last three each change one thing in the stop row, namely the team, the mobility or the variant,
// and that alone must keep the order.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderNoiseDefaultTest,
    ::testing::Values(NoiseCase{WhichGame::Dunmarch, 2, true, Order::none, Order::advance},
                      NoiseCase{WhichGame::Dunmarch, 2, true, Order::stop, Order::advance},
                      NoiseCase{WhichGame::Dunmarch, 2, true, Order::retreat, Order::retreat},
                      NoiseCase{WhichGame::Dunmarch, 2, true, Order::advance, Order::advance},
                      NoiseCase{WhichGame::Dunmarch, 1, true, Order::stop, Order::stop},
                      NoiseCase{WhichGame::Dunmarch, 2, false, Order::stop, Order::stop},
                      NoiseCase{WhichGame::Zephra, 2, true, Order::stop, Order::stop}));

TEST_F(OrdersTest, OrderNoiseAtOtherDifficultiesActsLikeThree) {
    // Written before the manager is made, so that the value is in place whichever step of the
    // setup reads it.
    PlayerPrefs::SetInt("newDifficulty", 5);
    makeManager(WhichGame::Dunmarch);
    TestUnit unit = add("unit", Vector3(0, 0, 30), 2);
    startUnits();
    unit.ctrl->order = Order::stop;

    unit.ctrl->orderNoise();

    EXPECT_EQ(unit.ctrl->order, Order::advance);
}

// The noise must not undo an ordered target: the retaliation and the computer's attack orders
// leave the unit with order none.
TEST_F(OrdersTest, OrderNoiseLeavesUnitsWithAnOrderedGoalAlone) {
    makeManager(WhichGame::Dunmarch);
    TestUnit unit = add("unit", Vector3(0, 0, 30), 2);
    TestUnit enemy = add("enemy", Vector3(5, 0, 20), 1);
    startUnits();
    // This leaves the order at none, which the noise turns into advance for a unit without a goal.
    // The ordered target is thus the only thing that holds it back.
    unit.ctrl->setTargetUnit(enemy.ctrl);

    unit.ctrl->orderNoise();

    EXPECT_EQ(unit.ctrl->order, Order::none);
    EXPECT_EQ(unit.ctrl->targetUnit, enemy.ctrl);
}

// How often the draws switch at difficulty 2, over 2000 s of 60 frames per second: an advancing
// unit stops about once per 100 s, any other unit advances about once per 20 s.
TEST_F(OrdersTest, OrderNoiseAtDifficultyTwoSwitchesNowAndThen) {
    PlayerPrefs::SetInt("newDifficulty", 2);
    makeManager(WhichGame::Dunmarch);
    TestUnit unit = add("unit", Vector3(0, 0, 30), 2);
    startUnits();
    // A fixed seed makes the counts the same on every run, so the bounds below cannot fail by
    // chance now and then.
    Random::setSeed(7);
    constexpr int kFrames = 2000 * 60;
    int stops = 0;
    int advances = 0;
    for (int i = 0; i < kFrames; ++i) {
        // The order is put back before each call, so every pass makes one draw from each starting
        // order. Otherwise a switch would decide which of the two chances applies to the following
        // calls.
        unit.ctrl->order = Order::advance;
        unit.ctrl->orderNoise();
        if (unit.ctrl->order == Order::stop) ++stops;
        unit.ctrl->order = Order::none;
        unit.ctrl->orderNoise();
        if (unit.ctrl->order == Order::advance) ++advances;
    }
    // The 120000 passes stand for 2000 s, so about 2000 / 100 = 20 stops and 2000 / 20 = 100
    // advances are expected. The bounds lie roughly three standard deviations (about 4.5 and 10)
    // to either side.
    EXPECT_GE(stops, 8);
    EXPECT_LE(stops, 35);
    EXPECT_GE(advances, 70);
    EXPECT_LE(advances, 130);
}

// --- retaliation ---

struct RetaliationCase {
    WhichGame variant;
    int team;
    bool canMove;
    // Whether the unit already has a fire target, which must keep it from turning on the attacker.
    bool hasTarget;
    bool retaliates;
};

void PrintTo(const RetaliationCase& c, std::ostream* os) {
    *os << toString(c.variant) << " team " << c.team << (c.canMove ? " mobile" : " immobile")
        << (c.hasTarget ? " busy" : " idle");
}

class RetaliationTest : public OrdersTest, public ::testing::WithParamInterface<RetaliationCase> {};

TEST_P(RetaliationTest, IdleMobileComputerUnitsTurnOnTheirAttacker) {
    const RetaliationCase& c = GetParam();
    makeManager(c.variant);
    TestUnit unit = add("unit", Vector3(0, 0, 30), c.team);
    // 3 - team gives the opposing side: 2 for team 1 and 1 for team 2.
    TestUnit attacker = add("attacker", Vector3(5, 0, 20), 3 - c.team);
    TestUnit busyWith = add("busyWith", Vector3(-5, 0, 20), 3 - c.team);
    startUnits();
    unit.ctrl->canMove = c.canMove;
    if (c.hasTarget) unit.ctrl->target = Ref<ShipController>(busyWith.ctrl);

    // The message must arrive in every row, even where the unit does not strike back. The decision
    // is made inside DamagedBy and not by leaving out the receiver.
    EXPECT_TRUE(SendMessage(*unit.object, "DamagedBy", attacker.object));

    EXPECT_EQ(unit.ctrl->targetUnit.get(), c.retaliates ? attacker.ctrl : nullptr);
}

// The first three rows differ only in the variant, and Saltreign is the one that does not
// retaliate. The others each break one condition of the first row: team, mobility or being idle.
INSTANTIATE_TEST_SUITE_P(
    Cases, RetaliationTest,
    ::testing::Values(RetaliationCase{WhichGame::Dunmarch, 2, true, false, true},
                      RetaliationCase{WhichGame::Zephra, 2, true, false, true},
                      RetaliationCase{WhichGame::Saltreign, 2, true, false, false},
                      RetaliationCase{WhichGame::Dunmarch, 1, true, false, false},
                      RetaliationCase{WhichGame::Dunmarch, 2, false, false, false},
                      RetaliationCase{WhichGame::Dunmarch, 2, true, true, false}));

TEST_F(OrdersTest, AnAttackerThatIsNoUnitIsIgnored) {
    makeManager(WhichGame::Dunmarch);
    TestUnit unit = add("unit", Vector3(0, 0, 30), 2);
    startUnits();
    // A bare object has no ShipController, so it offers nothing that targetUnit could refer to. A
    // null attacker must be ignored in the same way.
    GameObject& shell = GameObject::Create("shell");

    unit.ctrl->DamagedBy(&shell);
    unit.ctrl->DamagedBy(nullptr);

    EXPECT_EQ(unit.ctrl->targetUnit, nullptr);
}

// --- taps ---

struct UpgradeTapCase {
    WhichGame variant;
    int team;
    std::string unitType;
    int level;
    float energy;
    bool beingCaptured;
    int levelAfter;
    float energyAfter;
};

void PrintTo(const UpgradeTapCase& c, std::ostream* os) {
    *os << toString(c.variant) << " team " << c.team << " " << c.unitType << " level " << c.level
        << " with " << c.energy << (c.beingCaptured ? " being captured" : "");
}

class UpgradeTapTest : public OrdersTest, public ::testing::WithParamInterface<UpgradeTapCase> {};

TEST_P(UpgradeTapTest, OwnStructuresRiseWhenThePlayerCanPay) {
    const UpgradeTapCase& c = GetParam();
    GameScript& game = makeManager(c.variant);
    TestUnit unit =
        add("unit", Vector3(0, 0, 10), c.team, [&](GameObject&, GameShip&, ShipController& ctrl) {
            ctrl.unitType = c.unitType;
            ctrl.maxLevel = 3;
            ctrl.level = c.level;
        });
    startUnits();
    unit.body->beingCaptured = c.beingCaptured;
    // Slot 0 is the player's energy and slot 1 the computer's. The second stays at 1000 in every
    // case, so a charge to the wrong side would be noticed.
    game.energy = {c.energy, 1000.0f};

    EXPECT_TRUE(SendMessage(*unit.object, "tapped"));

    // The price list is indexed by the current level, counting from 0: level 1 pays 200 and level
    // 2 pays 500, which leaves 150 of 650. With 199 the upgrade is refused and nothing is
    // deducted.
    EXPECT_EQ(unit.ctrl->level, c.levelAfter);
    EXPECT_FLOAT_EQ(game.energy[0], c.energyAfter);
    EXPECT_FLOAT_EQ(game.energy[1], 1000.0f);
}

// Prices 100, 200, 500: the upgrade from level n costs the n-th.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradeTapTest,
    ::testing::Values(UpgradeTapCase{WhichGame::Dunmarch, 1, "building", 1, 200, false, 2, 0},
                      UpgradeTapCase{WhichGame::Dunmarch, 1, "building", 1, 199, false, 1, 199},
                      UpgradeTapCase{WhichGame::Saltreign, 1, "building", 2, 650, false, 3, 150},
                      UpgradeTapCase{WhichGame::Zephra, 1, "building", 1, 300, false, 2, 100},
                      UpgradeTapCase{WhichGame::Dunmarch, 1, "building", 3, 5000, false, 3, 5000},
                      UpgradeTapCase{WhichGame::Dunmarch, 1, "building", 1, 500, true, 1, 500},
                      UpgradeTapCase{WhichGame::Dunmarch, 2, "building", 1, 500, false, 1, 500},
                      UpgradeTapCase{WhichGame::Dunmarch, 1, "ship", 1, 500, false, 1, 500}));

TEST_F(OrdersTest, ATemplateAllowingLevelsBeyondThePriceListIsNotUpgraded) {
    GameScript& game = makeManager(WhichGame::Dunmarch);
    TestUnit unit =
        add("unit", Vector3(0, 0, 10), 1, [&](GameObject&, GameShip&, ShipController& ctrl) {
            ctrl.unitType = "building";
            ctrl.maxLevel = 5;
        });
    startUnits();
    // Level 3 is below maxLevel, yet index 3 lies past the three prices. The upgrade has to be
    // refused before a price is read. The 5000 energy rules out a lack of funds as the reason.
    unit.ctrl->level = 3;
    game.energy = {5000.0f, 0.0f};

    unit.ctrl->tapped();

    EXPECT_EQ(unit.ctrl->level, 3);
    EXPECT_FLOAT_EQ(game.energy[0], 5000.0f);
}

TEST_F(OrdersTest, ZephraStrikesATappedComputerUnitWhileChargesLast) {
    GameScript& game = makeManager(WhichGame::Zephra);
    TestUnit unit = add("unit", Vector3(0, 0, 30), 2);
    startUnits();
    // A strike costs one whole charge. The first tap takes 1.5 to 0.5, and the 0.5 left is too
    // little for the second tap, which must not push the count below zero.
    game.godShots = 1.5f;

    unit.ctrl->tapped();
    EXPECT_FLOAT_EQ(game.godShots, 0.5f);

    unit.ctrl->tapped();
    EXPECT_FLOAT_EQ(game.godShots, 0.5f);
}

// The turn goes to whichever of 0 and 90 lies farther from the present yaw. So 44 goes up to 90
// while 46 goes down to 0.
struct QuarterTurnCase {
    float yawBefore;
    float yawAfter;
};

void PrintTo(const QuarterTurnCase& c, std::ostream* os) {
    *os << "yaw " << c.yawBefore;
}

class ZephraQuarterTurnTest : public OrdersTest,
                              public ::testing::WithParamInterface<QuarterTurnCase> {};

// The turn runs at 80 degrees per second: half way through it still has ground to cover.
TEST_P(ZephraQuarterTurnTest, ATappedPlayerShipTurnsAQuarter) {
    const QuarterTurnCase& c = GetParam();
    makeManager(WhichGame::Zephra);
    // Held in place, so that only the tween turns it.
    TestUnit unit = add(
        "unit", Vector3(0, 0, 10), 1,
        [](GameObject&, GameShip&, ShipController& ctrl) { ctrl.canMove = false; }, c.yawBefore);
    startUnits();
    // From 0 to 90 this gives 90 / 80 = 1.125 s, or 67.5 frames. From 44 to 90 it is 46 / 80 =
    // 0.575 s.
    const float seconds = std::fabs(c.yawAfter - c.yawBefore) / 80.0f;

    unit.ctrl->tapped();
    runFrames(static_cast<int>(seconds * 60.0f / 2.0f));
    // For a full quarter the cast cuts 33.75 frames to 33, which is 44 degrees of turn against the
    // 45 expected. The tolerance of 2 covers that, but not a turn made in one jump.
    const float halfWay = (c.yawBefore + c.yawAfter) / 2.0f;
    EXPECT_NEAR(yawOfUnit(unit), halfWay, 2.0f);

    // Two extra frames make up for what both casts cut off: 33 + 35 = 68 frames cover the 67.5
    // needed. By then the tween must have ended on its goal, hence the much tighter tolerance.
    runFrames(static_cast<int>(seconds * 60.0f / 2.0f) + 2);
    EXPECT_NEAR(yawOfUnit(unit), c.yawAfter, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZephraQuarterTurnTest,
                         ::testing::Values(QuarterTurnCase{0.0f, 90.0f},
                                           QuarterTurnCase{44.0f, 90.0f},
                                           QuarterTurnCase{46.0f, 0.0f},
                                           QuarterTurnCase{90.0f, 0.0f}));

}  // namespace
