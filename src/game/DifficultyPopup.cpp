#include "game/DifficultyPopup.h"

#include <array>
#include <utility>

int DifficultyPopup::getDifficultyNum(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 7> kNumbers{{
        {"Balanced(Easy)", 0},
        {"Balanced", 0},
        {"Easiest (Adaptive)", 1},
        {"Easy (Adaptive)", 2},
        {"Normal (Adaptive)", 3},
        {"Hard (Adaptive)", 4},
        {"Harder (Adaptive)", 5},
    }};
    for (const auto& [text, number] : kNumbers)
        if (text == name) return number;
    return 0;
}
