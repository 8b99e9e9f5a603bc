/*
 * Checks how frames are paced: the swap interval under vsync, the sleep before a swap, and
 * headless frames running without any wait.
 */
#include "engine/FrameLimiter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/Application.h"

namespace {

struct IntervalCase {
    int target;
    int refresh;
    int interval;
};

TEST(FrameLimiter, VsyncShowsEveryNthRefreshThatKeepsTheTarget) {
    // The interval is refresh / target rounded down, but at least 1: 144 / 60 gives 2, or 72 fps,
    // where 3 would fall to 48. A target or refresh of zero or less also gives 1.
    const std::vector<IntervalCase> cases{{30, 60, 2},  {60, 60, 1}, {60, 144, 2}, {30, 144, 4},
                                          {120, 60, 1}, {0, 60, 1},  {30, 0, 1},   {-5, 60, 1}};
    for (const IntervalCase& c : cases)
        EXPECT_EQ(FrameLimiter::swapIntervalFor(c.target, c.refresh), c.interval)
            << c.target << " fps on " << c.refresh << " Hz";
}

TEST(FrameLimiter, SleepsForWhatIsLeftOfTheFrameTime) {
    EXPECT_NEAR(FrameLimiter::sleepBeforeSwap(0.010, 30, false), 1.0 / 30 - 0.010, 1e-9);
    EXPECT_NEAR(FrameLimiter::sleepBeforeSwap(0.010, 30, true),
                1.0 / 30 - 0.010 - FrameLimiter::kVsyncSlack, 1e-9);
    // A frame that has overrun its 33 ms gets no sleep, not a negative one.
    EXPECT_EQ(FrameLimiter::sleepBeforeSwap(0.050, 30, false), 0.0);
    EXPECT_EQ(FrameLimiter::sleepBeforeSwap(0.0, 0, false), 0.0);
}

TEST(FrameLimiter, HeadlessFramesAreNeverHeldBack) {
    Application::reset();
    Application::setTargetFrameRate(1);
    const auto start = std::chrono::steady_clock::now();
    // If the limit of one frame per second applied, these would take about 20 seconds.
    for (int frame = 0; frame < 20; ++frame)
        Application::runFrame(1.0 / 60.0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    Application::reset();
    EXPECT_EQ(Application::targetFrameRate(), 0);
}

}  // namespace
