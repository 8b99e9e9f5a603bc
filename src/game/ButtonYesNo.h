// The answer buttons of a yes/no panel: each tells the panel above it (its parent, then its
// grandparent) that it was pressed, so the panel needs no wiring to its buttons. Presses closer
// than 0.1 s of real time count once.
#pragma once

#include "engine/Component.h"

class ButtonYes : public Component {
  public:
    float lastClickTime = 0.0f;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void OnClick();  // sends "ButtonYesPressed"
};

class ButtonNo : public Component {
  public:
    float lastClickTime = 0.0f;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void OnClick();  // sends "ButtonNoPressed"
};
