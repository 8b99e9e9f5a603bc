// Moves and turns objects over time.
#pragma once

class Tweens {
  public:
    // Application loop only: advances every running tween by the frame's scaled time.
    static void update();
    static void reset();
};
