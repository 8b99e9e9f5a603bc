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

// A unit's standing order.
enum class Order { none = 0, advance = 1, stop = 2, retreat = 3 };

// The ground theme of a level.
enum class LevelTheme { grass = 0, desert = 1, snow = 2, rock = 3 };

// How a cannon aims its shot, and what the shot looks like.
enum class CannonTypeAiming {
    cannonball = 0,
    narrowCannonball = 1,
    photonTorpedo = 2,
    gooSmall = 3,
    veryNarrowCannonball = 4,
};
enum class CannonTypeVisual {
    cannonball = 0,
    photonTorpedo = 1,
    gooSmall = 2,
    spikey = 3,
    fireCannonBall = 4,
    bombBall = 5,
};

std::string_view toString(WhichGame value);
std::string_view toString(Order value);
std::string_view toString(LevelTheme value);
std::string_view toString(CannonTypeAiming value);
std::string_view toString(CannonTypeVisual value);
std::string_view toString(BackButtonAction value);
std::string_view toString(BuildForStore value);

// The lower-case name of a variant's executable and data folder: "saltreign", "zephra", "dunmarch".
std::string_view executableName(WhichGame value);
