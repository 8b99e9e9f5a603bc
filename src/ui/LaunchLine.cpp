/*
 * Drives a short-lived marker from a countdown: each update lowers the time left, derives the
 * opacity from it, writes that to the material and destroys the object once the time is below
 * zero.
 */
#include "ui/LaunchLine.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Time.h"

namespace {

constexpr float kFadeInUntil = 0.8f;  // time left when the marker is fully in
constexpr float kFadeInRate = 5.0f;
constexpr float kFadeOutFrom = 0.5f;  // time left when it starts to go
constexpr float kFadeOutRate = 2.0f;

float alphaFor(float timeLeft) {
    // Rises from 0 at 1.0 s left through 0.5 at 0.9 s to 1 at 0.8 s, where the hold takes over
    // without a jump.
    if (timeLeft > kFadeInUntil) return (1.0f - timeLeft) * kFadeInRate;
    if (timeLeft < kFadeOutFrom) return kFadeOutRate * timeLeft;
    return 1.0f;
}

}  // namespace

void LaunchLine::Awake() {
    timeOut = kLifetime;
    alpha = 0.0f;
    // Applied at once so that the marker does not show at the template's opacity before its first
    // update.
    applyAlpha();
}

void LaunchLine::Update() {
    timeOut -= Time::deltaTime();
    alpha = alphaFor(timeOut);
    applyAlpha();
    if (timeOut < 0.0f) Destroy(gameObject());
}

void LaunchLine::applyAlpha() {
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    Material* material = renderer ? renderer->material() : nullptr;
    if (material) material->color.a = alpha;
}

void LaunchLine::describe(FieldVisitor& fields) const {
    fields.field("timeOut", timeOut);
    fields.field("alpha", alpha);
}
