// Random level generation and ground themes.
#include "game/GameScript.h"

void GameScript::makeRandLevel() {}

void GameScript::makeRandLevelDmk() {}

void GameScript::placeTownsZephra() {}

void GameScript::setLevelTheme(LevelTheme newLevelTheme) {
    levelTheme = newLevelTheme;
}
