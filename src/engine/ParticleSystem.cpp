/*
 * Spawns, moves and retires particles on the CPU. Play starts a cycle with a burst, and Update
 * then ages the live particles, drops the expired ones and emits what the rate and the cycle call
 * for. Since emission follows the ageing step, a new particle is first drawn at age zero. Stopping
 * ends only the emission half of Update.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Vector.h"

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    mEmitting = true;
    mCycleTime = 0.0f;
    mEmissionDebt = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    mEmitting = false;
}

void ParticleSystem::Clear() {
    mEmitting = false;
    mParticles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && int(mParticles.size()) < maxParticles; ++i)
        spawnOne();
}

float ParticleSystem::nextUnit() {
    // xorshift32: small, and independent of the game's random stream.
    mRandomState ^= mRandomState << 13;
    mRandomState ^= mRandomState >> 17;
    mRandomState ^= mRandomState << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(mRandomState >> 8) / float(1u << 24);
}

void ParticleSystem::spawnOne() {
    // A direction within the cone around forward, spread evenly over the cap.
    const float halfAngle = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    // Drawing the cosine evenly, not the angle, avoids crowding at the axis. At 180 degrees it
    // runs from 1 down to -1, the whole sphere.
    const float cosine = 1.0f - nextUnit() * (1.0f - std::cos(halfAngle));
    const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
    const float turn = nextUnit() * 2.0f * glm::pi<float>();
    const Vector3 local(sine * std::cos(turn), sine * std::sin(turn), cosine);
    Particle particle;
    particle.position = transform().position();
    particle.velocity = transform().rotation() * local * startSpeed;
    // The floor keeps age / lifetime from dividing by zero.
    particle.lifetime = std::max(startLifetime, 1e-3f);
    mParticles.push_back(particle);
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    const Vector3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (Particle& p : mParticles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(mParticles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!mEmitting) return;
    mEmissionDebt += emissionRate * dt;
    // At 10 per second and a step of 0.25 the debt is 2.5: two particles are emitted and 0.5
    // carries over. Particles refused by maxParticles are not owed again.
    const int owed = int(mEmissionDebt);
    mEmissionDebt -= float(owed);
    Emit(owed);
    mCycleTime += dt;
    if (mCycleTime < duration) return;
    if (!looping) {
        mEmitting = false;
        return;
    }
    // Keeps the overshoot, so 1.25 in a cycle of 1 goes on from 0.25. A step spanning several
    // cycles still gives one burst.
    mCycleTime = std::fmod(mCycleTime, std::max(duration, 1e-3f));
    Emit(burstCount);
}

Color ParticleSystem::colorOf(const Particle& particle) const {
    return Color::lerp(startColor, endColor, particle.age / particle.lifetime);
}

float ParticleSystem::sizeOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return startSize + (endSize - startSize) * t;
}
