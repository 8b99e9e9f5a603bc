// The first scene of a windowed start: the game's title for a moment, then the main menu. Real
// time, so a stopped game clock cannot hold the player there.
#pragma once

#include "engine/Component.h"

class SplashScreen : public Component {
  public:
    static constexpr float kShowSeconds = 2.5f;

    void Start() override;
    void Update() override;
    void describe(FieldVisitor& fields) const override;

  private:
    float mStartedAt = 0.0f;  // real time of the first frame
    bool mLoaded = false;     // the menu is asked for once
};
