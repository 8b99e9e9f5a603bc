/*
 * Advances a frame clock by capped, scaled deltas and lets a fixed clock catch up with it in equal
 * steps. The loop calls beginFrame, asks fixedStepsDue once, then brackets that many steps with
 * beginFixedStep and endFixedStep.
 */
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Debug.h"

void Time::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f || scale > kMaximumTimeScale) {
        Debug::LogError("time scale must be a number from 0 to " +
                        std::to_string(kMaximumTimeScale) + ", got " + std::to_string(scale));
        return;
    }
    s_timeScale = scale;
}

void Time::setFixedDeltaTime(float step) {
    // Zero must be refused because fixedStepsDue divides by the step.
    if (!std::isfinite(step) || step <= 0.0f) {
        Debug::LogError("fixed time step must be positive, got " + std::to_string(step));
        return;
    }
    s_fixedDeltaTime = step;
}

void Time::beginFrame(double realDeltaSeconds) {
    realDeltaSeconds = std::max(0.0, realDeltaSeconds);
    ++s_frameCount;
    s_realtime += realDeltaSeconds;
    // Real time keeps the full duration, but game time is capped: a 2 s stall at scale 1 adds 1/3
    // s, or about 16 steps of 0.02 s.
    s_unscaledDeltaTime = static_cast<float>(std::min<double>(realDeltaSeconds, kMaximumDeltaTime));
    s_deltaTime = s_unscaledDeltaTime * s_timeScale;
    s_unscaledTime += s_unscaledDeltaTime;
    s_time += s_deltaTime;
}

int Time::fixedStepsDue() {
    // The fixed clock follows the frame clock from behind: a step is due for every whole step
    // the frame clock is ahead. A small tolerance keeps 50 frames of 0.02 s at 50 steps.
    const double ahead = s_time - s_fixedTime;
    // Being 0.05 s ahead with a 0.02 s step gives 2; the remaining 0.01 s carries over to later
    // frames.
    return static_cast<int>(std::floor(ahead / s_fixedDeltaTime + 1e-6));
}

void Time::beginFixedStep() {
    // Advanced before the step's work, so time() inside the step reads the moment the step ends.
    s_fixedTime += s_fixedDeltaTime;
    s_inFixedStep = true;
}

void Time::endFixedStep() {
    s_inFixedStep = false;
}

void Time::reset() {
    s_deltaTime = s_unscaledDeltaTime = 0.0f;
    s_timeScale = 1.0f;
    s_fixedDeltaTime = kDefaultFixedDeltaTime;
    s_time = s_unscaledTime = s_fixedTime = s_realtime = 0.0;
    s_frameCount = 0;
    s_inFixedStep = false;
}
