// A unit's sail trigger: a cannonball passing through deals 0.67 of its damage and flies on
// with its damage reduced by the same share.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class GameShip;

class ShipSail : public Component {
  public:
    static constexpr float kPassThroughShare = 0.67f;

    Ref<GameShip> mStats;  // nearest GameShip on this object or above, found when created

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};
