// How the interface fits the screen: a taller virtual height on screens narrower than 2:1, and
// the desktop's switch between a window and full screen.
#pragma once

#include "engine/Component.h"

// On the object of a UI root: at start, a screen whose width over height (whole numbers) is at
// most 1 gets the root's manual height of 840; wider screens, and a screen with no height yet,
// keep the root's own value.
class AdjustUIPerAspectRatio : public Component {
  public:
    static constexpr int kNarrowScreenHeight = 840;

    void Start() override;
};

// F11 or Alt+Enter: full screen at the desktop's resolution from a window, a 1280x720 window from
// full screen. (F5 takes screenshots.)
class FullScreenOption : public Component {
  public:
    static constexpr int kWindowWidth = 1280;
    static constexpr int kWindowHeight = 720;

    void Update() override;
};
