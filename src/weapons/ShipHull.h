// A unit's solid hull collider: cannonballs that touch it deal their damage and bounce on (or
// explode, or leave play); triggers entering the hull's object become the unit's current trigger.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class Cannonball;
class GameShip;

class ShipHull : public Component {
  public:
    Ref<GameShip> mStats;  // nearest GameShip on this object or above, found when created

    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

// The value a ball hitting `victim` is worth: its damage, in Zephra scaled for the player's
// ships by the defence and attack factors of the waves.
float cannonballHitValue(const Cannonball& ball, const GameShip& victim);
