/*
 * Turns plain Emitter descriptions into particle components: a one-shot effect gets one child per
 * burst, each set up by the same function that serves trails, and a timeout on the root that takes
 * them all away together.
 */
#include "content/Particles.h"

#include <algorithm>

#include "content/UnitParts.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "ui/DestroyAfterTimeout.h"

namespace {

// Spare life after the last particle, so a root never goes while something still shows.
constexpr float kLingerSeconds = 0.25f;

}  // namespace

ParticleSystem& addParticles(GameObject& object, const Emitter& e) {
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.looping = e.rate > 0.0f;
    particles.duration = particles.looping ? 1.0f : 0.1f;
    particles.burstCount = e.count;
    particles.emissionRate = e.rate;
    // A steady stream has about rate times lifetime particles alive at once, so 40 per second
    // living 0.5 s gives 20 + 2 = 22; the spare covers the truncation.
    particles.maxParticles = std::max(e.count, int(e.rate * e.lifetime) + 2);
    particles.startSpeed = e.speed;
    particles.coneAngle = e.cone;
    particles.startLifetime = e.lifetime;
    particles.gravityModifier = e.gravity;
    particles.startColor = e.start;
    particles.endColor = e.end;
    particles.startSize = e.startSize;
    particles.endSize = e.endSize;
    return particles;
}

void playOnceThenGo(GameObject& root, const std::vector<Emitter>& bursts, float pitch) {
    float longest = 0.0f;
    for (const Emitter& burst : bursts) {
        GameObject& child = parts::addChild(root, burst.name);
        child.transform().setLocalRotation(euler(pitch, 0.0f, 0.0f));
        addParticles(child, burst);
        longest = std::max(longest, burst.lifetime);
    }
    // Lifetimes of 0.35 and 1.0 give 1.25 s; an empty list leaves just the linger.
    root.AddComponent<DestroyAfterTimeout>().timeout = longest + kLingerSeconds;
}
