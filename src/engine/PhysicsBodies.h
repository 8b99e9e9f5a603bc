// One fixed step of the dynamic bodies: gravity, forces and drag, then each body's sweep through
// the solid colliders, its bounces and the contacts it makes. Only Physics::simulate uses it.
#pragma once

#include <vector>

#include "engine/PhysicsEvents.h"

class Rigidbody;

class PhysicsBodies {
  public:
    // Moves every dynamic body on by dt seconds; `contacts` gets the pairs touching afterwards,
    // those begun this step and those still touching since the last.
    static void step(float dt, std::vector<ContactRecord>& contacts);

  private:
    // The body's velocity for this step, its added forces spent.
    static Vector3 integrate(Rigidbody& body, float dt);
    static void warn(Rigidbody& body, const char* problem);
};
