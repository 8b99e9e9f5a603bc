// The UI of battle scenes and the main menu: every panel, label and button the game manager
// refers to, laid out with anchors so it fits any screen size.
#pragma once

#include "game/GameTypes.h"

class GameScript;
class GameScriptDmk;
class GameZephra;

// Creates "UI Root (2D)" with every widget the manager refers to and assigns them to `game` (and
// to `dmk`'s labels when given). Battle scenes and the main menu both get every mandatory
// reference; the ones the scene does not use start hidden.
void buildGameUi(GameScript& game, GameScriptDmk* dmk, WhichGame variant, bool mainMenu);
// Zephra's wave scene: the upgrade screen (open at the start), the wave banner, and the wave
// state's references to them and to the end panel. After buildGameUi, under its root.
void buildWaveUi(GameScript& game, GameZephra& waves);
