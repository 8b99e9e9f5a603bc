// A UI button that, on a click released over it, shows and hides objects and calls an operation
// by name on a target or on the game manager. Clicks closer than 0.05 s of real time count once.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

class ButtonGeneric : public Component {
  public:
    static constexpr int kNoParam = -1000000;
    static constexpr float kDebounceSeconds = 0.05f;

    std::string functionName;  // empty: only show and hide
    int paramInt = kNoParam;   // sent to the target with the call; kNoParam sends none
    Ref<GameObject> target;    // unset: the call goes to the manager's object
    std::vector<Ref<GameObject>> show, hide;
    float lastClickTime = 0.0f;  // real time of the last accepted click

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }

    // The engine's click, sent at the release over the button; ignored while it is disabled.
    void OnClick();
};
