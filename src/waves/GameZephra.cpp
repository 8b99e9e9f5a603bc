#include "waves/GameZephra.h"

#include <algorithm>

#include "game/GameScript.h"
#include "game/SettingKeys.h"

void GameZephra::Awake() {
    s_GameZephra = Ref<GameZephra>(this);
    takeStoredLevel();
}

// A first wave finds no number stored and starts the count at 1.
void GameZephra::takeStoredLevel() {
    level = storedInt(Setting::level);
    if (level != 0) return;
    level = 1;
    storeInt(Setting::level, level);
}

// The strike charges while the wave mode runs, up to the ammunition it allows.
void GameScript::chargeGodShots(float dt) {
    const GameZephra& waves = *GameZephra::s_GameZephra;
    godShots =
        std::min(godShots + dt * 0.5f * waves.bigCannonGenRateFactor, waves.bigCannonMaxAmmo);
}
