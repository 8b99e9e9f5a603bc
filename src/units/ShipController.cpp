// Placeholder until the unit model lands.
#include "units/ShipController.h"

std::string_view toString(UnitType) {
    return {};
}
std::string_view toString(AttackType) {
    return {};
}
std::string_view toString(WeaponAnimType) {
    return {};
}

ShipController* ShipController::Find(const Transform*) {
    return nullptr;
}

const MessageTable& ShipController::messageTable() {
    static const MessageTable table = MessageTable(&Component::messageTable());
    return table;
}

void ShipController::Start() {}
void ShipController::Update() {}
void ShipController::UpdateSafe() {}
void ShipController::preStart() {}
void ShipController::setTeam(int) {}
void ShipController::setTeamMsg(int) {}
void ShipController::destroyMe() {}
void ShipController::setLevel(int) {}
void ShipController::upgradeLevel() {}
bool ShipController::upgradeAIBuilding() {
    return false;
}
