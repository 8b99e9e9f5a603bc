// A trigger sensor at a unit's front or centre that remembers the last volume it entered.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class Collider;

class ShipForwardPoint : public Component {
  public:
    Ref<Collider> currentTrigger;  // the last collider that entered and has not left; may be null

    void OnTriggerEnter(Collider& other) override;
    // Forgets currentTrigger only when `other` is that collider.
    void OnTriggerExit(Collider& other) override;
};
