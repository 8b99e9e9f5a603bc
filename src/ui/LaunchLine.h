// A launch-column marker that fades in over 0.2 s, holds, fades out over its last 0.5 s and
// removes itself after one second. It fades its renderer's own copy of the material, so markers
// made from one template fade each on its own clock.
#pragma once

#include "engine/Component.h"

class LaunchLine final : public Component {
  public:
    static constexpr float kLifetime = 1.0f;

    float timeOut = kLifetime;  // seconds left
    float alpha = 0.0f;

    void Awake() override;
    void Update() override;
    void describe(FieldVisitor& fields) const override;

  private:
    void applyAlpha();
};
