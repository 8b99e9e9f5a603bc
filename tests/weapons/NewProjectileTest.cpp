// The tweened projectile's own life as the firing unit uses it: taken from the pool and sent
// "init", timed out back to the pool, and its trail attached and released.
#include <string>
#include <vector>

#include "engine/ParticleSystem.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"
#include "weapons/NewProjectile.h"

namespace {

// Runs a pooled projectile through its flight and checks what it leaves behind. SetUp registers a
// trail template and a shot template that refers to it; takeShot spawns a shot and sends it
// "init", which starts the countdown. The trail is attached at the end of the first frame, so
// tests that look at it run a frame first. Ending a flight, by die or by time-out, parks the
// object in the pool instead of destroying it, which is why a test may still read its shot
// afterwards.
constexpr Vector3 kCoreOffset{0.0f, 0.5f, 0.0f};

class NewProjectileTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        trailPrefab = &PrefabLibrary::add("trail", [](GameObject& root) {
            ParticleSystem& particles = root.AddComponent<ParticleSystem>();
            // A looping system keeps emitting until it is told to stop, so a trail found not
            // emitting later was stopped by the release and did not just run out.
            particles.looping = true;
            particles.emissionRate = 30.0f;
        });
        // The builder reads trailPrefab through this, so the trail template has to be registered
        // before a shot is built.
        shotPrefab = &PrefabLibrary::add("shot", [this](GameObject& root) {
            NewProjectile& projectile = root.AddComponent<NewProjectile>();
            GameObject& core = GameObject::Create("core", &root.transform());
            // The core sits half a unit above the root, so a trail placed at the root instead of
            // the core would fail the position checks.
            core.transform().setLocalPosition(kCoreOffset);
            projectile.coreObj = Ref<Transform>(core.transform());
            projectile.trailEffectPrefab = trailPrefab;
        });
    }

    static Pool& pool() { return PoolManager::Pools("main"); }

    // What the firing unit does: take one from the pool and send it "init".
    NewProjectile& takeShot(Vector3 at = Vector3(0.0f)) {
        GameObject& shot = pool().Spawn(*shotPrefab, at);
        shot.SendMessage("init");
        return *shot.GetComponent<NewProjectile>();
    }

    // Callers take the mark just before the step they examine, so warnings from earlier steps are
    // left out.
    static std::vector<LogEntry> warningsSince(std::uint64_t mark) {
        std::vector<LogEntry> warnings;
        for (const LogEntry& entry : Debug::entriesSince(mark))
            if (entry.level == LogLevel::warning) warnings.push_back(entry);
        return warnings;
    }

    static constexpr int kFramesInLifetime = 300;  // 5 s at 60 frames a second

    const Prefab* trailPrefab = nullptr;
    const Prefab* shotPrefab = nullptr;
};

// Checked one frame before the 300th and one frame after it, so rounding in the summed frame times
// cannot decide the result.
TEST_F(NewProjectileTest, AFlightThatNeverHitsGoesBackToThePoolAfterFiveSeconds) {
    NewProjectile& shot = takeShot();
    runFrames(kFramesInLifetime - 1);
    EXPECT_TRUE(pool().IsSpawned(shot.gameObject()));
    runFrames(2);
    EXPECT_FALSE(pool().IsSpawned(shot.gameObject()));
    EXPECT_FALSE(shot.gameObject().activeSelf());
}

TEST_F(NewProjectileTest, InitStartsEveryFlightAfreshWhatEverTheLastOneLeft) {
    NewProjectile& shot = takeShot();
    // Two seconds of the first countdown are used up here. The 299 frames after the second "init"
    // bring the total to 419, well past one lifetime, so the shot survives only if the countdown
    // was reset.
    runFrames(120);
    shot.transform().setLocalScale(Vector3(1.6f));  // a strong shot
    shot.delay = 0.3f;

    shot.gameObject().SendMessage("init");
    EXPECT_EQ(shot.despawnIn, NewProjectile::kLifetime);
    EXPECT_EQ(shot.delay, 0.0f);
    EXPECT_EQ(shot.transform().localScale(), Vector3(1.0f));
    runFrames(kFramesInLifetime - 1);
    EXPECT_TRUE(pool().IsSpawned(shot.gameObject())) << "the countdown began again at init";
}

