// The graphics-quality choice of the settings screen. It goes on the object that carries the
// UIPopupList (whose OnSelectionChange it receives); fill the list with `items()`. A choice is
// stored and saved at once and applied through "_Quality".
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class UIPopupList;

class QualityPopup : public Component {
  public:
    Ref<UIPopupList> popup;  // the list on this object, taken at start
    float timeAlive = 0.0f;  // real seconds since start

    // The list shows the stored selection at start; changes this early are not the player's.
    static constexpr float kStartGuard = 0.5f;

    // What the list offers: "Auto", then the quality names from lowest to highest.
    static std::vector<std::string> items();

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    // Shows the stored "quality1".
    void Start() override;
    void Update() override;
    // Stores the choice as the mode and the level in force ("Highest" for "Auto"), saves and
    // sends updateQualitySettings to "_Quality".
    void OnSelectionChange(const std::string& name);
};
