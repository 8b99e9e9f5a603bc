#include "game/GameScript.h"

float GameScript::unitPrice(int id) const {
    if (id < 6) return static_cast<float>(unitCosts.at(id));
    return heroCostFactor * static_cast<float>(unitCosts.at(id - 6));
}

std::string GameScript::paidText(int price) {
    return "-" + std::to_string(price);
}
