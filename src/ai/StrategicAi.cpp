// The computer opponent's once-a-second decisions.
#include "game/GameScript.h"

void GameScript::runAI() {}

void GameScript::updateAiTarget() {}
