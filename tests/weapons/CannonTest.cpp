/*
 * Takes ship cannons through their firing cycle: set-up, order, delayed launch and reload. A test
 * builds a ship, adjusts its public fields and starts everything, at which point the cannon
 * derives its arc, speed, range and fire rate from its aiming class. An accepted order stores
 * direction, pitch and launch time, and running frames then carries it out and starts the reload.
 * A launch time of zero means that nothing is pending, and many tests write the two timers
 * directly to skip a wait. The game variant and gravity are global, so they are set before the
 * start whenever the set-up depends on them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Vector.h"
#include "waves/GameZephra.h"
#include "weapons/WeaponsFixture.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

constexpr Vector3 kAhead{0.0f, 0.0f, 1.0f};
// From v * v * sin(2 * pitch) / g: 225 * sin(50 degrees) / 9.81 = 225 * 0.76604 / 9.81, which is
// about 17.5698.
constexpr float kDefaultRange = 17.5698f;  // 15 units/s at 25 degrees under -9.81

class CannonTest : public WeaponsTest {
  protected:
    // A player's gunship at `at` whose cannon starts with `aiming`.
    TestShip gunship(Vector3 at = Vector3(0.0f),
                     CannonTypeAiming aiming = CannonTypeAiming::cannonball) {
        TestShip ship = addShip("Gunship", at, 1, {.sail = true, .cannon = true});
        // Must be set before startAll, because the cannon turns its aiming class into arc, speed
        // and range when it starts.
        ship.cannon->cannonTypeAiming = aiming;
        return ship;
    }

    // Runs frames until the cannon's pending launch has happened; false if it never does.
    static bool runUntilLaunched(const Cannon& cannon, int maxFrames = 30) {
        for (int i = 0; i < maxFrames && cannon.mFireTime != 0.0f; ++i)
            runFrames(1);
        return cannon.mFireTime == 0.0f;
    }

    // Finds the ball by the name its copy gets from the template. Returns null when there is no
    // such object or when it carries no Cannonball. With several balls of one name it is open
    // which one is found, so tests that launch repeatedly remove each ball.
    static Cannonball* launchedBall(const char* name = "TestBall(Clone)") {
        GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<Cannonball>() : nullptr;
    }

    // Also switches the global variant to Zephra. A test that wants another variant has to set it
    // after this call.
    static GameZephra& zephra() {
        GameScript::whichGame = WhichGame::Zephra;
        return GameObject::Create("_Zephra").AddComponent<GameZephra>();
    }
};

struct AimingCase {
    CannonTypeAiming aiming;
    float maxYaw;
    float initialVelocity;
    float maxRange;
};

TEST_F(CannonTest, AimingClassSetsArcSpeedAndRangeAtStart) {
    // The last row casts a number that is no named class and expects the same values as a
    // cannonball. The torpedo and goo ranges are fixed, not ballistic: 50 units/s at 25 degrees
    // would carry about 195 units, not 6 or 5.
    const std::vector<AimingCase> cases{
        {CannonTypeAiming::cannonball, 88.0f, 15.0f, kDefaultRange},
        {CannonTypeAiming::narrowCannonball, 30.0f, 15.0f, kDefaultRange},
        {CannonTypeAiming::photonTorpedo, 90.0f, 50.0f, 6.0f},
        {CannonTypeAiming::gooSmall, 10.0f, 50.0f, 5.0f},
        {CannonTypeAiming::veryNarrowCannonball, 10.0f, 15.0f, kDefaultRange},
        {static_cast<CannonTypeAiming>(42), 88.0f, 15.0f, kDefaultRange},
    };
    std::vector<TestShip> ships;
    float x = 0.0f;
    for (const AimingCase& row : cases) {
        ships.push_back(gunship(Vector3(x, 0.0f, 0.0f), row.aiming));
        // Spaces the ships out along x, since they share one scene and are started together.
        x += 10.0f;
    }
    startAll();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(cases[i].aiming));
        const Cannon& cannon = *ships[i].cannon;
        EXPECT_FLOAT_EQ(cannon.maxYaw, cases[i].maxYaw);
        EXPECT_FLOAT_EQ(cannon.initialVelocity, cases[i].initialVelocity);
        EXPECT_NEAR(cannon.maxRange(), cases[i].maxRange, 1e-3f);
    }
}

TEST_F(CannonTest, BallisticRangeFollowsSpeedPitchAndGravity) {
    Cannon& cannon = *gunship().cannon;
    // Called without startAll, so the range is computed from the fields and gravity as they stand
    // at the call.
    EXPECT_NEAR(cannon.CalculateMaxRange(), kDefaultRange, 1e-3f);
    // Half the gravity doubles the range, and the tolerance is doubled along with it.
    Physics::gravity = Vector3(0.0f, -4.905f, 0.0f);
    EXPECT_NEAR(cannon.CalculateMaxRange(), 2.0f * kDefaultRange, 2e-3f);
    // At 45 degrees the sine of the doubled pitch is 1, which leaves 30 * 30 / 4.905, about 183.5.
    cannon.initialVelocity = 30.0f;
    cannon.maxPitch = 45.0f;
    EXPECT_NEAR(cannon.CalculateMaxRange(), 900.0f / 4.905f, 1e-2f);
}

TEST_F(CannonTest, WithoutDownwardGravityTheRangeStaysAtItsDefaultWithAWarning) {
    // Zero gravity would put a zero under the fraction in the range formula. It has to be set
    // before startAll, where the range is computed; the range then stays at 1.
    Physics::gravity = Vector3(0.0f);
    const TestShip ship = gunship();
    startAll();
    EXPECT_FLOAT_EQ(ship.cannon->maxRange(), 1.0f);
    EXPECT_THAT(takeWarnings(), Contains(HasSubstr("no ballistic range")));
}

struct FireRateCase {
    // Becomes part of the test's name, so labels must be unique within the suite and made of
    // letters, digits and underscores.
    const char* label;
    WhichGame variant;
    CannonTypeAiming aiming;
    bool withWaves;  // a GameZephra with this cannonFireRateFactor
    float factor;
    float reactionTime;
    float rechargeTime;
};

class CannonFireRateTest : public CannonTest, public ::testing::WithParamInterface<FireRateCase> {};

TEST_P(CannonFireRateTest, ZephraFactorDividesReactionAndRechargeOfNarrowCannons) {
    const FireRateCase& row = GetParam();
    if (row.withWaves) zephra().cannonFireRateFactor = row.factor;
    // Set after zephra(), which switches the variant to Zephra. In the opposite order the
    // Saltreign row would run as Zephra.
    GameScript::whichGame = row.variant;
    const TestShip ship = gunship(Vector3(0.0f), row.aiming);
    startAll();
    EXPECT_FLOAT_EQ(ship.cannon->reactionTime, row.reactionTime);
    EXPECT_FLOAT_EQ(ship.cannon->rechargeTime, row.rechargeTime);
    // A factor of zero cannot be divided by, so it is ignored with a warning and the row expects
    // the undivided 0.2 and 2.0.
    if (row.withWaves && row.factor <= 0.0f) {
        EXPECT_THAT(takeWarnings(), Contains(HasSubstr("cannonFireRateFactor")));
    }
}

// The undivided times are 0.2 to react and 2.0 to reload. Factor 2 turns them into 0.1 and 1.0,
// factor 4 into 0.05 and 0.5. The division needs three things at once: the Zephra variant, a
// GameZephra and a narrow or very narrow cannon. The middle rows take one of them away. In the row
// without waves the factor is not used at all.
INSTANTIATE_TEST_SUITE_P(
    Variants, CannonFireRateTest,
    ::testing::Values(FireRateCase{"narrow", WhichGame::Zephra, CannonTypeAiming::narrowCannonball,
                                   true, 2.0f, 0.1f, 1.0f},
                      FireRateCase{"veryNarrow", WhichGame::Zephra,
                                   CannonTypeAiming::veryNarrowCannonball, true, 4.0f, 0.05f, 0.5f},
                      FireRateCase{"cannonball", WhichGame::Zephra, CannonTypeAiming::cannonball,
                                   true, 2.0f, 0.2f, 2.0f},
                      FireRateCase{"torpedo", WhichGame::Zephra, CannonTypeAiming::photonTorpedo,
                                   true, 2.0f, 0.2f, 2.0f},
                      FireRateCase{"goo", WhichGame::Zephra, CannonTypeAiming::gooSmall, true, 2.0f,
                                   0.2f, 2.0f},
                      FireRateCase{"outsideZephra", WhichGame::Saltreign,
                                   CannonTypeAiming::narrowCannonball, true, 2.0f, 0.2f, 2.0f},
                      FireRateCase{"withoutWaves", WhichGame::Zephra,
                                   CannonTypeAiming::narrowCannonball, false, 2.0f, 0.2f, 2.0f},
                      // A factor of zero would stop the cannon for good.
                      FireRateCase{"zeroFactor", WhichGame::Zephra,
                                   CannonTypeAiming::narrowCannonball, true, 0.0f, 0.2f, 2.0f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CannonTest, OwnerCollidersComeFromTheUnitElseTheBodyElseTheCannon) {
    const TestShip ship = gunship();
    GameObject& hidden = GameObject::Create("Hidden", &ship.object->transform());
    auto& hiddenBox = hidden.AddComponent<BoxCollider>();
    // Switched off before the start and still expected in the list below: colliders of inactive
    // children are collected too, so one that is enabled later is already known.
    hidden.SetActive(false);

    GameObject& raft = GameObject::Create("Raft");
    auto& raftBox = raft.AddComponent<BoxCollider>();
    // The raft has a body but no unit, the second choice. Its cannon sits on a child object, so
    // the collider has to be found through the body above it.
    raft.AddComponent<Rigidbody>().isKinematic = true;
    auto& raftCannon = GameObject::Create("RaftMount", &raft.transform()).AddComponent<Cannon>();

    GameObject& post = GameObject::Create("Post");
    // Nothing above this cannon is a unit or a body, so the post's own collider must stay out of
    // the list and just the one on the mount is taken.
    post.AddComponent<SphereCollider>();
    GameObject& postMount = GameObject::Create("PostMount", &post.transform());
    auto& postCannon = postMount.AddComponent<Cannon>();
    auto& mountSphere = postMount.AddComponent<SphereCollider>();
    startAll();

    // Unwraps the references into plain pointers, so that the matchers can compare them with the
    // addresses taken above.
    auto colliders = [](const Cannon& cannon) {
        std::vector<const Collider*> found;
        for (const Ref<Collider>& collider : cannon.mColliders)
            found.push_back(collider.get());
        return found;
    };
    EXPECT_EQ(ship.cannon->mStats.get(), ship.body);
    EXPECT_THAT(colliders(*ship.cannon), UnorderedElementsAre(ship.hull, ship.sail, &hiddenBox));
    EXPECT_EQ(raftCannon.mStats.get(), nullptr);
    EXPECT_THAT(colliders(raftCannon), ElementsAre(&raftBox));
    EXPECT_THAT(colliders(postCannon), ElementsAre(&mountSphere));
}

TEST_F(CannonTest, OrdersAreRefusedWhilePendingOrRecharging) {
    Cannon& cannon = *gunship().cannon;
    startAll();
    ASSERT_TRUE(cannon.Fire(kAhead, 5.0f));
    const float fireTime = cannon.mFireTime;
    const float pitch = cannon.mFiringPitch;
    // Direction and distance both differ from the first order, so the checks that follow would
    // notice if a refused order had overwritten part of the pending one.
    EXPECT_FALSE(cannon.Fire(normalized(Vector3(1.0f, 0.0f, 1.0f)), 15.0f));
    EXPECT_FLOAT_EQ(cannon.mFireTime, fireTime);
    EXPECT_FLOAT_EQ(cannon.mFiringPitch, pitch);
    EXPECT_EQ(cannon.mFiringDir, kAhead);

    // Cancels the pending order by hand. From here on, the reload time is the sole reason for a
    // refusal.
    cannon.mFireTime = 0.0f;
    const float now = Time::time();
    cannon.mRechargeTime = now + 1.0f;
    EXPECT_FALSE(cannon.Fire(kAhead, 5.0f));
    // A reload ending exactly now still refuses the order, because the comparison is strict; a
    // millisecond in the past is enough.
    cannon.mRechargeTime = now;
    EXPECT_FALSE(cannon.Fire(kAhead, 5.0f)) << "game time must be past the reload";
    cannon.mRechargeTime = now - 0.001f;
    EXPECT_TRUE(cannon.Fire(kAhead, 5.0f));
}

TEST_F(CannonTest, ArcIsOpenBelowMaxYawAndClosedAtIt) {
    Cannon& cannon = *gunship().cannon;
    startAll();
    auto tryAt = [&](float degrees) {
        // An accepted order would make the next one fail as pending. No frames run in this test,
        // so nothing is launched and no reload gets in the way.
        cannon.mFireTime = 0.0f;
        return cannon.Fire(yaw(degrees) * kAhead, 5.0f);
    };
    EXPECT_TRUE(tryAt(87.9f));
    EXPECT_TRUE(tryAt(-87.9f));
    EXPECT_FALSE(tryAt(88.1f));
    EXPECT_FALSE(tryAt(180.0f));

    const Vector3 edge = yaw(40.0f) * kAhead;
    const float edgeAngle = angle(edge, kAhead);
    // The limit is the measured angle of this very direction, not a literal 40, so the comparison
    // is between equal floats and shows that the limit itself is outside the arc.
    cannon.maxYaw = edgeAngle;
    cannon.mFireTime = 0.0f;
    EXPECT_FALSE(cannon.Fire(edge, 5.0f)) << "exactly maxYaw off the axis";
    // The next float above the angle is the smallest possible widening, and it already lets the
    // order through.
    cannon.maxYaw = std::nextafter(edgeAngle, 180.0f);
    EXPECT_TRUE(cannon.Fire(edge, 5.0f)) << "just inside";
}

TEST_F(CannonTest, ArcFollowsTheCannonsOwnTurn) {
    const TestShip ship = gunship();
    // Turned by 90 degrees, the cannon's axis points along +x. Directions passed to Fire are in
    // world space, so +x is 0 degrees off the axis and -x is 180.
    ship.cannon->transform().setLocalRotation(yaw(90.0f));
    startAll();
    EXPECT_TRUE(ship.cannon->Fire(Vector3(1.0f, 0.0f, 0.0f), 5.0f));
    ship.cannon->mFireTime = 0.0f;
    EXPECT_FALSE(ship.cannon->Fire(Vector3(-1.0f, 0.0f, 0.0f), 5.0f));
}

struct PitchCase {
    const char* label;
    CannonTypeAiming aiming;
    float ranges;  // the target distance in ranges of the cannon
    float pitch;
};

class CannonPitchTest : public CannonTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(CannonPitchTest, PitchGrowsWithDistanceUpToMaxPitchAndEnergyWeaponsFireFlat) {
    const PitchCase& row = GetParam();
    Cannon& cannon = *gunship(Vector3(0.0f), row.aiming).cannon;
    startAll();
    // The distance is scaled by the cannon's own range, which is known only after startAll. Fire
    // must accept the row at three times the range as well: distance limits the pitch but does not
    // refuse the order.
    ASSERT_TRUE(cannon.Fire(kAhead, row.ranges * cannon.maxRange()));
    EXPECT_NEAR(cannon.mFiringPitch, row.pitch, 1e-4f);
}

// Pitch is the share of the range times 25 degrees, kept between 0 and 25. Half the range gives
// 12.5 and 0.2 of it gives 5; three ranges stop at 25 and a negative distance at 0. Torpedo and
// goo stay at 0 whatever the distance.
INSTANTIATE_TEST_SUITE_P(
    Distances, CannonPitchTest,
    ::testing::Values(PitchCase{"atTheMuzzle", CannonTypeAiming::cannonball, 0.0f, 0.0f},
                      PitchCase{"halfRange", CannonTypeAiming::cannonball, 0.5f, 12.5f},
                      PitchCase{"fullRange", CannonTypeAiming::cannonball, 1.0f, 25.0f},
                      PitchCase{"beyondRange", CannonTypeAiming::cannonball, 3.0f, 25.0f},
                      PitchCase{"negative", CannonTypeAiming::cannonball, -1.0f, 0.0f},
                      PitchCase{"narrow", CannonTypeAiming::narrowCannonball, 0.2f, 5.0f},
                      PitchCase{"veryNarrow", CannonTypeAiming::veryNarrowCannonball, 1.0f, 25.0f},
                      PitchCase{"torpedo", CannonTypeAiming::photonTorpedo, 0.5f, 0.0f},
                      PitchCase{"torpedoFar", CannonTypeAiming::photonTorpedo, 2.0f, 0.0f},
                      PitchCase{"goo", CannonTypeAiming::gooSmall, 1.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CannonTest, NonFiniteOrdersAreRefusedWithAWarning) {
    Cannon& cannon = *gunship().cannon;
    startAll();
    // Comparisons with NaN are false, so a range check alone may let it pass, and the value would
    // carry on into pitch and velocity.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(cannon.Fire(Vector3(nan, 0.0f, 1.0f), 5.0f));
    EXPECT_FALSE(cannon.Fire(kAhead, nan));
    EXPECT_FALSE(cannon.Fire(kAhead, std::numeric_limits<float>::infinity()));
    // Still zero after three attempts, so no refused order was stored, and none of them was turned
    // down merely because an earlier one was pending.
    EXPECT_EQ(cannon.mFireTime, 0.0f);
    EXPECT_THAT(takeWarnings(), Contains(HasSubstr("finite")));
}

TEST_F(CannonTest, LaunchWaitsAtMostTheReactionTimeThenReloadsFor80To120Percent) {
    Cannon& cannon = *gunship().cannon;
    startAll();
    // With a reload of 1 second, the time left after a launch is directly the random factor, from
    // 0.8 to 1.2.
    cannon.rechargeTime = 1.0f;
    // Both start outside the band on the far side, so the first reload measured replaces them.
    float shortest = 2.0f;
    float longest = 0.0f;
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Random::setSeed(seed);
        // Clears the reload left by the previous round; otherwise the next order would be refused.
        cannon.mRechargeTime = 0.0f;
        const float ordered = Time::time();
        ASSERT_TRUE(cannon.Fire(kAhead, 5.0f));
        EXPECT_GE(cannon.mFireTime, ordered);
        EXPECT_LE(cannon.mFireTime, ordered + cannon.reactionTime);
        ASSERT_TRUE(runUntilLaunched(cannon));
        // The helper stops right after the frame that launched, so the current time is still the
        // time of the launch, and the small tolerance need only cover rounding.
        const float launched = Time::time();
        EXPECT_GE(cannon.mRechargeTime, launched + 0.8f - 1e-4f);
        EXPECT_LE(cannon.mRechargeTime, launched + 1.2f + 1e-4f);
        EXPECT_FALSE(cannon.Fire(kAhead, 5.0f)) << "recharging";
        shortest = std::min(shortest, cannon.mRechargeTime - launched);
        longest = std::max(longest, cannon.mRechargeTime - launched);
    }
    // The band is 0.4 wide. Twelve seeds have to spread over more than half of it, which a fixed
    // reload or a much narrower band would not do.
    EXPECT_GT(longest - shortest, 0.2f) << "reloads vary over the whole band";
}

TEST_F(CannonTest, WithoutATemplateTheOrderIsUsedUpAndNothingIsLaunched) {
    Cannon& cannon = *gunship().cannon;
    // With no template there is nothing to spawn, yet the order is cleared and the reload starts
    // as usual, so the cannon does not retry the launch each frame.
    cannon.cannonballPrefab = nullptr;
    startAll();
    ASSERT_TRUE(cannon.Fire(kAhead, 5.0f));
    ASSERT_TRUE(runUntilLaunched(cannon));
    EXPECT_GT(cannon.mRechargeTime, Time::time());
    EXPECT_EQ(pool().spawnedCount(), 0u);
}

TEST_F(CannonTest, LaunchVelocityIsThePitchedFiringDirectionWithoutDeviation) {
    const TestShip ship = gunship(Vector3(3.0f, 0.0f, 2.0f));
    Cannon& cannon = *ship.cannon;
    cannon.maxAimDeviationAngle = 0.0f;
    cannon.reactionTime = 0.0f;
    startAll();
    const Vector3 dir = normalized(Vector3(1.0f, 0.0f, 1.0f));
    // Ordering at the full range gives the full pitch of 25 degrees, which the expected velocity
    // below relies on.
    ASSERT_TRUE(cannon.Fire(dir, cannon.maxRange()));
    ASSERT_TRUE(runUntilLaunched(cannon));
    const Cannonball* ball = launchedBall();
    ASSERT_NE(ball, nullptr);
    const float pitch = glm::radians(25.0f);
    // The level direction is shortened by the cosine and the sine is added upwards, which keeps
    // the length at 15. Here that gives about (9.61, 6.34, 9.61).
    const Vector3 expected = (dir * std::cos(pitch) + Vector3(0.0f, std::sin(pitch), 0.0f)) * 15.0f;
    EXPECT_TRUE(nearVector(ball->mRb->velocity, expected, 1e-3f));
    EXPECT_TRUE(nearVector(ball->transform().position(), Vector3(3.0f, 0.0f, 2.0f), 1e-5f));
}

TEST_F(CannonTest, AimErrorAlwaysHasTheFullDeviationAngle) {
    Cannon& cannon = *gunship().cannon;
    cannon.reactionTime = 0.0f;
    startAll();
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        Random::setSeed(seed);
        cannon.mRechargeTime = 0.0f;
        // Distance 0 means pitch 0, so without an error the ball would fly exactly along kAhead.
        // The angle measured below is therefore the deviation alone, and it must be the full 5
        // degrees, not some value up to 5.
        ASSERT_TRUE(cannon.Fire(kAhead, 0.0f));
        ASSERT_TRUE(runUntilLaunched(cannon));
        Cannonball* ball = launchedBall();
        ASSERT_NE(ball, nullptr);
        EXPECT_NEAR(angle(ball->mRb->velocity, kAhead), 5.0f, 0.01f);
        // Takes the ball away so that the search by name in the next round finds the new one.
        pool().Despawn(ball->gameObject());
    }
}

TEST_F(CannonTest, OwnBallsIgnoreTheUnitsActiveCollidersAndLeaveItsHull) {
    const TestShip ship = gunship();
    GameObject& hidden = GameObject::Create("Hidden", &ship.object->transform());
    auto& hiddenBox = hidden.AddComponent<BoxCollider>();
    hidden.SetActive(false);
    ship.cannon->maxAimDeviationAngle = 0.0f;
    // Turns the axis to +x, so that the shot is within the arc and the distance travelled can be
    // read from x alone.
    ship.cannon->transform().setLocalRotation(yaw(90.0f));
    startAll();
    ASSERT_TRUE(ship.cannon->Fire(Vector3(1.0f, 0.0f, 0.0f), 0.0f));
    ASSERT_TRUE(runUntilLaunched(*ship.cannon));
    Cannonball* ball = launchedBall();
    ASSERT_NE(ball, nullptr);
    const auto& ballCollider = *ball->GetComponent<Collider>();
    EXPECT_TRUE(Physics::GetIgnoreCollision(*ship.hull, ballCollider));
    EXPECT_TRUE(Physics::GetIgnoreCollision(*ship.sail, ballCollider));
    // Three colliders are recorded on the ball, but collisions are switched off for the two active
    // ones; the inactive box is recorded only.
    EXPECT_FALSE(Physics::GetIgnoreCollision(hiddenBox, ballCollider));
    EXPECT_EQ(ball->ignoredColliders.size(), 3u);

    // The ball starts inside the hull at 15 units/s. If the two still collided, it would be held
    // back and not get beyond x 2.
    runFrames(12);
    EXPECT_GT(ball->transform().position().x, 2.0f) << "launched from inside its own hull";
}

TEST_F(CannonTest, LaunchesWithoutAManager) {
    const TestShip ship = gunship();
    startAll();
    ASSERT_EQ(GameScript::s_Game.get(), nullptr);
    ASSERT_TRUE(ship.cannon->Fire(kAhead, 5.0f));
    ASSERT_TRUE(runUntilLaunched(*ship.cannon));
    EXPECT_NE(launchedBall(), nullptr);
}

TEST_F(CannonTest, BallWithoutABodyIsLaunchedWithAWarning) {
    const TestShip ship = gunship();
    // The second argument leaves out the rigidbody, so there is no velocity to set.
    ship.cannon->cannonballPrefab = &addBallTemplate("Bodiless", false);
    startAll();
    ASSERT_TRUE(ship.cannon->Fire(kAhead, 5.0f));
    ASSERT_TRUE(runUntilLaunched(*ship.cannon));
    EXPECT_THAT(takeWarnings(), Contains("The cannon ball is missing its rigidbody"));
    const Cannonball* ball = launchedBall("Bodiless(Clone)");
    ASSERT_NE(ball, nullptr);
    // The ball still knows its ship, so a missing body costs it its speed but not the rest of its
    // set-up.
    EXPECT_EQ(ball->gameShip.get(), ship.body);
}

TEST_F(CannonTest, TemplateWithoutACannonballIsReportedAndParked) {
    const TestShip ship = gunship();
    ship.cannon->cannonballPrefab =
        &PrefabLibrary::add("Rock", [](GameObject& root) { root.AddComponent<SphereCollider>(); });
    startAll();
    ASSERT_TRUE(ship.cannon->Fire(kAhead, 5.0f));
    ASSERT_TRUE(runUntilLaunched(*ship.cannon));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("\"Rock\" carries no Cannonball")));
    // The object without a Cannonball must not remain in play: after the error it no longer counts
    // as spawned. The matcher above also demands that this is the one error reported.
    EXPECT_EQ(pool().spawnedCount(), 0u);
}

struct DamageFactorCase {
    const char* label;
    WhichGame variant;
    bool buffed;
    bool withWaves;  // a GameZephra with cannonDamageFactor 2
    float expected;
};

class CannonDamageFactorTest : public CannonTest,
                               public ::testing::WithParamInterface<DamageFactorCase> {};

TEST_P(CannonDamageFactorTest, BallCarriesTheBuffAndTheWaveFactor) {
    const DamageFactorCase& row = GetParam();
    if (row.withWaves) zephra().cannonDamageFactor = 2.0f;
    // Comes after the wave manager is made, as that switches the variant to Zephra; the row with
    // waves outside Zephra depends on this order.
    GameScript::whichGame = row.variant;
    const TestShip ship = gunship();
    ship.cannon->cannonTypeVisual = CannonTypeVisual::fireCannonBall;
    startAll();
    // Set after the start and before the order, so the buff has to be read when firing and not
    // copied once at start-up.
    ship.ctrl->attackBuffed = row.buffed;
    ASSERT_TRUE(ship.cannon->Fire(kAhead, 5.0f));
    ASSERT_TRUE(runUntilLaunched(*ship.cannon));
    const Cannonball* ball = launchedBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(ball->damageFactor, row.expected);
    // The undoubled base at this quality is 2, so the row with buff and waves expects a factor of
    // 3 and a damage of 6.
    EXPECT_FLOAT_EQ(ball->damage, 2.0f * row.expected) << "quality 5";
    EXPECT_EQ(ball->projectileTypeVisual, CannonTypeVisual::fireCannonBall);
    EXPECT_EQ(ball->owner.get(), ship.object);
    EXPECT_EQ(ball->gameShip.get(), ship.body);
}

// The buff gives 1.5 and the waves give 2, and together they multiply to 3. The wave factor needs
// both the Zephra variant and an existing GameZephra; with either one absent, the buff alone
// remains.
INSTANTIATE_TEST_SUITE_P(
    Factors, CannonDamageFactorTest,
    ::testing::Values(DamageFactorCase{"plain", WhichGame::Saltreign, false, false, 1.0f},
                      DamageFactorCase{"buffed", WhichGame::Saltreign, true, false, 1.5f},
                      DamageFactorCase{"wavesOutsideZephra", WhichGame::Saltreign, true, true,
                                       1.5f},
                      DamageFactorCase{"zephra", WhichGame::Zephra, false, true, 2.0f},
                      DamageFactorCase{"zephraBuffed", WhichGame::Zephra, true, true, 3.0f},
                      DamageFactorCase{"zephraWithoutWaves", WhichGame::Zephra, true, false, 1.5f}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
