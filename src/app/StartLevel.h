// The campaign level a run opens while no menu leads into one: the level asked for on the command
// line, else the one last stored, else the first level of the first campaign.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/GameTypes.h"

// A campaign level: its world's prefix and its number there, as in "dmkA12".
struct LevelId {
    std::string prefix;
    int number = 1;
};

// "dmkA12" → {"dmkA", 12}; nullopt unless letters are followed by a number from 1 without
// leading zeros.
std::optional<LevelId> parseLevelId(std::string_view text);

// Stores the level the battle scene reads at start-up: Dunmarch plays its campaign levels in one
// scene from stored settings; a Saltreign level's scene reads which level it is from them.
void chooseStartLevel(WhichGame variant, const std::optional<LevelId>& asked);
