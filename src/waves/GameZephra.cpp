#include "waves/GameZephra.h"

#include <algorithm>

#include "game/GameScript.h"

void GameZephra::Awake() {
    s_GameZephra = Ref<GameZephra>(this);
}

// The strike charges while the wave mode runs, up to the ammunition it allows.
void GameScript::chargeGodShots(float dt) {
    const GameZephra& waves = *GameZephra::s_GameZephra;
    godShots =
        std::min(godShots + dt * 0.5f * waves.bigCannonGenRateFactor, waves.bigCannonMaxAmmo);
}
