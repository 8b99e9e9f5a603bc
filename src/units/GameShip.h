// A unit's body: GameUnit plus movement limits and production.
#pragma once

#include "engine/Object.h"
#include "units/GameUnit.h"

class ShipController;

class GameShip : public GameUnit {
  public:
    float maxMovementSpeed = 2.0f;  // units per second
    float maxTurningSpeed = 60.0f;  // degrees per second
    Ref<ShipController> mCtrl;
    float energyGenRate = 0.0f;  // resources per second for its team

    // The first GameShip on `t` or its nearest ancestor; nullptr when there is none.
    static GameShip* Find(const Transform* t);

    void Update() override;  // guards the death rules

    void describe(FieldVisitor& fields) const override;

  protected:
    void OnStart() override;

  private:
    void UpdateSafe();
};