TEST_F(NewProjectileTest, TheTrailFollowsTheCoreFromTheFirstFrame) {
    NewProjectile& shot = takeShot(Vector3(2.0f, 0.0f, 3.0f));
    shot.transform().setRotation(yaw(90.0f));
    EXPECT_EQ(shot.trailEffect, nullptr) << "attached at the end of the first frame";
    runFrames(1);

    Transform* trail = shot.trailEffect.get();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->parent(), shot.coreObj.get());
    EXPECT_TRUE(nearVector(trail->position(), shot.coreObj->position()));
    EXPECT_TRUE(sameRotation(trail->rotation(), kIdentityRotation))
        << "made with no rotation in the world, whatever the projectile's heading";
    EXPECT_FALSE(shot.firstLateUpdate);

    // No frame runs between this move and the check, so the trail can be in the right place only
    // by being a child of the core.
    shot.transform().setPosition(Vector3(5.0f, 1.0f, 9.0f));
    EXPECT_TRUE(nearVector(trail->position(), shot.coreObj->position()));
}

TEST_F(NewProjectileTest, DieLeavesTheTrailFadingWhereItWasAndParksTheProjectile) {
    NewProjectile& shot = takeShot();
    runFrames(1);
    // A copy of the reference, because die clears the projectile's own one.
    const Ref<Transform> trail = shot.trailEffect;
    shot.transform().setPosition(Vector3(4.0f, 0.0f, 12.0f));

    shot.die();
    EXPECT_FALSE(pool().IsSpawned(shot.gameObject()));
    EXPECT_EQ(shot.trailEffect, nullptr);
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->parent(), nullptr);
    // The projectile is inactive once parked. The trail has to be detached from it, or it would be
    // switched off along with its parent and vanish at once.
    EXPECT_TRUE(trail->gameObject().activeInHierarchy());
    // The trail stays where the core was at the moment of die: (4, 0, 12) plus the offset gives
    // (4, 0.5, 12).
    EXPECT_TRUE(nearVector(trail->position(), Vector3(4.0f, 0.0f, 12.0f) + kCoreOffset));
    EXPECT_FALSE(trail->GetComponent<ParticleSystem>()->isEmitting());
    runFrames(10);
    EXPECT_TRUE(trail) << "the trail's template removes it once it has faded";
}

TEST_F(NewProjectileTest, ASecondFlightGetsAFreshTrailWhileTheOldOneStaysWhereReleased) {
    NewProjectile& first = takeShot();
    runFrames(1);
    const Ref<Transform> oldTrail = first.trailEffect;
    first.transform().setPosition(Vector3(-3.0f, 0.0f, 20.0f));
    first.die();

    NewProjectile& second = takeShot(Vector3(1.0f, 0.0f, 2.0f));
    // Both flights use the same object, so a trail still tied to it would be carried to the new
    // start at (1, 0, 2); the checks below expect it at (-3, 0.5, 20).
    ASSERT_EQ(&second, &first) << "the pool hands the parked projectile back";
    runFrames(1);
    ASSERT_TRUE(second.trailEffect);
    EXPECT_NE(second.trailEffect, oldTrail);
    EXPECT_EQ(second.trailEffect->parent(), second.coreObj.get());
    EXPECT_TRUE(second.trailEffect->GetComponent<ParticleSystem>()->isEmitting());

    ASSERT_TRUE(oldTrail);
    EXPECT_EQ(oldTrail->parent(), nullptr);
    EXPECT_TRUE(nearVector(oldTrail->position(), Vector3(-3.0f, 0.0f, 20.0f) + kCoreOffset));
    EXPECT_FALSE(oldTrail->GetComponent<ParticleSystem>()->isEmitting());
}

// The time-out has already parked the shot when die is called. The second call must do nothing: no
// warning from the pool, and one parked object rather than the same one entered twice.
TEST_F(NewProjectileTest, AHitInTheFrameOfTheTimeOutParksItOnce) {
    NewProjectile& shot = takeShot();
    runFrames(kFramesInLifetime + 1);
    ASSERT_FALSE(pool().IsSpawned(shot.gameObject()));
    const std::uint64_t mark = Debug::lastSequence();
    shot.die();
    EXPECT_TRUE(warningsSince(mark).empty());
    EXPECT_EQ(pool().despawnedCount(), 1u);
}

// With coreObj unset the trail becomes a child of the projectile's own transform. The shot gets no
// "init" here, so a newly built projectile attaches its trail without one.
TEST_F(NewProjectileTest, ATemplateWithoutACoreCarriesItsTrailItself) {
    const Prefab& bare = PrefabLibrary::add("bare shot", [this](GameObject& root) {
        root.AddComponent<NewProjectile>().trailEffectPrefab = trailPrefab;
    });
    GameObject& shot = pool().Spawn(bare, Vector3(1.0f, 2.0f, 3.0f));
    runFrames(1);
    const NewProjectile& projectile = *shot.GetComponent<NewProjectile>();
    ASSERT_TRUE(projectile.trailEffect);
    EXPECT_EQ(projectile.trailEffect->parent(), &shot.transform());
}

}  // namespace
