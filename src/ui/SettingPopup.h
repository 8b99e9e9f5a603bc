// What the pop-ups of the settings screen share: the list on their object, shown the stored value
// at start, and a guard that keeps that start-up selection from counting as the player's choice.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class UIPopupList;

class SettingPopup : public Component {
  public:
    Ref<UIPopupList> popup;  // the list on this object, taken at start
    float timeAlive = 0.0f;  // real seconds since start

    static constexpr float kStartGuard = 0.5f;

    void Update() override;

  protected:
    // Takes the list on this object and shows `value` on it.
    void showOnPopup(const std::string& value);
    // A selection change comes from the player: there is a list and the start is behind.
    bool isPlayersChoice() const;
};
