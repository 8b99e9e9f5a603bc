// Saltreign's campaign levels, one scene per level of the worlds' data files, all built the same
// way: the mandatory objects, both home shipyards and towns, then what the level places.
#pragma once

#include <string>

// Registers "<prefix><number>" for every level that reads. A level that does not read is left
// out with its error logged, and the loading scene sends the player back to the menu.
void registerSeaLevelScenes();
// What was wrong with the data of level scene `scene`; empty when nothing was.
std::string seaLevelProblem(const std::string& scene);
