// Particles and procedural animation clips advance with scaled time.
#include "engine/Animation.h"
#include "engine/ParticleSystem.h"
#include "engine/Vector.h"
#include "support/EngineFixture.h"

namespace {

using EffectsTest = EngineTest;

TEST_F(EffectsTest, BurstParticlesAgeFadeAndDie) {
    auto& smoke = GameObject::Create("smoke").AddComponent<ParticleSystem>();
    smoke.burstCount = 20;
    smoke.duration = 0.2f;
    smoke.startLifetime = 0.5f;
    smoke.startColor = Color(1, 1, 1, 1);
    smoke.endColor = Color(1, 1, 1, 0);
    smoke.startSize = 1.0f;
    smoke.endSize = 3.0f;
    smoke.Play();
    // Play emits the burst immediately, before a frame has run.
    ASSERT_EQ(smoke.particles().size(), 20u);
    runFrames(15);  // a quarter of a second: half their lives
    ASSERT_EQ(smoke.particles().size(), 20u);
    const Particle& p = smoke.particles().front();
    // Halfway through life, alpha is midway from 1 to 0 and size midway from 1 to 3. One frame is
    // 1/30 of a life, about 0.033 of alpha and 0.067 of size, so the tolerances forgive being one
    // frame off.
    EXPECT_NEAR(smoke.colorOf(p).a, 0.5f, 0.05f);
    EXPECT_NEAR(smoke.sizeOf(p), 2.0f, 0.1f);
    EXPECT_GT(magnitude(p.position), 0.0f) << "particles move out";
    // 35 frames make about 0.58 s, past the 0.5 s lifetime. With emission over and no particle
    // left, the system stops playing by itself.
    runFrames(20);
    EXPECT_TRUE(smoke.particles().empty());
    EXPECT_FALSE(smoke.isPlaying());
}

TEST_F(EffectsTest, ContinuousEmissionFollowsTheRateAndStopsOnRequest) {
    auto& trail = GameObject::Create("trail").AddComponent<ParticleSystem>();
    trail.playOnAwake = false;
    trail.looping = true;
    trail.emissionRate = 60.0f;
    // Longer than the whole test, so no particle dies and the count equals what was emitted: 60
    // per second for one second.
    trail.startLifetime = 10.0f;
    trail.Play();
    runFrames(60);
    EXPECT_NEAR(double(trail.particles().size()), 60.0, 2.0);
    trail.Stop();
    runFrames(30);
    EXPECT_NEAR(double(trail.particles().size()), 60.0, 2.0) << "live particles stay";
    // A stopped system still counts as playing while particles live; only isEmitting turns false
    // at once.
    EXPECT_TRUE(trail.isPlaying());
    EXPECT_FALSE(trail.isEmitting());
}

TEST_F(EffectsTest, MaxParticlesCapsEmission) {
    auto& sparks = GameObject::Create("sparks").AddComponent<ParticleSystem>();
    sparks.playOnAwake = false;
    sparks.maxParticles = 5;
    sparks.Emit(50);
    EXPECT_EQ(sparks.particles().size(), 5u);
}

// Raises "body" by t units over a one-second loop. The null second function means the clip has no
// rotation to apply.
AnimationClip bobbing() {
    AnimationClip clip{"run", 1.0f, WrapMode::loop, {}};
    clip.channels.push_back({"body", [](float t) { return Vector3(0, t, 0); }, nullptr});
    return clip;
}

// Turns "body" evenly to 90 degrees in half a second, so it stands at 45 degrees after 0.25 s, and
// does not repeat.
AnimationClip aiming() {
    AnimationClip clip{"aim", 0.5f, WrapMode::once, {}};
    clip.channels.push_back({"body", nullptr, [](float t) { return yaw(90.0f * t / 0.5f); }});
    return clip;
}

// Members are initialised in the order declared, so root has to stay first: the other two are
// built from it. The child's name must match the clips' channel.
struct AnimatedSoldier {
    GameObject& root = GameObject::Create("soldier");
    Transform& body = GameObject::Create("body", &root.transform()).transform();
    Animation& animation = root.AddComponent<Animation>();
};

TEST_F(EffectsTest, PlayMovesTheChildFromItsRestPoseAndLoops) {
    AnimatedSoldier soldier;
    soldier.body.setLocalPosition({0, 1, 0});
    soldier.animation.AddClip(bobbing());
    ASSERT_TRUE(soldier.animation.Play("run"));
    runFrames(30);
    // The clip's offset is added to the rest height: 1 + 0.5 after half a second.
    EXPECT_NEAR(soldier.body.localPosition().y, 1.5f, 0.02f);
    runFrames(45);  // 1.25 s: wrapped to 0.25
    EXPECT_NEAR(soldier.body.localPosition().y, 1.25f, 0.02f);
    EXPECT_TRUE(soldier.animation.IsPlaying("run"));
    soldier.animation.Rewind();
    runFrames(1);
    EXPECT_NEAR(soldier.body.localPosition().y, 1.0f + 1.0f / 60.0f, 1e-3f);
}

TEST_F(EffectsTest, OnceClipsEndAndCrossFadeHandsOver) {
    AnimatedSoldier soldier;
    soldier.animation.AddClip(bobbing());
    soldier.animation.AddClip(aiming());
    soldier.animation.Play("aim");
    runFrames(40);
    EXPECT_FALSE(soldier.animation.isPlaying()) << "a once clip ends";
    EXPECT_TRUE(sameRotation(soldier.body.localRotation(), yaw(90)));

    soldier.animation.CrossFade("run", 0.25f);
    EXPECT_TRUE(soldier.animation.IsPlaying("run"));
    EXPECT_FALSE(soldier.animation.IsPlaying("aim"));
    // Half a second, well past the 0.25 s fade. "run" has no rotation, so the body must be back at
    // its rest rotation.
    runFrames(30);
    EXPECT_TRUE(sameRotation(soldier.body.localRotation(), kIdentityRotation))
        << "the faded-out clip no longer turns the body";
    // An unknown clip is refused without disturbing the one that plays.
    EXPECT_FALSE(soldier.animation.Play("dance"));
    EXPECT_EQ(soldier.animation.IsPlaying("run"), true);
}

TEST_F(EffectsTest, AnimatedChildDestroyedIsSkipped) {
    AnimatedSoldier soldier;
    soldier.animation.AddClip(bobbing());
    soldier.animation.Play("run");
    Destroy(soldier.body.gameObject());
    runFrames(3);
    EXPECT_TRUE(soldier.animation.isPlaying());
}

}  // namespace
