// The scenes a player plays in: one battle level per variant and the main menu every variant
// shares, each with its manager, field, units and UI.
#pragma once

#include "game/GameTypes.h"

// The hand-built battle scene of each variant, by scene name.
inline constexpr const char* kSaltreignBattleScene = "first1";
inline constexpr const char* kZephraBattleScene = "zephra1";
inline constexpr const char* kDunmarchBattleScene = "dunmarch";
inline constexpr const char* kMainMenuScene = "MainMenu";
// Loaded on top of the current scene; it goes on to the stored level or the menu.
inline constexpr const char* kLoaderScene = "SceneLoader";

// The name of `variant`'s battle scene.
const char* battleSceneName(WhichGame variant);

// Builders of the scenes above; each makes every object of its scene.
void buildSaltreignScene();
void buildZephraScene();
void buildDunmarchScene();
void buildMainMenuScene(WhichGame variant);
void buildLoaderScene();

// Registers `variant`'s battle scene, the main menu and the loading scene.
void registerBattleScenes(WhichGame variant);
