// Barrier structures: which units they stop, where they put them, when a unit stops looking for
// them, and which of the three barrier models shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Transform.h"
#include "support/CaseNames.h"
#include "support/UnitFixture.h"

namespace {

// The cases measure from this line. A team 1 unit is past it at a greater z and a team 2 unit at a
// smaller one, so the offsets in the table change sign with the unit's team.
constexpr float kBarrierZ = 20.0f;

// Still unless the test moves it: its input comes from the (untouched) keys.
void driven(GameObject&, GameShip&, ShipController& ctrl) {
    ctrl.controlledByInput = true;
}

// Builds a structure that holds units at its own z, with three child objects as its models. All
// three start active, so a test that finds one hidden knows that the controller hid it.
void barrierTemplate(GameObject& root, GameShip&, ShipController& ctrl) {
    ctrl.unitType = "building";
    ctrl.blockShips = true;
    for (auto* part : {&ctrl.trans1, &ctrl.trans2, &ctrl.trans3})
        *part = Ref<Transform>(GameObject::Create("barrierModel", &root.transform()).transform());
}

// Just heldOnTheLine changes what the test expects. The other two both stand for an unchanged z
// and tell the reader why: not past the line or free to pass it, or already too far past it to be
// put back.
enum class Outcome { untouched, heldOnTheLine, leftForDamage };

struct BarrierCase {
    const char* name;
    int barrierTeam;
    bool barrierCaptured;
    int unitTeam;
    float unitZ;
    Outcome outcome;
};

class BarrierTest : public UnitTest {
  protected:
    // Team 0 goes through placeUnit, which takes no team; an owned barrier is launched with its
    // team. Both use the same template, so the owner is the difference that matters.
    TestUnit addBarrier(int team, Vector3 at = Vector3(0.0f, 0.0f, kBarrierZ)) {
        return team == 0 ? placeUnit("barrier", at, barrierTemplate)
                         : launchUnit("barrier", at, team, 0, barrierTemplate);
    }

    // Starts everything, then puts `unit` at `z` on a frame count whose next frame checks.
    void startAt(const TestUnit& unit, float z, int frameCountBefore = 1) {
        // The start frame runs first, so whatever it does to the position or the frame count is
        // overwritten before the frame under test.
        runFrames(1);
        unit.object->transform().setPosition(Vector3(0.0f, 0.0f, z));
        // The count goes up before it is tested. From 1 the next frame is number 2, which is even
        // and checks; from 2 it is number 3, and the check waits one more frame.
        unit.ctrl->frameCount = frameCountBefore;
    }

