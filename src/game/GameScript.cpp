/*
 * Works out unit prices and payment texts.
 */
#include "game/GameScript.h"

float GameScript::unitPrice(int id) const {
    if (!unitKind(id).hero) return static_cast<float>(unitCosts.at(id));
    // A hero's base price sits kBasicUnitKinds places earlier.
    return heroCostFactor * static_cast<float>(unitCosts.at(id - kBasicUnitKinds));
}

std::string GameScript::paidText(int price) {
    return "-" + std::to_string(price);
}
