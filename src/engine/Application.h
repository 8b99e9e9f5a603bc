// The frame loop and what the program as a whole can do. A frame runs, in order:
//   platform events -> input state -> UI pointer dispatch -> gesture events
//   -> fixed steps (each: FixedUpdate, then physics with its contact and trigger callbacks)
//   -> Update -> invocations due -> tweens -> LateUpdate
//   -> end-of-frame destruction and scene loads -> render
// The engine's own facilities (input, UI dispatch, gestures, physics, tweens) are called
// directly; what depends on the mode (the window's events, the renderer) registers a hook.
#pragma once

#include <functional>
#include <string>
#include <string_view>

enum class FramePhase { platformEvents, input, uiPointer, gestures, physics, tweens, render };

class Application {
  public:
    using Hook = std::function<void()>;

    // Hooks of one phase run in the order they were added; one that throws is logged and skipped.
    static void addHook(FramePhase phase, Hook hook);
    static void clearHooks();

    // Back to the state at program start: no objects, scenes, templates, hooks or input, the
    // clocks at zero. For tests and fresh runs.
    static void reset();

    // Runs one frame that lasted `realDeltaSeconds` of real time.
    static void runFrame(double realDeltaSeconds);

    static void Quit() { s_quitRequested = true; }
    static bool quitRequested() { return s_quitRequested; }
    static void clearQuit() { s_quitRequested = false; }

    // The frame rate the windowed loop holds to; 0 for as fast as the display goes. Headless
    // runs follow their fixed step and are never held back.
    static int targetFrameRate() { return s_targetFrameRate; }
    static void setTargetFrameRate(int fps) { s_targetFrameRate = fps > 0 ? fps : 0; }

    static bool isHeadless() { return s_headless; }
    static void setHeadless(bool headless) { s_headless = headless; }

    // Opens an http, https or mailto address with the system's handler, started directly with an
    // argument vector (never through a shell); any other scheme is refused with an error.
    // Headless runs only log the address. False when refused or the handler cannot start.
    static bool OpenURL(std::string_view url);

    static std::string version() { return PROJECT_VERSION; }

  private:
    static inline bool s_quitRequested = false;
    static inline bool s_headless = true;
    static inline int s_targetFrameRate = 0;
};
