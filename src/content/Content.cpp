#include "content/Content.h"

#include "content/BattleScenes.h"
#include "content/DunmarchTemplates.h"
#include "content/EffectTemplates.h"
#include "content/ProjectileTemplates.h"
#include "content/SaltreignTemplates.h"
#include "content/ShowcaseScene.h"
#include "content/Sounds.h"
#include "content/ZephraTemplates.h"
#include "engine/SceneManager.h"

namespace {

void registerTemplates(WhichGame variant) {
    // The units look their shots up as they are built.
    projectiles::registerProjectileTemplates();
    switch (variant) {
        case WhichGame::Saltreign:
            registerSaltreignTemplates();
            break;
        case WhichGame::Zephra:
            registerZephraTemplates();
            break;
        case WhichGame::Dunmarch:
            registerDunmarchTemplates();
            break;
    }
    registerEffectTemplates();
}

}  // namespace

void registerContent(WhichGame variant) {
    // The scenes look their clips up as they are built.
    registerSounds();
    registerTemplates(variant);
    // A scene with nothing in it: where a plain headless run starts.
    SceneManager::registerScene(kStartScene, [] {});
    SceneManager::registerScene(kShowcaseScene, buildShowcaseScene);
    registerBattleScenes(variant);
}
