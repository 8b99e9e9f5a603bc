// The cross-promotion overlay.
#include "game/GameScript.h"

void GameScript::showMoreGames() {}
