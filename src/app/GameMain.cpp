#include "app/GameMain.h"

#include "game/GameScript.h"

int runGame(WhichGame variant, int, char**) {
    GameScript::whichGame = variant;
    return 0;
}
