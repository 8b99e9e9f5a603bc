/*
 * Feeds frames of chosen length to Application::runFrame and checks the clocks that Time derives
 * from them: scaled, unscaled, real and fixed. A frame's length is first clamped, then scaled, and
 * the scaled time pays for fixed steps of 0.02 seconds, with what is left over carried to the next
 * frame. StepCounter, placed on an object in the world, shows how many steps and updates that came
 * to. Time is static state, so a test that loops over cases resets it before each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class TimeTest : public EngineTest {};

// Counts its steps and checks that inside a fixed step the clocks are the fixed ones.
class StepCounter : public Component {
  public:
    void FixedUpdate() override {
        ++fixedSteps;
        // Once false, the flag stays false, so one bad step among many is still seen at the end.
        // It starts out true, which means it proves nothing unless the step count is checked too.
        fixedClocksSeen = fixedClocksSeen && Time::inFixedStep() &&
                          Time::deltaTime() == Time::fixedDeltaTime() &&
                          Time::time() == Time::fixedTime();
    }
    void Update() override { ++updates; }

    int fixedSteps = 0;
    int updates = 0;
    bool fixedClocksSeen = true;
};

TEST_F(TimeTest, FrameDeltaIsClampedThenScaled) {
    struct Case {
        float scale;
        double realSeconds;
        float delta;
        float unscaled;
    };
    // The case with scale 2 and a frame of 1 second fixes the order: clamping to 1/3 and then
    // doubling gives 2/3, while doubling first would give 1/3.
    const Case cases[] = {
        {1.0f, 1.0 / 60, 1.0f / 60, 1.0f / 60},
        {0.5f, 1.0 / 60, 1.0f / 120, 1.0f / 60},
        {0.0f, 1.0 / 60, 0.0f, 1.0f / 60},
        {2.0f, 0.1, 0.2f, 0.1f},
        {1.0f, 1.0, 1.0f / 3, 1.0f / 3},
        {2.0f, 1.0, 2.0f / 3, 1.0f / 3},
        {1.0f, -0.5, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + ", frame of " +
                     std::to_string(c.realSeconds) + " s");
        Time::reset();
        Time::setTimeScale(c.scale);
        Application::runFrame(c.realSeconds);
        // The second equal frame tells totals from deltas: each total must be twice the delta.
        Application::runFrame(c.realSeconds);

        EXPECT_FLOAT_EQ(Time::deltaTime(), c.delta);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.unscaled);
        EXPECT_FLOAT_EQ(Time::time(), 2 * c.delta);
        EXPECT_FLOAT_EQ(Time::unscaledTime(), 2 * c.unscaled);
        // Real time is what passed, unclamped.
        EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2 * std::max(0.0f, float(c.realSeconds)));
    }
}

TEST_F(TimeTest, TimeScaleZeroFreezesScaledTimeAndFixedSteps) {
    StepCounter& counter = GameObject::Create("counter").AddComponent<StepCounter>();
    Time::setTimeScale(0.0f);
    runFrames(30);

    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::fixedTime(), 0.0f);
    EXPECT_EQ(counter.fixedSteps, 0);
    EXPECT_EQ(counter.updates, 30);
    EXPECT_EQ(Time::frameCount(), 30);
    EXPECT_NEAR(Time::unscaledTime(), 0.5f, 1e-5f);

    Time::setTimeScale(1.0f);
    runFrames(60);
    // Sixty frames of 1/60 second pay for 50 steps. More would mean that the frozen half second
    // had been saved up and caught up later.
    EXPECT_EQ(counter.fixedSteps, 50);
    EXPECT_EQ(Time::frameCount(), 90);
}

TEST_F(TimeTest, BadScalesAndStepsAreRefusedAndLeaveTheOldValue) {
    // The value differs from the normal scale of 1, so a refusal that fell back to the default
    // would show.
    Time::setTimeScale(0.5f);
    // NaN compares false with everything, so a plain range test can let it through; infinity and
    // the largest float probe the upper limit.
    for (float scale :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          Time::kMaximumTimeScale * 2.0f, std::numeric_limits<float>::max()}) {
        SCOPED_TRACE("time scale " + std::to_string(scale));
        Time::setTimeScale(scale);
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("time scale")));
        EXPECT_EQ(Time::timeScale(), 0.5f);
    }
    for (float step : {0.0f, -0.02f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE("fixed step " + std::to_string(step));
        Time::setFixedDeltaTime(step);
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("fixed time step")));
        EXPECT_EQ(Time::fixedDeltaTime(), Time::kDefaultFixedDeltaTime);
    }
}

TEST_F(TimeTest, EveryFrameRateRunsFiftyFixedStepsASecond) {
    struct Case {
        int framesPerSecond;
        double frameSeconds;
    };
    // Each case lasts one second in total. At 144 frames a second many frames run no step, and at
    // 30 a frame of 0.033 seconds runs one or two.
    const Case cases[] = {
        {60, 1.0 / 60}, {50, 0.02}, {30, 1.0 / 30}, {100, 0.01}, {144, 1.0 / 144}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.framesPerSecond) + " frames a second");
        // The previous case's counter is removed before the clocks restart, so one counter is
        // alive per case.
        World::destroyAll();
        Time::reset();
        StepCounter& counter = GameObject::Create("counter").AddComponent<StepCounter>();
        for (int i = 0; i < c.framesPerSecond; ++i)
            Application::runFrame(c.frameSeconds);
        EXPECT_EQ(counter.fixedSteps, 50);
        EXPECT_TRUE(counter.fixedClocksSeen);
        EXPECT_NEAR(Time::fixedTime(), 1.0f, 1e-4f);
    }
}

TEST_F(TimeTest, FixedStepsDoNotDriftOverALongRun) {
    StepCounter& counter = GameObject::Create("counter").AddComponent<StepCounter>();
    runFrames(600);

    EXPECT_EQ(counter.fixedSteps, 500);
    EXPECT_EQ(Time::frameCount(), 600);
    // Fixed time trails scaled time by less than one step, since a full step owed would already
    // have been run.
    EXPECT_LE(Time::fixedTime(), Time::time());
    EXPECT_GT(Time::fixedTime(), Time::time() - Time::fixedDeltaTime());
}

TEST_F(TimeTest, ALongFrameCatchesUpAtMostAThirdOfASecond) {
    StepCounter& counter = GameObject::Create("counter").AddComponent<StepCounter>();
    Application::runFrame(2.0);

    // Two seconds are clamped to 1/3, and 0.333 / 0.02 = 16.67, so 16 steps run and about 0.013
    // seconds remain.
    EXPECT_EQ(counter.fixedSteps, 16);
    EXPECT_EQ(counter.updates, 1);
    EXPECT_FLOAT_EQ(Time::time(), Time::maximumDeltaTime());
}

}  // namespace
