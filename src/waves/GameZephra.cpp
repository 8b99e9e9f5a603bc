/*
 * Makes the waking component the shared wave state that cannons read.
 */
#include "waves/GameZephra.h"

void GameZephra::Awake() {
    s_GameZephra = Ref<GameZephra>(this);
}
