// The ears of the game: the master volume and pause that apply to every voice. The output device
// reads them from its own thread, so they are atomics behind accessors.
#pragma once

#include <atomic>

class AudioListener {
  public:
    // While paused the output is silent and every playing clip holds its place; clips started
    // meanwhile wait too. Unpausing carries on where each one was.
    static bool pause() { return s_pause.load(std::memory_order_relaxed); }
    static void setPause(bool paused) { s_pause.store(paused, std::memory_order_relaxed); }

    // Master volume, 0..1, multiplying every voice's own volume.
    static float volume() { return s_volume.load(std::memory_order_relaxed); }
    // Clamped to 0..1; a value that is not finite is refused with an error.
    static void setVolume(float volume);

    // Unpaused at full volume, as at program start.
    static void reset();

  private:
    static inline std::atomic<bool> s_pause{false};
    static inline std::atomic<float> s_volume{1.0f};
};
