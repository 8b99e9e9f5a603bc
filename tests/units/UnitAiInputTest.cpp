// The throttle and steering a unit chooses for itself every frame, and arrival at an ordered
// destination.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Collider.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "support/StartedUnits.h"
#include "units/ShipForwardPoint.h"

namespace {

constexpr float kUntouched = 0.42f;  // an mInput.x the rule must leave alone

class AiInputTest : public StartedUnitsTest {
  protected:
    // The manager comes first, then the unit, then startUnits. Tests that need a second unit or a
    // template of their own repeat these steps by hand, because everything must be added before
    // the start.
    TestUnit mover(WhichGame variant, int team, float yawDegrees, Vector3 at = Vector3(0, 0, 10)) {
        makeManager(variant);
        TestUnit unit = add("mover", at, team, {}, yawDegrees);
        startUnits();
        return unit;
    }

    // Sets both axes to the marker value and runs the rules once, with no frame in between. An
    // axis that still reads 0.42 was left alone, and nothing from an earlier call can pass for a
    // result.
    static Vector2 inputOf(TestUnit& unit) {
        unit.ctrl->mInput = Vector2(kUntouched, kUntouched);
        unit.ctrl->UpdateAIInput();
        return unit.ctrl->mInput;
    }
};

// --- throttle ---

struct ThrottleCase {
    const char* name;
    // The defaults describe a free Dunmarch unit of team 1 with no order, target or destination,
    // so a case states only what differs.
    WhichGame variant = WhichGame::Dunmarch;
    // False in the cases called "direct": such a unit stands still where another would creep.
    bool canMoveWhileInteracting = true;
    // Like timeSinceFired, far beyond every waiting time in the rules, so neither holds the unit
    // unless a case lowers it.
    float timeSinceCapturing = 1000.0f;
    float timeSinceFired = 1000.0f;
    bool hasTarget = false;
    Order order = Order::none;
    // Zero means no destination.
    Vector3 targetPos{0.0f};
    float yaw = 0.0f;
    int team = 1;
    bool stop = false;
    // The expected result. It starts at 0, so a case that does not set it expects the unit to
    // stand.
    float throttle = 0.0f;
};

// gtest finds this by the argument's type and prints the name on a failure. The names contain
// spaces, so they can not serve as test names and the suites keep gtest's numbering.
void PrintTo(const ThrottleCase& c, std::ostream* os) {
    *os << c.name;
}

class ThrottleTest : public AiInputTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(ThrottleTest, ChoosesTheThrottle) {
    const ThrottleCase& c = GetParam();
    makeManager(c.variant);
    TestUnit unit = add("mover", Vector3(0, 0, 10), c.team, {}, c.yaw);
    // On the other side, since 3 - 1 = 2 and 3 - 2 = 1, and 50 ahead. It is in every case, but
    // becomes a fire target only where hasTarget asks for it.
    TestUnit enemy = add("enemy", Vector3(0, 0, 60), 3 - c.team);
    startUnits();
    ShipController& ctrl = *unit.ctrl;
    // The case's values go in after startUnits, so they are what the rules read, whatever starting
    // a unit sets.
    ctrl.canMoveWhileInteracting = c.canMoveWhileInteracting;
    ctrl.timeSinceCapturing = c.timeSinceCapturing;
    ctrl.timeSinceFired = c.timeSinceFired;
    // Longer than the 2 s rule, so 2.5 s since the last shot is past that rule but still
    // reloading; the last two cases of the free suite depend on this.
    ctrl.fireRate = 3.0f;
    ctrl.order = c.order;
    ctrl.targetPos = c.targetPos;
    ctrl.stop = c.stop;
    if (c.hasTarget) ctrl.target = Ref<ShipController>(enemy.ctrl);

