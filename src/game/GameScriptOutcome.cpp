// Match outcome, difficulty and stored progress.
#include "game/GameScript.h"

void GameScript::notifyTeamWon(int) {}

void GameScript::setNewDifficulty(int) {}
