// A pooled projectile moved to its target by the firing unit's tween. It resets itself for each
// flight, attaches its trail on its first frame, leaves play after 5 s without a hit, and on die
// releases the trail to fade where it is.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class Prefab;
class Transform;

class NewProjectile : public Component {
  public:
    static constexpr float kLifetime = 5.0f;

    float despawnIn = 1.0f;
    float delay = 0.0f;  // set by the firing unit
    const Prefab* trailEffectPrefab = nullptr;
    Ref<Transform> trailEffect;
    Ref<Transform> coreObj;  // the visible core; the trail follows it
    bool firstLateUpdate = false;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }

    void init();  // also sent as "init" each time the unit takes it from the pool
    void die();   // releases the trail and returns to the pool "main"

    void Awake() override;  // init
    void Update() override;
    void LateUpdate() override;

    void describe(FieldVisitor& fields) const override;
};