    EXPECT_FLOAT_EQ(inputOf(unit).y, c.throttle);
}

// 0.2 s still counts as capturing; the free suite shows that 0.5 s no longer does.
ThrottleCase capturing(const char* name) {
    ThrottleCase c{name};
    c.timeSinceCapturing = 0.2f;
    return c;
}

// Takes a copy, changes it and returns it, so each table entry is one expression. The change is a
// plain function pointer, so the lambdas can not capture anything.
ThrottleCase with(ThrottleCase c, void (*change)(ThrottleCase&)) {
    change(c);
    return c;
}

// 5 to the side and 30 ahead of the unit at (0, 0, 10), far beyond the distance of 2 at which it
// would arrive and stop.
const Vector3 kAway(5, 0, 40);

INSTANTIATE_TEST_SUITE_P(
    Capturing, ThrottleTest,
    ::testing::Values(with(capturing("Saltreign creeps"),
                           [](ThrottleCase& c) {
                               c.variant = WhichGame::Saltreign;
                               // A destination is set on purpose: in Saltreign it makes no
                               // difference, while the Dunmarch case with the same destination
                               // expects full throttle.
                               c.targetPos = kAway;
                               c.throttle = 0.03f;
                           }),
                      with(capturing("no destination creeps"),
                           [](ThrottleCase& c) { c.throttle = 0.03f; }),
                      with(capturing("a destination drives on"),
                           [](ThrottleCase& c) {
                               c.targetPos = kAway;
                               c.throttle = 1.0f;
                           }),
                      with(capturing("a destination straight above counts as none"),
                           [](ThrottleCase& c) {
                               // Only x and z decide whether there is a destination; a height
                               // alone does not.
                               c.targetPos = Vector3(0, 3, 0);
                               c.throttle = 0.03f;
                           }),
                      with(capturing("direct: retreating after 2 s without firing"),
                           [](ThrottleCase& c) {
                               c.canMoveWhileInteracting = false;
                               // Past the 2 s, so a direct unit may leave if it has somewhere to
                               // go. The third case of this kind has neither a retreat nor a
                               // destination and stays at 0.
                               c.timeSinceFired = 2.5f;
                               c.order = Order::retreat;
                               c.throttle = 1.0f;
                           }),
                      with(capturing("direct: destination after 2 s without firing"),
                           [](ThrottleCase& c) {
                               c.canMoveWhileInteracting = false;
                               c.timeSinceFired = 2.5f;
                               c.targetPos = kAway;
                               c.throttle = 1.0f;
                           }),
                      with(capturing("direct: nothing to go for"),
                           [](ThrottleCase& c) {
                               c.canMoveWhileInteracting = false;
                               c.timeSinceFired = 2.5f;
                               c.throttle = 0.0f;
                           }),
                      with(capturing("direct: fired lately, player facing across"),
                           [](ThrottleCase& c) {
                               c.canMoveWhileInteracting = false;
                               c.timeSinceFired = 1.0f;
                               c.targetPos = kAway;
                               // This case and the next two share one situation, a shot 1 s ago
                               // and a destination. Only team 1 at yaw 90 drives; at yaw 45, or on
                               // team 2, the unit holds.
                               c.yaw = 90.0f;
                               c.throttle = 1.0f;
                           }),
                      with(capturing("direct: fired lately, player facing ahead"),
                           [](ThrottleCase& c) {
                               c.canMoveWhileInteracting = false;
                               c.timeSinceFired = 1.0f;
                               c.targetPos = kAway;
                               c.yaw = 45.0f;
                               c.throttle = 0.0f;
                           }),
                      with(capturing("direct: fired lately, computer facing across"),
                           [](ThrottleCase& c) {
                               c.canMoveWhileInteracting = false;
                               c.timeSinceFired = 1.0f;
                               c.targetPos = kAway;
                               c.yaw = 90.0f;
                               c.team = 2;
                               c.throttle = 0.0f;
                           }),
                      with(capturing("the stop flag wins"),
                           [](ThrottleCase& c) {
                               c.targetPos = kAway;
                               // The same as "a destination drives on" but for the flag, so the
                               // flag alone takes the throttle from 1 to 0. The stop order below
                               // is tested the same way.
                               c.stop = true;
                               c.throttle = 0.0f;
                           }),
                      with(capturing("a stop order wins"), [](ThrottleCase& c) {
                          c.targetPos = kAway;
                          c.order = Order::stop;
                          c.throttle = 0.0f;
                      })));

INSTANTIATE_TEST_SUITE_P(
    Free, ThrottleTest,
    ::testing::Values(with(ThrottleCase{"nothing on"}, [](ThrottleCase& c) { c.throttle = 1.0f; }),
                      with(ThrottleCase{"half a second after capturing"},
                           [](ThrottleCase& c) {
                               // Without a destination a capturing unit would creep at 0.03, so
                               // full throttle shows that the capture no longer counts.
                               c.timeSinceCapturing = 0.5f;
                               c.throttle = 1.0f;
                           }),
                      with(ThrottleCase{"retreating"},
                           [](ThrottleCase& c) {
                               c.order = Order::retreat;
                               c.throttle = 1.0f;
                           }),
                      with(ThrottleCase{"stop order"},
                           [](ThrottleCase& c) { c.order = Order::stop; }),
                      with(ThrottleCase{"stop flag"}, [](ThrottleCase& c) { c.stop = true; }),
                      with(ThrottleCase{"fired lately creeps"},
                           [](ThrottleCase& c) {
                               // Just inside the 2 s. The unit creeps here, and in the next case,
                               // where it can not move while interacting, it stands.
                               c.timeSinceFired = 1.9f;
                               c.throttle = 0.03f;
                           }),
                      with(ThrottleCase{"fired lately, direct"},
                           [](ThrottleCase& c) {
                               c.timeSinceFired = 1.9f;
                               c.canMoveWhileInteracting = false;
                           }),
                      with(ThrottleCase{"a fire target creeps"},
                           [](ThrottleCase& c) {
                               c.hasTarget = true;
                               c.throttle = 0.03f;
                           }),
                      with(ThrottleCase{"Dunmarch: still reloading"},
                           [](ThrottleCase& c) {
                               // 2.5 s is past the 2 s but less than the fire rate of 3, and in
                               // Dunmarch that still holds a direct unit. The next case has the
                               // same numbers in Saltreign and drives at full throttle.
                               c.timeSinceFired = 2.5f;
                               c.canMoveWhileInteracting = false;
                           }),
                      with(ThrottleCase{"Saltreign: reloading does not hold"}, [](ThrottleCase& c) {
                          c.variant = WhichGame::Saltreign;
                          c.timeSinceFired = 2.5f;
                          c.canMoveWhileInteracting = false;
                          c.throttle = 1.0f;
                      })));

TEST_F(AiInputTest, AUnitWithoutHealthHoldsFireAndLeavesItsInputAlone) {
    // At yaw 90 a living unit of team 1 would steer left, so an untouched input shows that the
    // rules stopped early.
    TestUnit unit = mover(WhichGame::Dunmarch, 1, 90.0f);
    // Switched on first, so that the check sees it being switched off.
    unit.ctrl->mFireCannons = true;
    unit.body->health.x = 0.0f;

    EXPECT_EQ(inputOf(unit), Vector2(kUntouched, kUntouched));
    EXPECT_FALSE(unit.ctrl->mFireCannons);
}

// The unit type "building" is what makes it a structure here; a template sets it before the start.
// Throttle and steering both stay as they were.
TEST_F(AiInputTest, AStructureOnlyArmsItsGuns) {
    makeManager(WhichGame::Saltreign);
    TestUnit tower =
        add("tower", Vector3(0, 0, 10), 1,
            [](GameObject&, GameShip&, ShipController& ctrl) { ctrl.unitType = "building"; });
    startUnits();

    EXPECT_EQ(inputOf(tower), Vector2(kUntouched, kUntouched));
    EXPECT_TRUE(tower.ctrl->mFireCannons);
}

// --- steering by heading ---

struct HeadingCase {
    WhichGame variant;
    int team;
    Order order;
    // In degrees: 0 faces +z and 90 faces +x. Positive steering turns right, toward larger yaw.
    float yaw;
    float steering;  // before the Dunmarch gain of 1.5
};

void PrintTo(const HeadingCase& c, std::ostream* os) {
    *os << toString(c.variant) << " team " << c.team << " " << toString(c.order) << " at yaw "
        << c.yaw;
}

class HeadingTest : public AiInputTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(HeadingTest, SteersForItsSide) {
    const HeadingCase& c = GetParam();
    TestUnit unit = mover(c.variant, c.team, c.yaw);
    unit.ctrl->order = c.order;
    // The tables hold the value before the gain, so -0.1 is expected as -0.15 in Dunmarch and as
    // it stands in Saltreign.
    const float gain = c.variant == WhichGame::Dunmarch ? 1.5f : 1.0f;

