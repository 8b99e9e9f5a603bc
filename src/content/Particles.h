// Particle emitters as the effect and projectile templates describe them, and the one-shot
// effect that removes itself once its particles have faded.
#pragma once

#include <vector>

#include "engine/Color.h"

class GameObject;
class ParticleSystem;

// Particles of one emitter: a burst at the start when `count` > 0, a steady stream while it
// plays when `rate` > 0 (which also makes it loop).
struct Emitter {
    const char* name;
    int count;
    float rate;      // particles per second
    float speed;     // units per second, outward in the cone
    float cone;      // degrees around the emitter's forward
    float lifetime;  // seconds
    float gravity;   // times the downward 9.81
    Color start;
    Color end;
    float startSize;
    float endSize;
};

ParticleSystem& addParticles(GameObject& object, const Emitter& e);

// The bursts of a one-shot effect under `root`, each on a child turned `pitch` degrees about x
// (-90 points the cone up), and the root removed once the longest-lived has faded.
void playOnceThenGo(GameObject& root, const std::vector<Emitter>& bursts, float pitch);
