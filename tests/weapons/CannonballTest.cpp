/*
 * Follows a cannonball from the pool and back: what init sets up for a ball type, when the
 * countdown is cut short, how slow balls are sped up, and what water, solid hits and the return to
 * the pool do. Tests of state prepare a ball and call its methods directly, while tests of timing
 * launch one and step frames until the pool reports it gone. Type and damage factor have to be set
 * before init, which reads both. Flight times are compared within a few frames, since the
 * countdown moves in frame steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "weapons/WeaponsFixture.h"

namespace {

using ::testing::IsEmpty;

class CannonballTest : public WeaponsTest {
  protected:
    // Walks the ballParts() table and follows its member pointers into the ball, collecting the
    // names of the parts that are switched on. It dereferences each part, so the ball must have
    // them all; the bare prefab of MissingPartsAreSkipped would not do.
    static std::set<std::string> shownParts(const Cannonball& ball) {
        std::set<std::string> shown;
        for (const BallPart& part : ballParts()) {
            if ((ball.*part.ref)->activeSelf()) shown.insert(part.name);
        }
        return shown;
    }

    // A ball fresh from the pool, prepared as a cannon prepares it.
    Cannonball& preparedBall(CannonTypeVisual visual, float damageFactor = 1.0f) {
        auto& ball = *pool().Spawn(*ballPrefab).GetComponent<Cannonball>();
        // Both values must be in place before init, which chooses parts, gravity and lifetime by
        // type and multiplies damage by the factor.
        ball.projectileTypeVisual = visual;
        ball.damageFactor = damageFactor;
        ball.init();
        return ball;
    }

    // Frames until the ball is back in the pool, at most `maxSeconds`; the game time it took.
    static float secondsUntilParked(const Cannonball& ball, float maxSeconds) {
        // Measures game time, so the result depends on the frames run and not on how fast the
        // machine is. A ball still spawned at the limit yields about maxSeconds, which fails the
        // caller's comparison instead of hanging the test.
        const float start = Time::time();
        while (pool().IsSpawned(ball.gameObject()) && Time::time() - start < maxSeconds)
            runFrames(1);
        return Time::time() - start;
    }
};

// One ball type at one quality level and the state init must leave behind. The parts are compared
// as a whole set, so a part wrongly left on fails just like a missing one.
struct LookCase {
    const char* label;
    CannonTypeVisual visual;
    int quality;
    std::set<std::string> parts;
    bool gravity;
    float damage;
    float maxLifetime;
};

class CannonballLookTest : public CannonballTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CannonballLookTest, InitSetsPartsGravityDamageAndLifetimeByType) {
    const LookCase& row = GetParam();
    // Set before init runs, because damage depends on it: a plain ball gets 6 at quality 0 but 2
    // at quality 5.
    QualityScript::s_qualityNum = row.quality;
    // A used ball: every part shown, gravity off, its countdown nearly run out.
    Cannonball& ball = preparedBall(CannonTypeVisual::photonTorpedo);
    // Leftovers from an earlier flight must not survive init. The goo row expects an empty set, so
    // it passes if all of these are switched off again.
    for (const BallPart& part : ballParts())
        (ball.*part.ref)->SetActive(true);
    ball.despawnIn = 0.1f;

    // The second init on the same object is the one under test. The torpedo init before it left
    // gravity off, so rows expecting gravity prove that it is switched back on.
    ball.projectileTypeVisual = row.visual;
    ball.init();
    EXPECT_EQ(shownParts(ball), row.parts);
    EXPECT_EQ(ball.mRb->useGravity, row.gravity);
    EXPECT_FLOAT_EQ(ball.damage, row.damage);
    EXPECT_FLOAT_EQ(ball.maxLifetime, row.maxLifetime);
    // The countdown restarts at 10 for all types, up from the 0.1 set above. The shorter
    // maxLifetime is what ends a normal flight.
    EXPECT_FLOAT_EQ(ball.despawnIn, 10.0f);
    EXPECT_FLOAT_EQ(ball.mSpawnTime, Time::time());
}

// For a plain ball, damage is 6 at quality 0 and 1, 4 from 2 to 4, and 2 at 5, and smoke joins
// from quality 3. Spikey at 4 and fire at 5 show no smoke, so it belongs to the plain ball. At
// quality 1 the bomb has 6 while torpedo and goo stay at 2, so those two get no quality bonus.
INSTANTIATE_TEST_SUITE_P(
    Types, CannonballLookTest,
    ::testing::Values(
        LookCase{"ballQuality0", CannonTypeVisual::cannonball, 0, {"cannonBall"}, true, 6.0f, 2.5f},
        LookCase{"ballQuality1", CannonTypeVisual::cannonball, 1, {"cannonBall"}, true, 6.0f, 2.5f},
        LookCase{"ballQuality2", CannonTypeVisual::cannonball, 2, {"cannonBall"}, true, 4.0f, 2.5f},
        LookCase{"ballQuality3",
                 CannonTypeVisual::cannonball,
                 3,
                 {"cannonBall", "smoke"},
                 true,
                 4.0f,
                 2.5f},
        LookCase{"ballQuality4",
                 CannonTypeVisual::cannonball,
                 4,
                 {"cannonBall", "smoke"},
                 true,
                 4.0f,
                 2.5f},
        LookCase{"ballQuality5",
                 CannonTypeVisual::cannonball,
                 5,
                 {"cannonBall", "smoke"},
                 true,
                 2.0f,
                 2.5f},
        LookCase{"torpedo",
                 CannonTypeVisual::photonTorpedo,
                 1,
                 {"photonTorpedo", "trail1"},
                 false,
                 2.0f,
                 2.5f},
        LookCase{"goo", CannonTypeVisual::gooSmall, 1, {}, false, 2.0f, 0.5f},
        LookCase{
            "spikey", CannonTypeVisual::spikey, 4, {"cannonBall", "spikeyBall"}, true, 4.0f, 2.5f},
        LookCase{"fire",
                 CannonTypeVisual::fireCannonBall,
                 5,
                 {"cannonBall", "fireBall"},
                 true,
                 2.0f,
                 2.5f},
        LookCase{
            "bomb", CannonTypeVisual::bombBall, 1, {"cannonBall", "bombBall"}, true, 6.0f, 2.5f}),
    [](const auto& info) { return std::string(info.param.label); });

// Damage is proportional to the factor, but size is not: a factor of 0.5 halves damage to 1 and
// keeps the scale of 0.3744, while 1.5 raises the scale to 0.5772, slightly more than one and a
// half times.
TEST_F(CannonballTest, DamageFactorScalesDamageAndSizesTheBall) {
    struct Row {
        float factor;
        float damage;
        float scale;
    };
    for (const Row& row :
         {Row{1.0f, 2.0f, 0.3744f}, Row{1.5f, 3.0f, 0.5772f}, Row{0.5f, 1.0f, 0.3744f}}) {
        SCOPED_TRACE(row.factor);
        Cannonball& ball = preparedBall(CannonTypeVisual::photonTorpedo, row.factor);
        EXPECT_FLOAT_EQ(ball.damage, row.damage);
        EXPECT_EQ(ball.transform().localScale(), Vector3(row.scale));
    }
}

TEST_F(CannonballTest, MissingPartsAreSkipped) {
    // A prefab with a collider and the script but none of the visual parts, so init and hitSolid
    // meet empty part references. The types tried cover the plain, torpedo and exploding paths.
    const Prefab& bare = PrefabLibrary::add("Bare", [](GameObject& root) {
        root.AddComponent<SphereCollider>();
        root.AddComponent<Cannonball>();
    });
    auto& ball = *pool().Spawn(bare).GetComponent<Cannonball>();
    for (CannonTypeVisual visual : {CannonTypeVisual::cannonball, CannonTypeVisual::photonTorpedo,
                                    CannonTypeVisual::bombBall}) {
        ball.projectileTypeVisual = visual;
        ball.init();
        ball.hitSolid();
    }
    EXPECT_THAT(takeErrors(), IsEmpty());
    EXPECT_FLOAT_EQ(ball.damage, 2.0f);
}

TEST_F(CannonballTest, BallLivesItsLifetimePlusOneAndAHalfSeconds) {
    for (CannonTypeVisual visual : {CannonTypeVisual::cannonball, CannonTypeVisual::gooSmall}) {
        SCOPED_TRACE(static_cast<int>(visual));
        Cannonball& ball =
            launchBall(Vector3(0.0f, 50.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f), nullptr, visual);
        // When maxLifetime has passed, the countdown is cut from its remaining value to 1.5
        // seconds. That makes 2.5 + 1.5 = 4 seconds for the plain ball and 0.5 + 1.5 = 2 for goo.
        const float lifetime = ball.maxLifetime + 1.5f;
        const float lived = secondsUntilParked(ball, 20.0f);
        EXPECT_NEAR(lived, lifetime, 2.5f * kFrameSeconds);
        EXPECT_FALSE(ball.gameObject().activeSelf());
    }
}

TEST_F(CannonballTest, LifetimeCountdownIsCutOnlyOnce) {
    Cannonball& ball = launchBall(Vector3(0.0f, 50.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f), nullptr);
    // Runs until the cut has happened. The countdown falls from 10 anyway, so the loop ends even
    // if no cut comes.
    while (ball.despawnIn > 1.5f)
        runFrames(1);
    const float cut = ball.despawnIn;
    runFrames(6);
    // Six frames later the countdown must be exactly six frames lower. If the cut were applied
    // again on later frames, it would be held near 1.5 and the ball would not park.
    EXPECT_NEAR(ball.despawnIn, cut - 6.0f * kFrameSeconds, 1e-4f);
}

TEST_F(CannonballTest, SlowBallsArePushedBackToTheMinimumSpeed) {
    struct Row {
        Vector3 velocity;
        Vector3 after;
    };
    // Below speed 5 the velocity is stretched to length 5 in its own direction, then an upward
    // part is multiplied by 0.9. So (1.5, 2, 0) with length 2.5 becomes (3, 4, 0) and then (3,
    // 3.6, 0). Falling balls are not damped, a zero velocity has no direction and stays zero, and
    // a speed of exactly 5 is left alone.
    const std::vector<Row> rows{
        {Vector3(1.0f, 0.0f, 0.0f), Vector3(5.0f, 0.0f, 0.0f)},
        {Vector3(0.0f, 0.0f, -3.0f), Vector3(0.0f, 0.0f, -5.0f)},
        {Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, -5.0f, 0.0f)},
        // A slow climb is damped so the ball does not float upward.
        {Vector3(0.0f, 0.5f, 0.0f), Vector3(0.0f, 4.5f, 0.0f)},
        {Vector3(1.5f, 2.0f, 0.0f), Vector3(3.0f, 3.6f, 0.0f)},
        {Vector3(0.0f), Vector3(0.0f)},
        {Vector3(6.0f, 0.0f, 0.0f), Vector3(6.0f, 0.0f, 0.0f)},
        {Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, 5.0f, 0.0f)},
    };
    Cannonball& ball = launchBall(Vector3(0.0f, 50.0f, 0.0f), Vector3(0.0f), nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.velocity));
        ball.mRb->velocity = row.velocity;
        // Called directly rather than through a frame, so gravity and drag cannot alter the
        // velocity before it is compared.
        ball.FixedUpdate();
        EXPECT_TRUE(nearVector(ball.mRb->velocity, row.after, 1e-5f));
    }
}

TEST_F(CannonballTest, SlowBallKeepsFlyingAtTheMinimumSpeed) {
    Cannonball& ball = launchBall(Vector3(0.0f, 50.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), nullptr);
    // Strong drag keeps braking the ball, so it holds about 5 only if the push is repeated during
    // the flight. The tolerance of 0.5 leaves room for the braking between pushes.
    ball.mRb->drag = 5.0f;
    runFrames(30);
    EXPECT_NEAR(glm::length(ball.mRb->velocity), 5.0f, 0.5f);
    EXPECT_GT(ball.transform().position().z, 1.5f);
}

TEST_F(CannonballTest, BelowTheWaterLineItSplashesOnceAndParksAFifthOfASecondLater) {
    GameScript& game = makeManager();
    game.splashFX = &PrefabLibrary::add("Splash", [](GameObject&) {});
    Cannonball& ball = launchBall(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, -5.0f, 0.0f), nullptr);
    // Stops on the frame where the countdown drops to 0.2 or less. The limit of 60 frames keeps a
    // ball that does not react to water from looping on.
    for (int i = 0; i < 60 && ball.despawnIn > 0.2f; ++i)
        runFrames(1);
    EXPECT_LT(ball.transform().position().y, -0.13f);
    // The value is still within two frames of 0.2, which shows that it was set to 0.2 at the water
    // line and did not simply run down.
    EXPECT_GT(ball.despawnIn, 0.2f - 2.0f * kFrameSeconds);
    EXPECT_EQ(countRoots("Splash(Clone)"), 1);
    const float lived = secondsUntilParked(ball, 5.0f);
    EXPECT_NEAR(lived, 0.2f, 2.5f * kFrameSeconds);
    EXPECT_EQ(countRoots("Splash(Clone)"), 1) << "one splash per flight";
}

TEST_F(CannonballTest, SplashesWithoutAManagerToo) {
    Cannonball& ball = launchBall(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, -5.0f, 0.0f), nullptr);
    // From height 0 the ball needs 0.13 / 5 = 0.026 seconds to reach the water line at -0.13, then
    // 0.2 seconds to park. No manager is made here, so there is no splash effect to take from one.
    EXPECT_NEAR(secondsUntilParked(ball, 5.0f), 0.2f + 0.13f / 5.0f, 3.0f * kFrameSeconds);
}

TEST_F(CannonballTest, BombBallExplodesOnceOnASolidHit) {
    const Prefab& boom = PrefabLibrary::add("Boom", [](GameObject&) {});
    struct Row {
        CannonTypeVisual visual;
        int explosions;
        float despawnIn;
    };
    // The bomb shortens its countdown to 1.5 on the hit, while the other types keep the 10 that
    // init gave them.
    for (const Row& row :
         {Row{CannonTypeVisual::bombBall, 1, 1.5f}, Row{CannonTypeVisual::cannonball, 0, 10.0f},
          Row{CannonTypeVisual::spikey, 0, 10.0f}}) {
        SCOPED_TRACE(static_cast<int>(row.visual));
        Cannonball& ball = preparedBall(row.visual);
        ball.explosionSmall = &boom;
        ball.transform().setPosition(Vector3(1.0f, 2.0f, 3.0f));
        // Explosions from earlier rows may still be in the scene, so the count is taken as a
        // difference.
        const int before = countRoots("Boom(Clone)");
        ball.hitSolid();
        EXPECT_EQ(countRoots("Boom(Clone)") - before, row.explosions);
        EXPECT_FLOAT_EQ(ball.despawnIn, row.despawnIn);
        EXPECT_FALSE(ball.bombBall->activeSelf());
        ball.explosionSmall = nullptr;
    }
    const GameObject* explosion = GameObject::Find("Boom(Clone)");
    ASSERT_NE(explosion, nullptr);
    EXPECT_TRUE(nearVector(explosion->transform().position(), Vector3(1.0f, 2.0f, 3.0f), 1e-5f));
}

// A cannon makes its ball ignore the firing ship's hull. Pooled balls are used again, so a pair
// left ignored would let a later shot pass through that hull.
TEST_F(CannonballTest, ReturnToThePoolSwitchesIgnoredCollisionsBackOn) {
    const TestShip ship = addShip("Gunship", Vector3(0.0f), 1, {.sail = true, .cannon = true});
    ship.cannon->reactionTime = 0.0f;
    startAll();
    ASSERT_TRUE(ship.cannon->Fire(Vector3(0.0f, 0.0f, 1.0f), 5.0f));
    runFrames(2);
    GameObject* object = GameObject::Find("TestBall(Clone)");
    ASSERT_NE(object, nullptr);
    const auto& ballCollider = *object->GetComponent<Collider>();
    ASSERT_TRUE(Physics::GetIgnoreCollision(*ship.hull, ballCollider));
    // Part of the firing ship disappears while the ball is in flight. The despawn must still
    // restore the hull pair and log no error.
    Destroy(*ship.sail);
    runFrames(1);

    pool().Despawn(*object);
    EXPECT_FALSE(Physics::GetIgnoreCollision(*ship.hull, ballCollider));
    EXPECT_THAT(takeErrors(), IsEmpty());
}

}  // namespace
