// Pause, game speed and the back key.
#include "game/GameScript.h"

void GameScript::handleBackButton() {}
