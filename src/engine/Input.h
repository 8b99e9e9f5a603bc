// Pointer, touch and keyboard state for the current frame.
#pragma once

class Input {
  public:
    // Application loop only: applies the events queued since the last frame.
    static void beginFrame();
    // Back to no pointer, no touches and no keys held.
    static void reset();
};
