// Types shared by every subsystem of the game, with the names the state dump shows for them.
#pragma once

#include <string_view>

enum class WhichGame { Saltreign = 0, Zephra = 1, Dunmarch = 2 };

enum class BackButtonAction {
    quit = 0,
    pause = 1,
    unpause = 2,
    exitToMainMenu = 3,
    goToWorldSelect = 4,
    goToMainMenu = 5,
    goToHelpMain = 6,
    hideHelp = 7,
};

enum class BuildForStore {
    google = 0,
    amazon = 1,
    plovan = 2,
    iOS = 3,
    windowsStore = 4,
    windowsPhone = 5,
    winClassic = 6,
    mac = 7,
    samsung = 8,
};

std::string_view toString(WhichGame value);
std::string_view toString(BackButtonAction value);
std::string_view toString(BuildForStore value);

// The lower-case name of a variant's executable and data folder: "saltreign", "zephra", "dunmarch".
std::string_view executableName(WhichGame value);
