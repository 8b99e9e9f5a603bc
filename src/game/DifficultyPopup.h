// The older, named difficulty setting.
#pragma once

#include <string_view>

#include "engine/Component.h"

class DifficultyPopup : public Component {
  public:
    // The number of an older difficulty name: 0 for the balanced names and any unknown text.
    static int getDifficultyNum(std::string_view name);
};
