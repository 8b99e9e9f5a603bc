// The tweened projectile's own life: reset per flight, the 5 s time-out, the trail and the return
// to the pool.
#include "weapons/NewProjectile.h"

#include <optional>
#include <string_view>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Pool.h"
#include "engine/Prefab.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {

// In flight the projectile sits at the scene roots, so the released trail usually lands there
// too; under a parent it goes to that tree's top so it outlives the projectile's own branch.
Transform* topLevelParentOf(Transform& projectile) {
    Transform* parent = projectile.parent();
    return parent ? &parent->root() : nullptr;
}

std::optional<std::string_view> templateName(const Prefab* prefab) {
    if (!prefab) return std::nullopt;
    return prefab->name();
}

}  // namespace

const MessageTable& NewProjectile::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&NewProjectile::init>("init");
    return table;
}

void NewProjectile::init() {
    firstLateUpdate = true;
    transform().setLocalScale(Vector3(1.0f));
    despawnIn = kLifetime;
    delay = 0.0f;
}

void NewProjectile::die() {
    // A hit and the time-out can both end the same flight; the second must not park it again.
    if (!gameObject().activeInHierarchy()) return;
    if (Transform* trail = trailEffect.get()) {
        trail->SetParent(topLevelParentOf(transform()), true);
        for (ParticleSystem* particles : trail->GetComponentsInChildren<ParticleSystem>(true))
            particles->Stop();
    }
    trailEffect = nullptr;
    PoolManager::Pools("main").Despawn(gameObject());
}

void NewProjectile::Awake() {
    init();
}

void NewProjectile::Update() {
    despawnIn -= Time::deltaTime();
    if (despawnIn < 0.0f) die();
}

void NewProjectile::LateUpdate() {
    if (!firstLateUpdate) return;
    firstLateUpdate = false;
    if (!trailEffectPrefab) return;
    // A template without a core still gets its trail, on the projectile itself.
    Transform& core = coreObj ? *coreObj : transform();
    GameObject& trail = Instantiate(*trailEffectPrefab, core.position(), kIdentityRotation, &core);
    trailEffect = Ref<Transform>(trail.transform());
}

void NewProjectile::describe(FieldVisitor& fields) const {
    fields.field("despawnIn", despawnIn);
    fields.field("delay", delay);
    fields.field("trailEffectPrefab", templateName(trailEffectPrefab));
    fields.objectField("trailEffect", trailEffect ? &trailEffect->gameObject() : nullptr);
    fields.objectField("coreObj", coreObj ? &coreObj->gameObject() : nullptr);
    fields.field("firstLateUpdate", firstLateUpdate);
}
