// Removes its object once it has lived `timeout` seconds of game time, for effects that would
// otherwise stay in the scene after they are spent.
#pragma once

#include "engine/Component.h"

class DestroyAfterTimeout final : public Component {
  public:
    float timeout = 5.0f;
    float timer = 0.0f;

    void Update() override;
    void describe(FieldVisitor& fields) const override;
};
