/*
 * Publishes the scene's component through s_Game once it starts.
 */
#include "game/GameScriptDmk.h"

void GameScriptDmk::Start() {
    s_Game = Ref<GameScriptDmk>(this);
}
