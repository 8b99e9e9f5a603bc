// The cross-promotion overlay.
#include "game/GameScript.h"

#include "game/NotBuiltYet.h"

// Passes its own qualified name to notBuiltYet and shows nothing itself.
void GameScript::showMoreGames() {
    notBuiltYet("GameScript::showMoreGames");
}
