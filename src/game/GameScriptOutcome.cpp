// Match outcome, difficulty and stored progress.
#include "game/GameScript.h"

void GameScript::notifyTeamWon(int) {}

void GameScript::setNewDifficulty(int) {}

std::string GameScript::checkUnlockLevel() {
    return {};
}

void GameScript::updateAIScaleFactor() {}

void GameScript::reloadLevel() {}

void GameScript::loadMainMenu() {}

void GameScript::loadSceneLoader() {}

void GameScript::removeAllShips() {}
