// Pause, game speed and the back key.
#include "game/GameScript.h"

void GameScript::pause() {}

void GameScript::unpause() {}

void GameScript::handleBackButton() {}
