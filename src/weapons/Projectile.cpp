// The sci-fi mount's shot. Low quality levels launch fewer shots elsewhere, so each one here
// carries more damage to keep a volley's total about the same.
#include "weapons/Projectile.h"

#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/GameScript.h"
#include "game/QualityScript.h"

namespace {

constexpr float kWaterLine = -0.13f;
constexpr float kStrongScale = 1.85f;
constexpr float kNormalScale = 1.2f;

float qualityDamageFactor(int quality) {
    if (quality <= 1) return 3.0f;
    if (quality <= 4) return 2.0f;
    return 1.0f;
}

}  // namespace

void Projectile::Start() {
    mRb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    mSpawnTime = Time::time();
    damage = damage * qualityDamageFactor(QualityScript::s_qualityNum) * damageFactor;
    const float scale = damageFactor > 1.0f ? kStrongScale : kNormalScale;
    transform().setLocalScale(transform().localScale() * scale);
}

void Projectile::Update() {
    if (Time::time() - mSpawnTime > maxLifetime) Destroy(gameObject());
}

void Projectile::FixedUpdate() {
    // Several physics steps can fall in one frame before the removal takes effect.
    if (!mRb || gameObject().destroyRequested()) return;
    const Vector3 position = transform().position();
    if (position.y >= kWaterLine) return;
    Destroy(gameObject());
    if (GameScript* game = GameScript::s_Game.get()) game->SendMessage("createSplashFX", position);
}
