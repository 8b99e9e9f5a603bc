// Holds the windowed loop to Application::targetFrameRate: vsync shows every n-th refresh where
// that stays at or above the target, and a sleep before showing a frame stretches it to the
// target's frame time, which also covers displays that give no vsync.
#pragma once

class FrameLimiter {
  public:
    // Refreshes per shown frame for a target on a display of `refreshHz`: the most that keeps
    // the rate at or above the target, at least 1. No target or no known rate: 1.
    static int swapIntervalFor(int targetFps, int refreshHz);
    // Seconds to sleep before showing a frame whose work took `elapsed` seconds. Under vsync the
    // sleep ends a little early so the swap still meets the refresh it waits for.
    static double sleepBeforeSwap(double elapsed, int targetFps, bool vsync);

    static constexpr double kVsyncSlack = 0.002;  // seconds
};
