// Drags and primary-button releases reported to subscribers.
#pragma once

class Gestures {
  public:
    // Application loop only: turns this frame's pointer state into gesture events.
    static void update();
    static void reset();
};
