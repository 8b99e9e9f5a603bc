// The scenes a player plays in: one battle level per variant, and the splash, the main menu and the
// loading scene every variant shares.
#pragma once

#include "game/GameTypes.h"

// The battle scene of each variant, by scene name; Saltreign's is its first campaign level.
inline constexpr const char* kSaltreignBattleScene = "first1";
// Every level of Saltreign's random world plays this one scene, generated from its pool.
inline constexpr const char* kSaltreignRandScene = "rand1";
inline constexpr const char* kZephraBattleScene = "zephra1";
inline constexpr const char* kDunmarchBattleScene = "dunmarch";
// A Dunmarch level laid out by hand, for the designer to write out as level-file blocks.
inline constexpr const char* kDunmarchDesignScene = "dunmarchDesign";
// Where a windowed start opens: the title for a moment, then the main menu.
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMainMenuScene = "MainMenu";
// Loaded on top of the current scene; it goes on to the stored level or the menu.
inline constexpr const char* kLoaderScene = "SceneLoader";

// The name of `variant`'s battle scene.
const char* battleSceneName(WhichGame variant);
// The scene whose hand-laid levels a designer writes out by default.
const char* designSceneName(WhichGame variant);

// Builders of the scenes above; each makes every object of its scene.
void buildSaltreignRandScene();
void buildZephraScene();
void buildDunmarchScene();
void buildDunmarchDesignScene();
void buildSplashScene(WhichGame variant);
void buildMainMenuScene(WhichGame variant);
void buildLoaderScene();

// Registers `variant`'s battle scenes, the splash, the main menu and the loading scene.
void registerBattleScenes(WhichGame variant);
