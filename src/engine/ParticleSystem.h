// Simple CPU particles: bursts and continuous emission, colour and size over each particle's
// life, stopping emission while live particles fade out. Effects draw their randomness from a
// generator of their own, so what the effects do never shifts the game's shared random stream.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"

struct Particle {
    Vector3 position{0.0f};  // world space
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem final : public Component {
  public:
    // Set by the template.
    float duration = 1.0f;  // seconds of emission per cycle
    bool looping = false;   // start a new cycle when one ends
    bool playOnAwake = true;
    float emissionRate = 0.0f;     // particles per second while emitting
    int burstCount = 0;            // particles emitted at the start of each cycle
    float startLifetime = 1.0f;    // seconds
    float startSpeed = 1.0f;       // units per second, outward within the cone
    float coneAngle = 25.0f;       // degrees around the object's forward; 180 is a sphere
    float gravityModifier = 0.0f;  // times the downward 9.81
    Color startColor = Color::white();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float startSize = 0.5f;  // world units
    float endSize = 0.5f;
    int maxParticles = 200;

    void Play();
    // Ends emission; particles already out live out their lives.
    void Stop();
    // Stops emission and removes every live particle.
    void Clear();
    void Emit(int count);
    // Emitting, or particles still alive.
    bool isPlaying() const { return mEmitting || !mParticles.empty(); }
    bool isEmitting() const { return mEmitting; }

    const std::vector<Particle>& particles() const { return mParticles; }
    // Colour and size of a particle at its age.
    Color colorOf(const Particle& particle) const;
    float sizeOf(const Particle& particle) const;

    void Awake() override;
    void Update() override;

  private:
    float nextUnit();  // uniform on [0, 1]
    void spawnOne();

    std::vector<Particle> mParticles;
    bool mEmitting = false;
    float mCycleTime = 0.0f;
    float mEmissionDebt = 0.0f;  // fractional particles owed by the rate
    std::uint32_t mRandomState = 0x9e3779b9u;
};
