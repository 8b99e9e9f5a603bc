// Random level generation and ground themes.
#include "game/GameScript.h"

#include "game/NotBuiltYet.h"

void GameScript::makeRandLevel() {
    notBuiltYet("GameScript::makeRandLevel");
}

void GameScript::makeRandLevelDmk() {
    notBuiltYet("GameScript::makeRandLevelDmk");
}

void GameScript::placeTownsZephra() {
    notBuiltYet("GameScript::placeTownsZephra");
}

void GameScript::setLevelTheme(LevelTheme newLevelTheme) {
    levelTheme = newLevelTheme;
}
