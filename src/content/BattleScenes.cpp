/*
 * Maps a variant to its scene names and registers builders under those names, so that a scene can
 * later be loaded by name alone.
 */
#include "content/BattleScenes.h"

#include "content/SeaLevelScenes.h"
#include "engine/SceneManager.h"

const char* battleSceneName(WhichGame variant) {
    switch (variant) {
        case WhichGame::Saltreign:
            return kSaltreignBattleScene;
        case WhichGame::Zephra:
            return kZephraBattleScene;
        case WhichGame::Dunmarch:
            return kDunmarchBattleScene;
    }
    // Reached only by a value that no case names, which then falls back to Saltreign's scene.
    return kSaltreignBattleScene;
}

const char* designSceneName(WhichGame variant) {
    // Only Dunmarch has a separate design scene; Zephra, for one, gets "zephra1" from the battle
    // names.
    return variant == WhichGame::Dunmarch ? kDunmarchDesignScene : battleSceneName(variant);
}

void registerBattleScenes(WhichGame variant) {
    switch (variant) {
        case WhichGame::Saltreign:
            registerSeaLevelScenes();
            SceneManager::registerScene(kSaltreignRandScene, buildSaltreignRandScene);
            break;
        case WhichGame::Zephra:
            SceneManager::registerScene(kZephraBattleScene, buildZephraScene);
            break;
        case WhichGame::Dunmarch:
            SceneManager::registerScene(kDunmarchBattleScene, buildDunmarchScene);
            SceneManager::registerScene(kDunmarchDesignScene, buildDunmarchDesignScene);
            break;
    }
    // Captured by value, since the stored builder outlives this call and its parameter.
    SceneManager::registerScene(kSplashScene, [variant] { buildSplashScene(variant); });
    SceneManager::registerScene(kMainMenuScene, [variant] { buildMainMenuScene(variant); });
    SceneManager::registerScene(kLoaderScene, buildLoaderScene);
}
