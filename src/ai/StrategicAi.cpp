// The computer opponent's once-a-second decisions.
#include "game/GameScript.h"

void GameScript::runAI() {}

void GameScript::updateAiTarget() {}

float GameScript::findSpawnZForAI(const GameObject*) {
    return zMax;
}

float GameScript::findSpawnZForAIDmk(const GameObject*) {
    return zMax;
}
