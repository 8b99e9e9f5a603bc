// The colours that show who owns a unit on its label, bar display and range circle.
#pragma once

#include <optional>

#include "engine/Color.h"

inline constexpr Color kNeutralColour{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kPlayerColour{0.2f, 0.4f, 1.0f, 1.0f};
inline constexpr Color kComputerColour{1.0f, 0.0f, 0.0f, 1.0f};

// The colour of team 0, 1 or 2; nothing for any other value.
inline std::optional<Color> teamColour(int team) {
    switch (team) {
        case 0:
            return kNeutralColour;
        case 1:
            return kPlayerColour;
        case 2:
            return kComputerColour;
        default:
            return std::nullopt;
    }
}