    EXPECT_FLOAT_EQ(inputOf(unit).x, c.steering * gain);
}

// Toward yaw 0 the turn gets fine within 6 degrees either side, and exactly 0 still turns right;
// toward 180 there is no fine turn.
INSTANTIATE_TEST_SUITE_P(
    Saltreign, HeadingTest,
    ::testing::Values(HeadingCase{WhichGame::Saltreign, 1, Order::none, 0, 0.1f},
                      HeadingCase{WhichGame::Saltreign, 1, Order::none, 3, -0.01f},
                      HeadingCase{WhichGame::Saltreign, 1, Order::none, 5.9f, -0.01f},
                      HeadingCase{WhichGame::Saltreign, 1, Order::none, 6.1f, -0.1f},
                      HeadingCase{WhichGame::Saltreign, 1, Order::none, 179, -0.1f},
                      HeadingCase{WhichGame::Saltreign, 1, Order::none, 180, 0.1f},
                      HeadingCase{WhichGame::Saltreign, 1, Order::none, 353.9f, 0.1f},
                      HeadingCase{WhichGame::Saltreign, 1, Order::none, 354.1f, 0.01f},
                      HeadingCase{WhichGame::Saltreign, 2, Order::none, 0, -0.1f},
                      HeadingCase{WhichGame::Saltreign, 2, Order::none, 90, 0.1f},
                      HeadingCase{WhichGame::Saltreign, 2, Order::none, 180, -0.1f},
                      HeadingCase{WhichGame::Saltreign, 2, Order::none, 270, -0.1f},
                      // Orders have no say in Saltreign.
                      HeadingCase{WhichGame::Saltreign, 1, Order::retreat, 90, -0.1f}));

// Team 1 heads for yaw 0 and team 2 for 180, and a retreat swaps the two: team 2 retreating at 355
// is 5 degrees from 0 and gets the fine 0.01. A stop order gives 0 for both sides.
INSTANTIATE_TEST_SUITE_P(
    Dunmarch, HeadingTest,
    ::testing::Values(HeadingCase{WhichGame::Dunmarch, 1, Order::none, 90, -0.1f},
                      HeadingCase{WhichGame::Dunmarch, 1, Order::advance, 3, -0.01f},
                      HeadingCase{WhichGame::Dunmarch, 1, Order::retreat, 90, 0.1f},
                      HeadingCase{WhichGame::Dunmarch, 1, Order::retreat, 270, -0.1f},
                      HeadingCase{WhichGame::Dunmarch, 2, Order::none, 90, 0.1f},
                      HeadingCase{WhichGame::Dunmarch, 2, Order::advance, 200, -0.1f},
                      HeadingCase{WhichGame::Dunmarch, 2, Order::retreat, 355, 0.01f},
                      HeadingCase{WhichGame::Dunmarch, 1, Order::stop, 90, 0.0f},
                      HeadingCase{WhichGame::Dunmarch, 2, Order::stop, 90, 0.0f}));

TEST_F(AiInputTest, ZephraLeavesTheSteeringAlone) {
    // A heading at which both other variants would steer team 1 to the left.
    TestUnit unit = mover(WhichGame::Zephra, 1, 90.0f);

    EXPECT_FLOAT_EQ(inputOf(unit).x, kUntouched);
}

TEST_F(AiInputTest, AnAvoidZoneAheadOverridesTheHeadingRules) {
    makeManager(WhichGame::Dunmarch);
    // By heading alone this unit would get -0.1 * 1.5 = -0.15. The zone must give +0.225, so both
    // the sign and the size show which rule answered.
    TestUnit unit = add("mover", Vector3(0, 0, 10), 1, {}, 90.0f);
    GameObject& zone = GameObject::Create("AvoidZoneRock");
    // (3, 0, 4) from the unit. As it faces +x, that is 3 ahead and 4 to the left.
    zone.transform().setPosition(Vector3(3, 0, 14));
    auto& volume = zone.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    GameObject& front = GameObject::Create("front", &unit.object->transform());
    startUnits();
    auto& sensor = front.AddComponent<ShipForwardPoint>();
    // The zone is handed to the sensor directly, so the test does not depend on a physics step
    // finding the overlap.
    sensor.currentTrigger = Ref<Collider>(volume);
    unit.ctrl->forwardPoint = Ref<ShipForwardPoint>(sensor);

    // Facing +x, its right is -z; the zone lies ahead and to the left, so it turns right.
    EXPECT_FLOAT_EQ(inputOf(unit).x, 0.15f * 1.5f);
}

// --- steering to a destination, and arrival ---

struct DestinationCase {
    Vector3 offset;  // from the unit at (0, 0, 10), facing +z
    float steering;  // before the gain; kUntouched: left as it was, gain and all
};

void PrintTo(const DestinationCase& c, std::ostream* os) {
    *os << "destination at +(" << c.offset.x << ", " << c.offset.y << ", " << c.offset.z << ")";
}

class DestinationSteeringTest : public AiInputTest,
                                public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(DestinationSteeringTest, TurnsByTheSignedAngle) {
    const DestinationCase& c = GetParam();
    TestUnit unit = mover(WhichGame::Dunmarch, 1, 0.0f);
    // targetPos is a point in the world, so the unit's own position is added to the offset.
    unit.ctrl->targetPos = Vector3(0, 0, 10) + c.offset;

    // Comparing floats with == is fine here, since the table holds the very same constant. An
    // untouched value must come back without the gain: 0.42, not 0.63.
    EXPECT_FLOAT_EQ(inputOf(unit).x, c.steering == kUntouched ? kUntouched : c.steering * 1.5f);
}

// A unit whose destination lies straight behind it finds no side to turn to, frame after frame.
TEST_F(AiInputTest, SteeringLeftAsItWasIsNotScaledAgainEachFrame) {
    TestUnit unit = mover(WhichGame::Dunmarch, 1, 0.0f);
    // 8 behind the unit, so outside the arrival distance of 2; otherwise the order would turn to
    // stop.
    unit.ctrl->targetPos = Vector3(0, 0, 2);
    // Set once and not through inputOf, which would reset it on every call. 0.15 is what an
    // ordinary Dunmarch turn leaves behind, 0.1 * 1.5.
    unit.ctrl->mInput.x = 0.15f;
    // Only the rules run, not whole frames, so the unit stays where it is. A gain applied on each
    // pass would carry the value beyond the range of a float long before the end.
    for (int frame = 0; frame < 2000; ++frame)
        unit.ctrl->UpdateAIInput();

    EXPECT_FLOAT_EQ(unit.ctrl->mInput.x, 0.15f);
}

// (1, 0, 20) is inside the 6 degrees of the fine turn, while (20, 0, 20) is at 45 degrees and
// turns fully. The negative offsets mirror both to the left.
INSTANTIATE_TEST_SUITE_P(Cases, DestinationSteeringTest,
                         ::testing::Values(DestinationCase{{20, 0, 20}, 0.1f},
                                           DestinationCase{{1, 0, 20}, 0.01f},  // about 3 degrees
                                           DestinationCase{{-20, 0, 20}, -0.1f},
                                           DestinationCase{{-1, 0, 20}, -0.01f},
                                           DestinationCase{{0, 0, 20}, kUntouched},
                                           // Straight behind has no side either.
                                           DestinationCase{{0, 0, -8}, kUntouched}));

struct ArrivalCase {
    const char* name;
    Vector3 unitAt;
    Vector3 destination;
    bool arrives;
};

void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << c.name;
}

