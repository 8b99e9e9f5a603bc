// Production rates and structure upgrades.
#include "game/GameScript.h"

void GameScript::updateEnergyGenRates() {}

void GameScript::updateResourceUpgradeButton() {}

void GameScript::addEnergy(float, int) {}

float GameScript::minCostToUpgradeResource() const {
    return 0.0f;
}

void GameScript::buttonUpgradeResourceStructure() {}

void GameScript::upgradeBestResource() {}

int GameScript::numShipsOnTeam(int) const {
    return 0;
}
