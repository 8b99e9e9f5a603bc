// The graphics-quality choice of the settings screen. It goes on the object that carries the
// UIPopupList (whose OnSelectionChange it receives); fill the list with `items()`. A choice is
// stored and saved at once and applied through "_Quality".
#pragma once

#include <string>
#include <vector>

#include "ui/SettingPopup.h"

class QualityPopup : public SettingPopup {
  public:
    // What the list offers: "Auto", then the quality names from lowest to highest.
    static std::vector<std::string> items();

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    // Shows the stored "quality1".
    void Start() override;
    // Stores the choice as the mode and the level in force ("Highest" for "Auto"), saves and
    // sends updateQualitySettings to "_Quality".
    void OnSelectionChange(const std::string& name);
};