class ArrivalTest : public AiInputTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, StopsWithin2OfAPoint) {
    const ArrivalCase& c = GetParam();
    TestUnit unit = mover(WhichGame::Dunmarch, 1, 0.0f, c.unitAt);
    unit.ctrl->setTargetPos(c.destination);

    // Called for its effect: the arrival check is part of the same update, so the returned input
    // is not needed.
    inputOf(unit);

    // Arriving turns the order into stop and clears the destination; short of it, both stay as
    // setTargetPos left them.
    EXPECT_EQ(unit.ctrl->order, c.arrives ? Order::stop : Order::none);
    EXPECT_EQ(isZero(unit.ctrl->targetPos), c.arrives);
}

// (1.2, 1.5) is about 1.92 away and (1.3, 1.6) about 2.06. For a point at height 0 only the ground
// distance counts, so a chopper at 6 arrives as well. For a raised point the height counts too:
// from (0, 6, 10) to (1, 3, 10) it is about 3.16, too far.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrivalTest,
    ::testing::Values(
        ArrivalCase{"within 2", {0, 0, 10}, {1.2f, 0, 11.5f}, true},
        ArrivalCase{"just beyond 2", {0, 0, 10}, {1.3f, 0, 11.6f}, false},
        ArrivalCase{"a chopper at 6 above a ground point", {0, 6, 10}, {1.2f, 0, 11.5f}, true},
        ArrivalCase{"a chopper at 6 beside a ground point", {0, 6, 10}, {1.3f, 0, 11.6f}, false},
        ArrivalCase{"a raised point at the unit's height", {0, 3, 10}, {1, 3, 10}, true},
        ArrivalCase{"a raised point below a flying unit", {0, 6, 10}, {1, 3, 10}, false}));

