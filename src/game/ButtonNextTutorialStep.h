// The tutorial's next button. The manager decides whether the press counts (see
// GameScript::nextTutorialStepButtonPressed), so every way of pressing it obeys the same rule.
#pragma once

#include "engine/Component.h"

class ButtonNextTutorialStep : public Component {
  public:
    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }

    // The engine's click: sends "nextTutorialStepButtonPressed" to "_Game".
    void OnClick();
};
