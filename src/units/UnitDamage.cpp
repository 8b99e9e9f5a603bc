// Damage taken by a unit's body: the one entry point of every weapon, which also decides
// destruction.
#include <algorithm>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "units/GameUnit.h"

namespace {

constexpr float kYoungUnit = 2.0f;  // seconds after spawning in which a unit takes no damage
// Animations have no default clip, so a destroy animation carries its clip under this name.
constexpr const char* kDestroyClip = "destroy";

}  // namespace

float GameUnit::ApplyDamage(float val, GameObject* attacker) {
    if (mDestroyed || timeSinceSpawn < kYoungUnit) return 0.0f;
    // NaN reads as no damage; neither a reduction above 1 nor a negative health may heal.
    const float incoming = val > 0.0f ? val : 0.0f;
    const float v = std::clamp(incoming * (1.0f - damageReduction), 0.0f, std::max(health.x, 0.0f));
    health.x -= v;
    GameObject& object = gameObject();
    object.SendMessage("Damaged", {}, SendMessageOptions::RequireReceiver);
    if (attacker) object.SendMessage("DamagedBy", Value(attacker));
    if (health.x != 0.0f || capturable) return v;
    mDestroyed = true;
    timeSinceDeath = 0.0f;
    if (destroyAnimation) destroyAnimation->Play(kDestroyClip);
    if (attacker) object.SendMessage("OnDestroyedBy", Value(attacker));
    return v;
}
