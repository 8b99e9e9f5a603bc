// The parts of the game's UI that have a file of their own; each builds its screens under `root`
// and sets the manager's references to them. Called by buildGameUi only.
#pragma once

#include <array>
#include <string>

#include "content/GameUiParts.h"

class GameScript;
class Transform;

namespace gameui {

// Dunmarch battles: the command bar along the bottom. Every other scene keeps the bar's
// references on hidden stand-ins.
void buildCommandBar(GameScript& game, WhichGame variant, bool mainMenu, Transform& root,
                     const Palette& look);
// The main menu's screens (title, world selection, the worlds' levels, skirmish, more games);
// battle scenes hold them hidden.
void buildMenuScreens(GameScript& game, WhichGame variant, bool mainMenu, Transform& root,
                      const Palette& look);
// The prefixes of the menu's four worlds, as their buttons store them under "levelPrefix"; empty
// where the variant has no worlds (Zephra).
std::array<std::string, 4> worldPrefixes(WhichGame variant);
// The help screens, reached from the pause panel and the main menu; built hidden.
void buildHelp(GameScript& game, WhichGame variant, Transform& root, const Palette& look);
// The one-off messages: the first-run difficulty note, the returning player's note and, in
// Dunmarch battles, the unlock prompt; built hidden.
void buildMessages(GameScript& game, WhichGame variant, bool mainMenu, Transform& root,
                   const Palette& look);

}  // namespace gameui
