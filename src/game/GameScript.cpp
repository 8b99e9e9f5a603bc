#include "game/GameScript.h"

float GameScript::unitPrice(int id) const {
    if (id < 6) return static_cast<float>(unitCosts.at(id));
    return heroCostFactor * static_cast<float>(unitCosts.at(id - 6));
}

std::string GameScript::paidText(int price) {
    // Appended rather than "-" + text: GCC 12's optimised build sees a false overlap in the
    // latter.
    std::string text = "-";
    text += std::to_string(price);
    return text;
}
