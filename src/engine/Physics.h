// Queries against the colliders of the scene and the simulation of rigid bodies.
#pragma once

class Physics {
  public:
    // Application loop only: one fixed step of `dt` seconds, then its contact and trigger events.
    static void simulate(float dt);
    static void reset();
};
