// The SciFiCannon's projectile: damage scaled by the quality level at creation, removed when
// its lifetime ends or it drops below the water line.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class GameShip;
class Rigidbody;

class Projectile : public Component {
  public:
    float damage = 1.0f;
    float damageFactor = 1.0f;
    float maxLifetime = 1.5f;
    Ref<GameObject> owner;
    Ref<GameShip> gameShip;
    Ref<Rigidbody> mRb;
    float mSpawnTime = 0.0f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};