    float zOf(const TestUnit& unit) const { return unit.object->transform().position().z; }
};

class BarrierBlocking : public BarrierTest, public ::testing::WithParamInterface<BarrierCase> {};

TEST_P(BarrierBlocking, HoldsOrLeavesTheUnitByTeamAndDistance) {
    const BarrierCase& c = GetParam();
    GameScript& game = makeManager(WhichGame::Zephra);
    TestUnit barrier = addBarrier(c.barrierTeam);
    TestUnit unit = c.unitTeam == 0 ? placeUnit("unit", Vector3(0.0f), driven)
                                    : launchUnit("unit", Vector3(0.0f), c.unitTeam, 0, driven);
    startAt(unit, c.unitZ);
    barrier.body->beingCaptured = c.barrierCaptured;
    // A capture in progress has knocked the barrier below full health; at full health it counts
    // as captured already.
    if (c.barrierCaptured) barrier.body->health.x = 50.0f;
    runFrames(1);

    // A computer unit at 19 or 18 is put back to 20 and one at 17.5 stays, so the tolerance of 2
    // is inclusive. Player units mirror this: 21 is put back and 22.5 is left.
    const float expectedZ = c.outcome == Outcome::heldOnTheLine ? kBarrierZ : c.unitZ;
    EXPECT_NEAR(zOf(unit), expectedZ, 1e-5f);
    // A held player unit leaves the manager's two fields alone. A held computer unit enters the
    // barrier there and sets the time to 0, from the 1000 that stands while nothing has been
    // reported.
    const bool reported = c.outcome == Outcome::heldOnTheLine && c.unitTeam == 2;
    EXPECT_EQ(game.AIBlockedBy == barrier.object, reported);
    EXPECT_FLOAT_EQ(game.AIBlockedLastTime, reported ? 0.0f : 1000.0f);
    // This holds for the rows that let the unit through as well: a friendly barrier, or one not
    // reached yet, still counts as found, so the unit goes on looking.
    EXPECT_TRUE(unit.ctrl->checkBlockingUnits) << "a barrier was found";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BarrierBlocking,
    ::testing::Values(
        BarrierCase{"ComputerWellPast", 1, false, 2, kBarrierZ - 2.5f, Outcome::leftForDamage},
        BarrierCase{"ComputerJustPast", 1, false, 2, kBarrierZ - 1.0f, Outcome::heldOnTheLine},
        BarrierCase{"ComputerAtTheTolerance", 1, false, 2, kBarrierZ - 2.0f,
                    Outcome::heldOnTheLine},
        BarrierCase{"ComputerNotYetThere", 1, false, 2, kBarrierZ + 1.0f, Outcome::untouched},
        BarrierCase{"PlayerWellPast", 2, false, 1, kBarrierZ + 2.5f, Outcome::leftForDamage},
        BarrierCase{"PlayerJustPast", 2, false, 1, kBarrierZ + 1.0f, Outcome::heldOnTheLine},
        BarrierCase{"PlayerNotYetThere", 2, false, 1, kBarrierZ - 1.0f, Outcome::untouched},
        BarrierCase{"NeutralStopsThePlayer", 0, false, 1, kBarrierZ + 1.0f, Outcome::heldOnTheLine},
        BarrierCase{"NeutralStopsTheComputer", 0, false, 2, kBarrierZ - 1.0f,
                    Outcome::heldOnTheLine},
        BarrierCase{"OwnBarrierLetsThrough", 1, false, 1, kBarrierZ + 1.0f, Outcome::untouched},
        BarrierCase{"OwnBarrierBeingCaptured", 1, true, 1, kBarrierZ + 1.0f,
                    Outcome::heldOnTheLine},
        BarrierCase{"NeutralUnitsPass", 1, false, 0, kBarrierZ + 1.0f, Outcome::untouched}),
    caseName);

TEST_F(BarrierTest, ChecksOnlyOnEvenFrames) {
    makeManager(WhichGame::Zephra);
    addBarrier(2);
    TestUnit unit = launchUnit("unit", Vector3(0.0f), 1, 0, driven);
    // The unit is past the line and within the tolerance from the start, so the odd count alone
    // explains why the first frame leaves it there.
    startAt(unit, kBarrierZ + 1.0f, 2);
    runFrames(1);
    EXPECT_NEAR(zOf(unit), kBarrierZ + 1.0f, 1e-5f) << "frame count 3";
    runFrames(1);
    EXPECT_NEAR(zOf(unit), kBarrierZ, 1e-5f) << "frame count 4";
}

TEST_F(BarrierTest, AUnitStopsCheckingForGoodWhenThereIsNoLiveBarrier) {
    makeManager(WhichGame::Dunmarch);  // where a shot-down structure stays on the field
    TestUnit wreck = addBarrier(2);
    // A living enemy that blocks nothing. It must not count as a barrier, or the unit would keep
    // checking.
    launchUnit("other", Vector3(0.0f, 0.0f, 40.0f), 2, 0, driven);
    TestUnit unit = launchUnit("unit", Vector3(0.0f), 1, 0, driven);
    startAt(unit, kBarrierZ + 1.0f);
    wreck.body->health.x = 0.0f;
    runFrames(1);
    EXPECT_FALSE(unit.ctrl->checkBlockingUnits);
    EXPECT_NEAR(zOf(unit), kBarrierZ + 1.0f, 1e-5f);

    addBarrier(2, Vector3(5.0f, 0.0f, kBarrierZ));
    // Counts 3 to 6 include two even ones, so a unit that still checked would have had two chances
    // to find the new barrier.
    runFrames(4);
    EXPECT_NEAR(zOf(unit), kBarrierZ + 1.0f, 1e-5f) << "never checks again";
}

TEST_F(BarrierTest, StructuresAndUnitsThatCannotMoveAreNeverChecked) {
    makeManager(WhichGame::Zephra);
    addBarrier(2);
    TestUnit gun = launchUnit("gun", Vector3(0.0f), 1, 0,
                              [](GameObject& root, GameShip& body, ShipController& ctrl) {
                                  driven(root, body, ctrl);
                                  // Set after driven, and the one difference from the
                                  // PlayerJustPast row, where the same position against the same
                                  // barrier gets the unit put back.
                                  ctrl.canMove = false;
                              });
    startAt(gun, kBarrierZ + 1.0f);
    runFrames(1);
    EXPECT_NEAR(zOf(gun), kBarrierZ + 1.0f, 1e-5f);
}

struct DisplayCase {
    const char* name;
    int team;
    bool captured;
    int shown;  // 1, 2 or 3: trans1, trans2, trans3
};

class BarrierDisplay : public BarrierTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(BarrierDisplay, ShowsExactlyOneModel) {
    const DisplayCase& c = GetParam();
    makeManager(WhichGame::Zephra);
    TestUnit barrier = addBarrier(c.team);
    // The capture flag is set after the start frame, so the second frame has to choose the model
    // again from the changed state.
    runFrames(1);
    barrier.body->beingCaptured = c.captured;
    runFrames(1);
    const ShipController& ctrl = *barrier.ctrl;
    EXPECT_EQ(ctrl.trans1->gameObject().activeSelf(), c.shown == 1);
    EXPECT_EQ(ctrl.trans2->gameObject().activeSelf(), c.shown == 2);
    EXPECT_EQ(ctrl.trans3->gameObject().activeSelf(), c.shown == 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarrierDisplay,
                         ::testing::Values(DisplayCase{"Player", 1, false, 1},
                                           DisplayCase{"Computer", 2, false, 2},
                                           DisplayCase{"Neutral", 0, false, 3},
                                           DisplayCase{"PlayerBeingCaptured", 1, true, 3},
                                           DisplayCase{"ComputerBeingCaptured", 2, true, 3}),
                         caseName);

TEST_F(BarrierTest, AStructureThatBlocksNothingLeavesItsModelsAlone) {
    makeManager(WhichGame::Zephra);
    TestUnit post = launchUnit("post", Vector3(0.0f), 2, 0,
                               [](GameObject& root, GameShip& body, ShipController& ctrl) {
                                   barrierTemplate(root, body, ctrl);
                                   // Cleared after barrierTemplate has set it, which leaves a
                                   // structure with all three models and no blocking.
                                   ctrl.blockShips = false;
                               });
    runFrames(2);
    for (const auto& part : {post.ctrl->trans1, post.ctrl->trans2, post.ctrl->trans3})
        EXPECT_TRUE(part->gameObject().activeSelf());
}

}  // namespace
