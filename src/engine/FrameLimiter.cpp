/*
 * Stateless arithmetic on rates and times; the caller does the sleeping.
 */
#include "engine/FrameLimiter.h"

#include <algorithm>

int FrameLimiter::swapIntervalFor(int targetFps, int refreshHz) {
    if (targetFps <= 0 || refreshHz <= 0) return 1;
    // Division rounds down: 144 Hz for a target of 60 gives 2, showing 72.
    return std::max(1, refreshHz / targetFps);
}

double FrameLimiter::sleepBeforeSwap(double elapsed, int targetFps, bool vsync) {
    if (targetFps <= 0) return 0.0;
    const double frameTime = 1.0 / targetFps - (vsync ? kVsyncSlack : 0.0);
    return std::max(0.0, frameTime - elapsed);
}
