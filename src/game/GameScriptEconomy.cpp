// Production rates and structure upgrades.
#include "game/GameScript.h"

void GameScript::updateEnergyGenRates() {}

void GameScript::updateResourceUpgradeButton() {}