struct TargetUnitArrivalCase {
    const char* name;
    int goalTeam;
    // Copied to the goal's canMove; false is what makes the goal a structure in this test.
    bool goalMoves;
    float distance;
    bool stops;
};

void PrintTo(const TargetUnitArrivalCase& c, std::ostream* os) {
    *os << c.name;
}

class TargetUnitArrivalTest : public AiInputTest,
                              public ::testing::WithParamInterface<TargetUnitArrivalCase> {};

TEST_P(TargetUnitArrivalTest, StopsWithin6UnlessOnAnEnemyStructure) {
    const TargetUnitArrivalCase& c = GetParam();
    makeManager(WhichGame::Dunmarch);
    TestUnit unit = add("mover", Vector3(0, 0, 10), 1);
    TestUnit goal = add("goal", Vector3(0, 0, 10 + c.distance), c.goalTeam);
    startUnits();
    // Set after startUnits, like the order to the mover, so that the start can not replace it.
    goal.ctrl->canMove = c.goalMoves;
    unit.ctrl->setTargetUnit(goal.ctrl);

    inputOf(unit);

    // On arrival the order becomes stop and the target unit is dropped; otherwise the mover keeps
    // its goal and gets no order.
    EXPECT_EQ(unit.ctrl->order, c.stops ? Order::stop : Order::none);
    EXPECT_EQ(unit.ctrl->targetUnit.get(), c.stops ? nullptr : goal.ctrl);
}

// 5.5 is inside the limit of 6 and 6.5 outside. At the same 5.5 an enemy structure does not stop
// the unit but its own structure does, so it takes both the other team and canMove being false to
// keep it going.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetUnitArrivalTest,
    ::testing::Values(TargetUnitArrivalCase{"enemy unit", 2, true, 5.5f, true},
                      TargetUnitArrivalCase{"enemy unit far", 2, true, 6.5f, false},
                      TargetUnitArrivalCase{"enemy structure", 2, false, 5.5f, false},
                      TargetUnitArrivalCase{"own structure", 1, false, 5.5f, true}));

}  // namespace
