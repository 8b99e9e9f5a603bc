/*
 * Checks how rigid bodies move, collide and report their contacts. Bodies are launched at boxes or
 * at each other, or left to gravity and forces; then either whole frames are run or
 * Physics::simulate is called where the number of steps matters. Results are read from velocities
 * and positions, from the collisions a ContactRecorder has kept, and from the shared log of
 * contact events. Expected values follow from a step of 0.02 s, balls of radius 0.1 and a bounce
 * that returns 0.3 of the speed into the surface.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class PhysicsBodyTest : public PhysicsTest {
  protected:
    // Runs frames until `recorder` has seen a collision; false if none came in `limit` frames.
    static bool runUntilCollision(const ContactRecorder& recorder, int limit = 60) {
        // Looks before each frame, so it stops right after the frame of the first hit, with
        // velocity and position as that frame left them.
        for (int i = 0; i < limit && recorder.collisions.empty(); ++i)
            runFrames(1);
        // Asked again here, so that a hit in the very last frame counts.
        return !recorder.collisions.empty();
    }
};

// A fast shot and a thin obstacle: the shot must stop on its own side, whatever the shapes.
struct FastShot {
    // Becomes part of the test's name, so it must be unique in the suite and made of letters and
    // digits.
    const char* what;
    Vector3 start;
    // At 60 units a second a step covers 60 * 0.02 = 1.2 units, twelve times the thickness of a
    // 0.1 wall; testing for overlap at the end of each step would miss the wall.
    Vector3 velocity;
    // The thin axis must be x or y; the test does not look at z.
    Vector3 wallSize;
    float wallYaw;
    bool boxShot;  // a box collider on the body instead of a sphere
    bool gravity;
};

class ThinWalls : public PhysicsBodyTest, public ::testing::WithParamInterface<FastShot> {};

TEST_P(ThinWalls, StopAFastShotOnItsOwnSide) {
    const FastShot& c = GetParam();
    // Centred on the origin, so the sign of a position's dot product with the thin axis tells
    // which side of the wall it is on.
    BoxCollider& wall = box("wall", Vector3(0.0f), c.wallSize);
    wall.transform().setRotation(yaw(c.wallYaw));
    GameObject& shot = place("shot", c.start);
    if (c.boxShot) {
        // Half of 0.2 is 0.1, the same reach as the sphere's radius, so one distance check serves
        // both shapes.
        shot.AddComponent<BoxCollider>().size = Vector3(0.2f);
    } else {
        shot.AddComponent<SphereCollider>().radius = 0.1f;
    }
    Rigidbody& body = shot.AddComponent<Rigidbody>();
    body.velocity = c.velocity;
    body.useGravity = c.gravity;
    // The side the shot starts on, across the wall's thin axis.
    const Vector3 across =
        c.wallSize.x < c.wallSize.y ? wall.transform().right() : wall.transform().up();
    const float startSide = glm::dot(c.start, across);
    const float halfThickness = std::min(c.wallSize.x, c.wallSize.y) * 0.5f;

    bool hitSomething = false;
    for (int frame = 0; frame < 40; ++frame) {
        runFrames(1);
        const float side = glm::dot(shot.transform().position(), across);
        // Same side means same sign: -0.15 * -2 is positive, while any position beyond the wall
        // turns the product negative.
        ASSERT_GT(side * startSide, 0.0f) << "through the wall at frame " << frame;
        // For a wall 0.1 thick the centre must stay 0.05 + 0.099 = 0.149 away, which leaves a
        // thousandth of slack on the true 0.15.
        ASSERT_GE(std::fabs(side), halfThickness + 0.099f) << "into the wall at frame " << frame;
        // True once the speed across the wall has turned round, as in -18 * 60 < 0; it is kept
        // from then on, whatever the shot does later.
        hitSomething |= glm::dot(body.velocity, across) * glm::dot(c.velocity, across) < 0.0f;
    }
    // Without this, a shot that never moved would pass every check in the loop.
    EXPECT_TRUE(hitSomething);
}

// The floor case is thin along y and so uses the up axis. In the edge case the centre flies at
// 1.95, inside the wall's half height of 2, while the ball reaches past it to 2.05. The function
// at the end names each case after its `what`.
INSTANTIATE_TEST_SUITE_P(
    Shots, ThinWalls,
    ::testing::Values(FastShot{"Ball", Vector3(-2, 0, 0), Vector3(60, 0, 0), Vector3(0.1f, 4, 4), 0,
                               false, false},
                      FastShot{"BallAtAnAngle", Vector3(-2, 0, -0.5f), Vector3(60, 0, 20),
                               Vector3(0.1f, 4, 4), 0, false, false},
                      FastShot{"BallIntoATurnedWall", Vector3(-2, 0, 0), Vector3(60, 0, 0),
                               Vector3(0.1f, 4, 100), 30, false, false},
                      FastShot{"BoxShapedShot", Vector3(-2, 0, 0), Vector3(60, 0, 0),
                               Vector3(0.1f, 4, 4), 0, true, false},
                      FastShot{"FallingBallOntoAThinFloor", Vector3(0, 2, 0), Vector3(0, -60, 0),
                               Vector3(4, 0.1f, 4), 0, false, true},
                      FastShot{"BallNearTheEdge", Vector3(-2, 1.95f, 0), Vector3(60, 0, 0),
                               Vector3(0.1f, 4, 4), 0, false, false}),
    [](const ::testing::TestParamInfo<FastShot>& info) { return info.param.what; });

TEST_F(PhysicsBodyTest, ABounceKeepsThreeTenthsOfTheSpeedIntoTheWallAndAllAlongIt) {
    ContactRecorder& wallSide = box("wall", Vector3(0.0f), Vector3(0.1f, 40, 40))
                                    .gameObject()
                                    .AddComponent<ContactRecorder>();
    Rigidbody& shot = ball("ball", Vector3(-1, 0, 0), Vector3(60, 0, 10));
    ContactRecorder& shotSide = shot.gameObject().AddComponent<ContactRecorder>();

    ASSERT_TRUE(runUntilCollision(shotSide));
    // The speed into the wall turns from 60 to -0.3 * 60 = -18, while the 10 along it stays
    // untouched.
    EXPECT_TRUE(nearVector(shot.velocity, Vector3(-18, 0, 10)));
    // At the wall's face, one radius off, having slid on along it.
    EXPECT_NEAR(shot.transform().position().x, -0.15f, 2e-3f);

    ASSERT_EQ(shotSide.collisions.size(), 1u);
    const SeenCollision& seenByShot = shotSide.collisions[0];
    EXPECT_EQ(seenByShot.other, "wall");
    EXPECT_FALSE(seenByShot.otherHasBody);
    // The normal points from the other collider towards the receiver, so the two sides see
    // opposite ones.
    EXPECT_TRUE(nearVector(seenByShot.normal, Vector3(-1, 0, 0)));
    // The contact lies on the wall's face, half its thickness from the origin.
    EXPECT_NEAR(seenByShot.point.x, -0.05f, 2e-3f);
    // Relative velocity is the other's minus the receiver's own, taken before the bounce: 0 - 60 =
    // -60 for the shot and 60 for the wall.
    EXPECT_TRUE(nearVector(seenByShot.relativeVelocity, Vector3(-60, 0, -10)));
    ASSERT_EQ(wallSide.collisions.size(), 1u);
    const SeenCollision& seenByWall = wallSide.collisions[0];
    EXPECT_EQ(seenByWall.other, "ball");
    EXPECT_TRUE(seenByWall.otherHasBody);
    EXPECT_TRUE(nearVector(seenByWall.normal, Vector3(1, 0, 0)));
    EXPECT_TRUE(nearVector(seenByWall.relativeVelocity, Vector3(60, 0, 10)));

    // Half a second at 18 units a second carries the ball some 9 units away, and no further
    // contact may be reported on the way.
    runFrames(30);
    EXPECT_THAT(contactEvents({"OnCollisionEnter"}),
                UnorderedElementsAre("ball.OnCollisionEnter(wall)", "wall.OnCollisionEnter(ball)"));
    EXPECT_LT(shot.transform().position().x, -5.0f);
}

TEST_F(PhysicsBodyTest, AFallingBallBouncesLowerEachTimeAndComesToRest) {
    box("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));  // its top at y = 0
    Rigidbody& shot = ball("ball", Vector3(0, 1, 0), Vector3(0.0f), true);
    ContactRecorder& shotSide = shot.gameObject().AddComponent<ContactRecorder>();

    ASSERT_TRUE(runUntilCollision(shotSide));
    const SeenCollision& impact = shotSide.collisions[0];
    // A fall of 0.9 to the point of touching gives about sqrt(2 * 9.81 * 0.9) = 4.2. The sign is
    // positive because the ground's velocity minus the ball's points up.
    EXPECT_GT(impact.relativeVelocity.y, 3.5f);
    EXPECT_NEAR(shot.velocity.y, 0.3f * impact.relativeVelocity.y, 1e-3f);

    float lowest = shot.transform().position().y;
    for (int frame = 0; frame < 180; ++frame) {
        runFrames(1);
        lowest = std::min(lowest, shot.transform().position().y);
    }
    // Tracked over every frame and not just at the end, so sinking in during a single bounce would
    // show; the centre may dip below the radius by no more than 0.0001.
    EXPECT_GE(lowest, 0.0999f);
    // The bounces are over by now, so this count must not change in the two seconds that follow.
    const std::size_t bounces = shotSide.collisions.size();
    EXPECT_GT(bounces, 1u);
    runFrames(120);
    EXPECT_EQ(shotSide.collisions.size(), bounces) << "a body at rest touches once";
    EXPECT_NEAR(shot.transform().position().y, 0.1f, 0.01f);
}

TEST_F(PhysicsBodyTest, ABodySettlingOnTheGroundTouchesItOnce) {
    box("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20))
        .gameObject()
        .AddComponent<ContactRecorder>();
    // One laid on the ground; one dropped from 5 cm, whose first bounces lift it off by less
    // than a contact's reach.
    ball("laid", Vector3(0, 0.1005f, 0), Vector3(0.0f), true)
        .gameObject()
        .AddComponent<ContactRecorder>();
    // It lands at about 1 unit a second and leaves at 0.3, which lifts it by 0.3 * 0.3 / 19.62,
    // less than half a centimetre. Such a hop must not count as leaving the ground, or each
    // landing would report a new contact.
    ball("dropped", Vector3(5, 0.15f, 0), Vector3(0.0f), true)
        .gameObject()
        .AddComponent<ContactRecorder>();
    runFrames(120);
    EXPECT_THAT(contactEvents({"OnCollisionEnter"}),
                UnorderedElementsAre(
                    "laid.OnCollisionEnter(ground)", "ground.OnCollisionEnter(laid)",
                    "dropped.OnCollisionEnter(ground)", "ground.OnCollisionEnter(dropped)"));
}

TEST_F(PhysicsBodyTest, ABallRollingAlongTheGroundKeepsItsPace) {
    box("ground", Vector3(0, -0.5f, 0), Vector3(200, 1, 20));
    Rigidbody& shot = ball("ball", Vector3(0, 0.101f, 0), Vector3(5, 0, 0), true);
    // Steps are run directly, for an exact count: 50 * 0.02 s at speed 5 makes 5 units. Contact
    // with the ground must not brake the ball or make it hop.
    for (int step = 0; step < 50; ++step)
        Physics::simulate(kStep);
    EXPECT_NEAR(shot.transform().position().x, 5.0f, 0.05f);
    EXPECT_NEAR(shot.transform().position().y, 0.1f, 0.01f);
}

TEST_F(PhysicsBodyTest, IgnoredPairsPassThroughEachOtherUntilRestored) {
    BoxCollider& wall = box("wall", Vector3(0.0f), Vector3(0.1f, 4, 4));
    wall.gameObject().AddComponent<ContactRecorder>();
    Rigidbody& shot = ball("ball", Vector3(-2, 0, 0), Vector3(30, 0, 0));
    shot.gameObject().AddComponent<ContactRecorder>();
    Physics::IgnoreCollision(*shot.GetComponent<Collider>(), wall);

    // 12 frames are 0.2 s, so at speed 30 the ball goes from -2 to about 4, straight through the
    // wall and with its velocity unchanged.
    runFrames(12);
    EXPECT_GT(shot.transform().position().x, 2.0f);
    EXPECT_TRUE(nearVector(shot.velocity, Vector3(30, 0, 0)));

    // The pair is given in the opposite order here; it must still name the same entry.
    Physics::IgnoreCollision(wall, *shot.GetComponent<Collider>(), false);
    shot.velocity = Vector3(-30, 0, 0);
    runFrames(12);
    EXPECT_GT(shot.transform().position().x, 0.0f);
    // The log was not cleared between the two flights, so a single event for each side also proves
    // that the first crossing reported nothing.
    EXPECT_THAT(contactEvents({"OnCollisionEnter"}),
                UnorderedElementsAre("ball.OnCollisionEnter(wall)", "wall.OnCollisionEnter(ball)"));
}

TEST_F(PhysicsBodyTest, LayersSetNeverToMeetPassThroughEachOtherWhileOthersStillCollide) {
    constexpr int kShots = 9;
    constexpr int kFloor = 10;
    BoxCollider& floor = box("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    floor.gameObject().setLayer(kFloor);
    BoxCollider& cellar = box("cellar", Vector3(0, -2, 0), Vector3(4, 0.5f, 4));
    // A trigger on the same layer, below the floor and in the shot's path, since ignored layers
    // must silence triggers as well as solid contacts.
    cellar.isTrigger = true;
    cellar.gameObject().setLayer(kFloor);
    Rigidbody& shot = ball("shot", Vector3(0, 2, 0), Vector3(0, -10, 0));
    shot.gameObject().setLayer(kShots);
    shot.gameObject().AddComponent<ContactRecorder>();
    // Stays on the default layer and carries no recorder, so its own landing adds nothing to the
    // log that is expected to be empty.
    Rigidbody& stone = ball("stone", Vector3(5, 2, 0), Vector3(0, -10, 0));
    Physics::IgnoreLayerCollision(kShots, kFloor);
    // Asked with the layers swapped: the setting holds for the pair, whichever comes first.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kFloor, kShots));

    runFrames(30);
    EXPECT_LT(shot.transform().position().y, -1.0f) << "through the floor";
    EXPECT_GT(stone.transform().position().y, 0.0f) << "the default layer still lands";
    EXPECT_THAT(contactEvents({"OnCollisionEnter", "OnTriggerEnter"}), IsEmpty())
        << "neither the floor nor the trigger beneath it is met";

    Physics::IgnoreLayerCollision(kFloor, kShots, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kShots, kFloor));
    // Layers run from 0 to 31, so 32 is the first one out of range. The call reports an error, and
    // asking about that layer afterwards answers false.
    Physics::IgnoreLayerCollision(kShots, 32);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("not both within 0..31")));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kShots, 32));
}

TEST_F(PhysicsBodyTest, TwoBodiesMeetingHeadOnBounceApartWithOneContact) {
    // The two close in by 20 * 0.02 = 0.4 units a step, twice the 0.2 at which they touch, so they
    // could swap places within one step if each were moved without regard to the other's motion.
    Rigidbody& left = ball("left", Vector3(-1, 0, 0), Vector3(10, 0, 0));
    Rigidbody& right = ball("right", Vector3(1, 0, 0), Vector3(-10, 0, 0));
    left.gameObject().AddComponent<ContactRecorder>();
    right.gameObject().AddComponent<ContactRecorder>();
    runFrames(30);
    EXPECT_LT(left.velocity.x, 0.0f);
    EXPECT_GT(right.velocity.x, 0.0f);
    EXPECT_LT(left.transform().position().x, right.transform().position().x);
    EXPECT_THAT(
        contactEvents({"OnCollisionEnter"}),
        UnorderedElementsAre("left.OnCollisionEnter(right)", "right.OnCollisionEnter(left)"));
}

TEST_F(PhysicsBodyTest, ContactsReachTheBodysObjectWhenTheColliderIsOnAChild) {
    box("wall", Vector3(0.0f), Vector3(0.1f, 4, 4)).gameObject().AddComponent<ContactRecorder>();
    GameObject& shot = place("shot", Vector3(-2, 0, 0));
    shot.AddComponent<ContactRecorder>();
    Rigidbody& body = shot.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.velocity = Vector3(30, 0, 0);
    GameObject& shell = GameObject::Create("shell", &shot.transform());
    shell.transform().setLocalPosition(Vector3(0, 0.5f, 0));
    // The collider sits on the child and the body on the parent. A hit is reported to both of
    // them, while the wall hears of it once, with the collider's object as the other side.
    shell.AddComponent<SphereCollider>().radius = 0.1f;
    shell.AddComponent<ContactRecorder>();

    runFrames(10);
    EXPECT_THAT(contactEvents({"OnCollisionEnter"}),
                UnorderedElementsAre("shell.OnCollisionEnter(wall)", "shot.OnCollisionEnter(wall)",
                                     "wall.OnCollisionEnter(shell)"));
    // The child must keep its offset from the body: the hit may neither turn the body nor shift it
    // sideways.
    EXPECT_NEAR(shell.transform().position().y, 0.5f, 1e-4f);
    EXPECT_LT(shell.transform().position().x, -0.149f);
}

TEST_F(PhysicsBodyTest, ABodyCaughtInsideAColliderIsPushedOut) {
    box("deck", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    // The deck's top is at 0, so the ball starts 0.07 deep in it, and one step has to lift it out
    // completely.
    Rigidbody& shot = ball("ball", Vector3(0, 0.03f, 0), Vector3(0.0f), true);
    Physics::simulate(kStep);
    EXPECT_GE(shot.transform().position().y, 0.0999f);
    // Being pushed out must not fling the ball away: at most 0.3 of the speed gravity adds in one
    // step may remain, 0.3 * 9.81 * 0.02 = 0.059.
    EXPECT_LE(shot.velocity.y, 0.3f * 9.81f * kStep + 1e-4f);
}

// How a dynamic body with no collider moves over ten steps.
struct Motion {
    const char* what;
    // Called once on a fresh body before the first step; a case may also change world settings
    // here, such as the gravity.
    std::function<void(Rigidbody&)> setUp;
    Vector3 velocity;  // after ten steps
};

class FreeMotion : public PhysicsBodyTest, public ::testing::WithParamInterface<Motion> {};

TEST_P(FreeMotion, FollowsGravityForcesAndDrag) {
    GameObject& object = place("body", Vector3(0.0f));
    Rigidbody& body = object.AddComponent<Rigidbody>();
    GetParam().setUp(body);
    // Added up from the velocity after each step. A kinematic body keeps the velocity it was given
    // but is not moved by it, so its expected position stays at the origin.
    Vector3 expectedPosition(0.0f);
    for (int step = 0; step < 10; ++step) {
        Physics::simulate(kStep);
        // Each step moves by the velocity it ends with; check that as it goes.
        expectedPosition += body.isKinematic ? Vector3(0.0f) : body.velocity * kStep;
        ASSERT_TRUE(nearVector(object.transform().position(), expectedPosition, 1e-4f));
    }
    EXPECT_TRUE(nearVector(body.velocity, GetParam().velocity, 1e-4f));
}

// Ten steps make 0.2 s, so gravity alone ends at -9.81 * 0.2 = -1.962.
INSTANTIATE_TEST_SUITE_P(
    Bodies, FreeMotion,
    ::testing::Values(Motion{"Gravity", [](Rigidbody&) {}, Vector3(0, -9.81f * 0.2f, 0)},
                      Motion{"NoGravity",
                             [](Rigidbody& b) {
                                 b.useGravity = false;
                                 b.velocity = Vector3(1, 2, 3);
                             },
                             Vector3(1, 2, 3)},
                      Motion{"OtherGravity",
                             [](Rigidbody&) { Physics::gravity = Vector3(0, 0, -2); },
                             Vector3(0, 0, -0.4f)},
                      Motion{"Kinematic",
                             [](Rigidbody& b) {
                                 b.isKinematic = true;
                                 b.velocity = Vector3(5, 0, 0);
                             },
                             Vector3(5, 0, 0)},
                      Motion{"Drag",
                             [](Rigidbody& b) {
                                 b.useGravity = false;
                                 // Each step divides the speed by 1 + 2 * 0.02 = 1.04, which
                                 // leaves about 6.76 of 10 after ten steps. Multiplying by 0.96
                                 // instead would leave about 6.65 and fail.
                                 b.drag = 2.0f;
                                 b.velocity = Vector3(10, 0, 0);
                             },
                             Vector3(10.0f / std::pow(1.04f, 10.0f), 0, 0)},
                      Motion{"ForceOverOneStep",
                             [](Rigidbody& b) {
                                 b.useGravity = false;
                                 b.mass = 2.0f;
                                 // A force lasts for one step: 100 / 2 * 0.02 = 1, although ten
                                 // steps are run.
                                 b.AddForce(Vector3(100, 0, 0));
                             },
                             Vector3(1, 0, 0)},
                      Motion{"Impulse",
                             [](Rigidbody& b) {
                                 b.useGravity = false;
                                 b.mass = 4.0f;
                                 // An impulse is divided by the mass, 8 / 4 = 2. The velocity
                                 // change is added as it is, and the acceleration gives 50 * 0.02
                                 // = 1 whatever the mass.
                                 b.AddForce(Vector3(0, 8, 0), ForceMode::Impulse);
                                 b.AddForce(Vector3(1, 0, 0), ForceMode::VelocityChange);
                                 b.AddForce(Vector3(0, 0, 50), ForceMode::Acceleration);
                             },
                             Vector3(1, 2, 1)}),
    [](const ::testing::TestParamInfo<Motion>& info) { return info.param.what; });

TEST_F(PhysicsBodyTest, ForcesOnAKinematicBodyAreDropped) {
    Rigidbody& body = place("barge", Vector3(0.0f)).AddComponent<Rigidbody>();
    body.useGravity = false;
    body.isKinematic = true;
    body.AddForce(Vector3(100, 0, 0));
    Physics::simulate(kStep);
    // Were the force merely put aside while the body was kinematic, the next step would deliver it
    // now.
    body.isKinematic = false;
    Physics::simulate(kStep);
    EXPECT_TRUE(nearVector(body.velocity, Vector3(0.0f)));
}

TEST_F(PhysicsBodyTest, BadBodyInputIsRefusedOrReportedOnce) {
    GameObject& object = place("drifter", Vector3(0.0f));
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.mass = 0.0f;
    // A force has to be divided by the mass, so with a mass of zero it is refused with an error.
    // The NaN force below is the second one counted.
    body.AddForce(Vector3(1, 0, 0));
    body.mass = 1.0f;
    body.AddForce(Vector3(std::numeric_limits<float>::quiet_NaN(), 0, 0));
    EXPECT_EQ(takeErrors().size(), 2u);

    // Marks the place in the log, so that just the warnings from the loop are counted.
    const std::uint64_t mark = Debug::lastSequence();
    for (int step = 0; step < 3; ++step) {
        // Set again on each pass, because the step puts the velocity back to zero. Three bad steps
        // must still produce a single warning.
        body.velocity = Vector3(std::numeric_limits<float>::infinity(), 0, 0);
        Physics::simulate(kStep);
        EXPECT_TRUE(nearVector(body.velocity, Vector3(0.0f)));
        EXPECT_TRUE(nearVector(object.transform().position(), Vector3(0.0f)));
    }
    EXPECT_EQ(warningsAbout(mark, "\"drifter\""), 1);

    // A gravity that is not finite is reported once and replaced by the default, before it can
    // reach the body.
    Physics::gravity = Vector3(0, std::numeric_limits<float>::quiet_NaN(), 0);
    body.useGravity = true;
    Physics::simulate(kStep);
    EXPECT_EQ(takeErrors().size(), 1u);
    EXPECT_TRUE(nearVector(Physics::gravity, Vector3(0, -9.81f, 0)));
}

// Shot scripts react to their hit in the ways game code does.
class Cannonball : public Component {
  public:
    void OnCollisionEnter(const Collision& collision) override {
        Destroy(gameObject());
        // Takes effect at once, while the Destroy above waits for the frame's end, so the wall may
        // already be inactive with contacts still to be delivered.
        collision.gameObject->SetActive(false);
    }
};

TEST_F(PhysicsBodyTest, AReceiverMayEndBothSidesOfItsContact) {
    BoxCollider& wall = box("wall", Vector3(0.0f), Vector3(0.1f, 4, 4));
    wall.gameObject().AddComponent<ContactRecorder>();
    Rigidbody& shot = ball("ball", Vector3(-1, 0, 0), Vector3(60, 0, 0));
    shot.gameObject().AddComponent<Cannonball>();
    // Added after the Cannonball, so it is still owed the event when the script has already asked
    // for the ball's end.
    shot.gameObject().AddComponent<ContactRecorder>();
    const Ref<GameObject> shotRef(shot.gameObject());

    runFrames(5);
    EXPECT_FALSE(shotRef);
    EXPECT_FALSE(wall.gameObject().activeSelf());
    // Both recorders hear of the hit, although one object is marked as destroyed and the other
    // switched off while it is being delivered.
    EXPECT_THAT(contactEvents({"OnCollisionEnter"}),
                UnorderedElementsAre("ball.OnCollisionEnter(wall)", "wall.OnCollisionEnter(ball)"));
    // The ray runs along the ball's path through where the wall stood; neither the ended ball nor
    // the inactive wall may still answer it.
    EXPECT_FALSE(Physics::Raycast(Vector3(-1, 0, 0), Vector3(1, 0, 0)));
}

}  // namespace
