// The wave mode's two small buttons: leaving the upgrade screen, and the next wave.
#pragma once

#include "engine/Component.h"

// Closes the upgrade screen and starts the clock, and with it the wave. 0.1 s.
class ButtonZephraUpgradesDone : public Component {
  public:
    float lastClickTime = 0.0f;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void OnClick();
};

// On the end panel: loads the wave scene again, which opens the next upgrade screen. 0.1 s.
class ButtonZephraNext : public Component {
  public:
    float lastClickTime = 0.0f;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void OnClick();
};
