// Game time. Scaled time (deltaTime, time) freezes when the time scale is 0; unscaled and real
// time keep running. Inside FixedUpdate, deltaTime is the fixed step and time the fixed clock.
#pragma once

class Time {
  public:
    static float deltaTime() { return s_inFixedStep ? s_fixedDeltaTime : s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float time() { return static_cast<float>(s_inFixedStep ? s_fixedTime : s_time); }
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static float fixedTime() { return static_cast<float>(s_fixedTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s_realtime); }
    // A button's debounce on the real clock, which runs while the game is paused: true, with
    // `lastAccepted` moved to now, when at least `seconds` have passed since `lastAccepted`.
    static bool realtimeDebounce(float& lastAccepted, float seconds) {
        const float now = realtimeSinceStartup();
        if (now - lastAccepted < seconds) return false;
        lastAccepted = now;
        return true;
    }
    static int frameCount() { return s_frameCount; }
    static float fixedDeltaTime() { return s_fixedDeltaTime; }
    static float maximumDeltaTime() { return kMaximumDeltaTime; }
    static bool inFixedStep() { return s_inFixedStep; }

    static float timeScale() { return s_timeScale; }
    // Negative, non-finite or scales above kMaximumTimeScale are refused with an error and leave
    // the scale unchanged.
    static void setTimeScale(float scale);
    static void setFixedDeltaTime(float step);

    // Application loop only: starts a frame whose real duration was `realDeltaSeconds`.
    static void beginFrame(double realDeltaSeconds);
    // Application loop only: the fixed steps due this frame, then enter/leave each one.
    static int fixedStepsDue();
    static void beginFixedStep();
    static void endFixedStep();
    // Back to the state at program start (tests, a fresh run).
    static void reset();

    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    // Keeps a frame's scaled time, and the fixed steps it asks for, within reach of the fixed
    // clock: a longest frame at this scale is some 17,000 steps.
    static constexpr float kMaximumTimeScale = 1000.0f;

  private:
    static inline float s_deltaTime = 0.0f;
    static inline float s_unscaledDeltaTime = 0.0f;
    static inline float s_timeScale = 1.0f;
    static inline float s_fixedDeltaTime = kDefaultFixedDeltaTime;
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline double s_fixedTime = 0.0;
    static inline double s_realtime = 0.0;
    static inline int s_frameCount = 0;
    static inline bool s_inFixedStep = false;
};
