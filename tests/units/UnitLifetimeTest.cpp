// How units leave play: the death rules of the body, the controller's timers that switch a unit
// off or destroy it, and the guards that keep one failing unit from stopping the frame.
#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/Vector.h"
#include "support/UnitFixture.h"

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// What ApplyDamage leaves behind on a unit that is not capturable.
void kill(const TestUnit& unit) {
    // Writes the fields directly, so no damage code runs, and the time of death starts from zero,
    // which lets the tests count frames from this call. Every caller runs one frame first, so the
    // unit has had its first update before it dies.
    unit.body->health.x = 0.0f;
    unit.body->mDestroyed = true;
    unit.body->timeSinceDeath = 0.0f;
    unit.body->timeSinceDeathLast = 0.0f;
}

// Asks the scene by name, not the unit registry, so a switched-off unit still counts as existing.
// A name has to be used once per test for the answer to mean that unit.
bool exists(const char* name) {
    return GameObject::Find(name) != nullptr;
}

// Both frame counts start at death, so the pair brackets the moment of removal instead of naming
// one exact frame.
struct DeathCase {
    const char* what;
    WhichGame variant;
    const char* deathType;
    const char* unitType;
    bool capturable;
    int framesStillThere;  // after death
    int framesGone;        // -1: never removed
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label of a failing
// case; without it the report would show the raw bytes of the struct.
void PrintTo(const DeathCase& c, std::ostream* os) {
    *os << c.what;
}

class UnitDeathTest : public UnitTest, public ::testing::WithParamInterface<DeathCase> {};

// One frame is 1/60 s; the body's step runs before the controller counts the time of death on.
TEST_P(UnitDeathTest, RemovesTheDeadByTheirDeathType) {
    const DeathCase& c = GetParam();
    makeManager(c.variant);
    TestUnit unit =
        placeUnit("unit", Vector3(0.0f), [&](GameObject&, GameShip& body, ShipController& ctrl) {
            ctrl.deathType = c.deathType;
            ctrl.unitType = c.unitType;
            body.capturable = c.capturable;
        });
    runFrames(1);
    kill(unit);
    // The plain unit runs zero frames here, so the next check shows that death alone leaves the
    // object in place and that the following frame removes it.
    runFrames(c.framesStillThere);
    EXPECT_TRUE(exists("unit"));
    // A case with -1 has to end here, because the subtraction below would turn 120 into a request
    // for -121 frames.
    if (c.framesGone < 0) return;
    runFrames(c.framesGone - c.framesStillThere);
    EXPECT_FALSE(exists("unit"));
    EXPECT_THAT(GameUnit::GetAll(), IsEmpty());
}

// For the Dunmarch tank, 29 and 32 frames are 0.483 s and 0.533 s, a bracket around half a second;
// the Zephra tank goes between 0.1 s and 0.133 s. The structure and the capturable unit are still
// there after 120 frames, or two seconds.
INSTANTIATE_TEST_SUITE_P(
    Rules, UnitDeathTest,
    ::testing::Values(DeathCase{"plain unit", WhichGame::Saltreign, "", "ship", false, 0, 1},
                      DeathCase{"tank", WhichGame::Dunmarch, "tank", "ship", false, 29, 32},
                      DeathCase{"zephra tank", WhichGame::Zephra, "tank", "ship", false, 6, 8},
                      DeathCase{"structure", WhichGame::Dunmarch, "", "building", false, 120, -1},
                      DeathCase{"capturable", WhichGame::Saltreign, "", "ship", true, 120, -1}));

TEST_F(UnitTest, ADeadTankShrinksBeforeItGoes) {
    makeManager(WhichGame::Dunmarch);
    TestUnit tank =
        placeUnit("tank", Vector3(0.0f),
                  [](GameObject&, GameShip&, ShipController& ctrl) { ctrl.deathType = "tank"; });
    runFrames(1);
    kill(tank);
    runFrames(12);
    EXPECT_TRUE(nearVector(tank.object->transform().localScale(), Vector3(1.0f)))
        << "the wreck holds its size for 0.2 s";
    // Brings the wreck to frame 29, where the table above still expects a Dunmarch tank to exist.
    // One of these 17 frames does not shrink it: the body's step on frame 13 still reads 12/60 =
    // 0.2 s.
    runFrames(17);
    // Sixteen frames of losing half of itself per second.
    const float expected = std::pow(1.0f - 0.5f / 60.0f, 16.0f);
    EXPECT_TRUE(nearVector(tank.object->transform().localScale(), Vector3(expected), 0.01f));
}

TEST_F(UnitTest, ADeadChopperFallsSpinningAndIsRemovedBelowTheSurface) {
    makeManager(WhichGame::Saltreign);
    TestUnit chopper = placeUnit("chopper", Vector3(2.0f, 5.0f, 3.0f),
                                 [](GameObject&, GameShip&, ShipController& ctrl) {
                                     ctrl.deathType = "chopper";
                                     // Held by its controller, so only the body's death rule moves
                                     // it.
                                     ctrl.canMove = false;
                                 });
    // The half turn sets the unit's own axes apart from the world's, so the rotation check can
    // tell a spin about the unit's axis from one about a world axis.
    chopper.object->transform().setRotation(yaw(180.0f));
    runFrames(1);
    kill(chopper);

    runFrames(10);
    const Transform& t = chopper.object->transform();
    // Falling from 5 to 3 in ten frames is 12 units a second; the 15 degrees below are 90 degrees
    // a second over the same frames.
    EXPECT_TRUE(nearVector(t.position(), Vector3(2.0f, 3.0f, 3.0f), 1e-3f));
    const Quaternion spun = yaw(180.0f) * angleAxis(15.0f, normalized(Vector3(0.4f, 0.0f, 1.0f)));
    EXPECT_TRUE(sameRotation(t.rotation(), spun, 1e-3f)) << "spins about its own tilted axis";

    // Below the surface the controller's climb toward its cruising height slows the fall, but it
    // goes on until the wreck is gone.
    float lowest = t.position().y;
    for (int frame = 0; frame < 120 && exists("chopper"); ++frame) {
        // Read before the frame runs, since the object may be gone after it, so the last height
        // seen in the scene is kept. The limit of 120 frames ends the loop if the wreck is not
        // removed.
        lowest = chopper.object->transform().position().y;
        runFrames(1);
    }
    EXPECT_FALSE(exists("chopper"));
    EXPECT_LE(lowest, -0.3f);
}

TEST_F(UnitTest, AnAnimatedWreckSinksInsteadOfFollowingItsDeathType) {
    makeManager(WhichGame::Dunmarch);
    TestUnit guy = placeUnit(
        "guy", Vector3(0.0f, 5.0f, 0.0f), [](GameObject& root, GameShip&, ShipController& ctrl) {
            // On its own this type makes a wreck fall at once, as in the test above. The
            // motionless first half second shows that the animated model takes precedence.
            ctrl.deathType = "chopper";
            ctrl.canMove = false;  // only the body's death rule moves it
            GameObject& model = GameObject::Create("model", &root.transform());
            model.AddComponent<Animation>().AddClip(AnimationClip{"aim", 1.0f, WrapMode::loop, {}});
            ctrl.animatable = Ref<Transform>(model.transform());
        });
    runFrames(1);
    kill(guy);
    runFrames(30);
    EXPECT_FLOAT_EQ(guy.object->transform().position().y, 5.0f) << "still for half a second";
    runFrames(10);
    // Measured once the sinking is under way, so its exact first frame does not matter. Five more
    // frames at 12 units a second take off 5 * 12 / 60 = 1 unit.
    const float sunk = guy.object->transform().position().y;
    EXPECT_LT(sunk, 5.0f);
    runFrames(5);
    EXPECT_NEAR(guy.object->transform().position().y, sunk - 5.0f * 12.0f / 60.0f, 1e-3f);
    EXPECT_TRUE(exists("guy"));
}

TEST_F(UnitTest, AWreckWaitsForItsDestroyAnimation) {
    makeManager(WhichGame::Saltreign);
    TestUnit ship =
        placeUnit("ship", Vector3(0.0f), [](GameObject& root, GameShip& body, ShipController&) {
            auto& animation =
                GameObject::Create("wreck", &root.transform()).AddComponent<Animation>();
            // Lasts 15 frames, so the checks after 10 and 20 frames fall on either side of its
            // end. A plain Saltreign unit is gone one frame after death.
            animation.AddClip(AnimationClip{"sink", 0.25f, WrapMode::once, {}});
            body.destroyAnimation = Ref<Animation>(animation);
        });
    runFrames(1);
    kill(ship);
    // The clip has to be started by hand, because kill only sets fields.
    ship.body->destroyAnimation->Play("sink");
    runFrames(10);
    EXPECT_TRUE(exists("ship"));
    runFrames(10);
    EXPECT_FALSE(exists("ship"));
}

TEST_F(UnitTest, DisableInTimeSwitchesTheUnitOffButLeavesItInTheScene) {
    makeManager(WhichGame::Zephra);
    TestUnit decoy =
        placeUnit("decoy", Vector3(0.0f),
                  [](GameObject&, GameShip&, ShipController& ctrl) { ctrl.disableInTime = 0.1f; });
    placeUnit("other", Vector3(0.0f));
    // The timer of 0.1 s is six frames long; looking after three and after ten keeps rounding in
    // the timer from deciding the result.
    runFrames(3);
    EXPECT_TRUE(decoy.ctrl->enabled());
    EXPECT_THAT(registryNames(), ElementsAre("decoy", "other"));

    runFrames(7);
    EXPECT_FALSE(decoy.ctrl->enabled());
    EXPECT_FALSE(decoy.body->enabled());
    EXPECT_THAT(registryNames(), ElementsAre("other"));
    EXPECT_TRUE(exists("decoy"));
    const float age = decoy.ctrl->timeSinceSpawn;
    runFrames(5);
    EXPECT_FLOAT_EQ(decoy.ctrl->timeSinceSpawn, age) << "a switched-off unit is inert";
}

TEST_F(UnitTest, TimeUntilDestroyRemovesTheUnitWhenItRunsOut) {
    makeManager(WhichGame::Dunmarch);
    placeUnit("shell", Vector3(0.0f),
              [](GameObject&, GameShip&, ShipController& ctrl) { ctrl.timeUntilDestroy = 0.1f; });
    // Three and ten frames again lie on either side of 0.1 s, but here the object itself leaves
    // the scene along with its registry entry.
    runFrames(3);
    EXPECT_TRUE(exists("shell"));
    runFrames(7);
    EXPECT_FALSE(exists("shell"));
    EXPECT_THAT(GameUnit::GetAll(), IsEmpty());
}

TEST_F(UnitTest, UniqueIdsAreHandedOutInOrderOnTheFirstFrame) {
    GameScript& game = makeManager(WhichGame::Saltreign);
    game.nextUniqueId = 5;
    TestUnit a = placeUnit("a", Vector3(0.0f), [](GameObject&, GameShip&, ShipController& ctrl) {
        ctrl.uniqueId = 99;
    });
    TestUnit b = placeUnit("b", Vector3(0.0f));
    runFrames(1);
    TestUnit c = placeUnit("c", Vector3(0.0f));
    // The first of these frames gives c its id; the second shows that units which already have one
    // draw no more, or the counter would end above 8.
    runFrames(2);
    EXPECT_EQ(a.ctrl->uniqueId, 5) << "a template's id is not kept";
    EXPECT_EQ(b.ctrl->uniqueId, 6);
    EXPECT_EQ(c.ctrl->uniqueId, 7);
    EXPECT_EQ(game.nextUniqueId, 8);
}

TEST_F(UnitTest, ABodyThatLostItsControllerLogsEachFrameAndRunsOn) {
    makeManager(WhichGame::Saltreign);
    TestUnit ship = placeUnit("ship", Vector3(0.0f));
    runFrames(1);
    Destroy(*ship.ctrl);
    runFrames(1);
    kill(ship);
    const float age = ship.body->timeSinceSpawn;
    runFrames(2);
    // Exactly two errors, one for each frame after death: the frame run straight after Destroy
    // adds none while the body is still alive.
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("exception in GameShip Update:"),
                                          HasSubstr("exception in GameShip Update:")));
    EXPECT_GT(ship.body->timeSinceSpawn, age);
    EXPECT_TRUE(exists("ship"));
}

TEST_F(UnitTest, AControllerThatLostItsBodyLogsEachFrameAndRunsOn) {
    makeManager(WhichGame::Saltreign);
    TestUnit ship = placeUnit("ship", Vector3(0.0f));
    runFrames(1);
    Destroy(*ship.body);
    runFrames(1);
    // Drops whatever was logged while the body was being removed, so that only the next two frames
    // are counted.
    takeErrors();
    const float fired = ship.ctrl->timeSinceFired;
    runFrames(2);
    const auto errors = takeErrors();
    EXPECT_THAT(errors, SizeIs(2));
    EXPECT_THAT(errors, Each(HasSubstr("exception in ShipController Update")));
    EXPECT_FLOAT_EQ(ship.ctrl->timeSinceFired, fired + 2.0f / 60.0f);
}

}  // namespace
