// A blinking pointer the tutorial shows at what a step talks about. It stays out of view for its
// first 4 s of game time, then shows for 1 s in every 2. Out of view is 1000 units below its home,
// the place the level put it; it always moves to home or below home, never by a step from where
// it stands, so being shown and hidden again and again does not carry it away.
#pragma once

#include "engine/Component.h"
#include "engine/MathTypes.h"

class HintIndicator final : public Component {
  public:
    static constexpr float kHiddenDrop = 1000.0f;
    static constexpr float kFirstShown = 4.0f;  // seconds
    static constexpr float kShownFor = 1.0f;
    static constexpr float kPeriod = 2.0f;

    // Keeps counting across activations: a pointer shown again goes on blinking in step.
    float timeEnabled = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void describe(FieldVisitor& fields) const override;

  private:
    void place(bool shown);
    bool isShown() const;

    Vector3 mHome{0.0f};  // local position, taken when it first becomes active
};
