// The button that opens this game's help page on the web, in the system's browser. The address is
// the shipped "helpUrl" of services.json, read when the button is pressed.
#pragma once

#include "engine/Component.h"

class ButtonViewHelp : public Component {
  public:
    static constexpr float kDebounceSeconds = 0.5f;  // real seconds: one page per press
    float lastClickTime = -kDebounceSeconds;         // the first press counts however early

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }

    void OnClick();
};
