// The older, named difficulty setting.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

class UIPopupList;

class DifficultyPopup : public Component {
  public:
    Ref<UIPopupList> popup;  // the list on this object, taken at start

    // The number of an older difficulty name: 0 for the balanced names and any unknown text.
    static int getDifficultyNum(std::string_view name);
    // Where they are missing, stores the difficulty a first run starts at, "Normal (Adaptive)",
    // as the current and the last adaptive name, and the production factor it starts from.
    static void storeFirstRunDifficulty();

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    // Writes the first-run defaults and shows the stored difficulty.
    void Start() override;
    // Stores the picked name; a step between adaptive names moves the stored factor 0.15 a step.
    void OnSelectionChange(const std::string& name);
};
