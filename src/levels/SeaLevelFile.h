// Saltreign's campaign levels as data: one JSON file per world in the shipped data's "sea" folder
// ("first.json", "styx.json", "sea.json"), the colour schemes the levels pick from in "looks.json".
// Reading checks every value a scene needs, so a level that reads is one the builder can build;
// a level that does not is left out with one error naming the file and the entry.
//
//   SeaLevelFile.cpp  reading and checking the looks and the worlds' levels
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/MathTypes.h"

// The colours of one kind of water: the sea, the sky, the light and the islands.
struct SeaLook {
    Color deep, shallow, sky, ambient, sand, grass, leaves;
};
using SeaLooks = std::map<std::string, SeaLook, std::less<>>;

// On the water plane a structure and a scenery piece stand at (x, 0, z).
struct SeaStructure {
    std::string kind;
    float x = 0.0f, z = 0.0f;
    int team = 0;
};
struct SeaIsland {
    float x = 0.0f, z = 0.0f, radius = 0.0f;
    float tree = 0.0f;  // the height of the tree on it; 0 for none
};
struct SeaScenery {
    float x = 0.0f, z = 0.0f, size = 0.0f;  // a rock's size, a tree's height
};
// An empty object the tutorial finds by name.
struct SeaMarker {
    std::string name;
    float x = 0.0f, z = 0.0f;
};

struct SeaLevel {
    std::string prefix;  // the world's, its file's name
    int number = 0;
    float zMax = 0.0f, xRange = 0.0f;
    SeaLook look;
    std::array<std::string, 3> hints;
    Vector3 cameraPosition{0.0f, 35.5f, -20.5f};
    float cameraPitch = 50.0f;
    float guideDepth = 10.0f;  // where the world guides stand at the field's sides
    // The home towns beside the shipyards; the field decides them unless the level does.
    Vector2 playerTown{0.0f}, computerTown{0.0f};
    std::vector<SeaStructure> structures;
    std::vector<SeaIsland> islands;
    std::vector<SeaScenery> rocks, trees;
    std::vector<SeaMarker> markers;

    // "<prefix><number>", the name of the level's scene.
    std::string sceneName() const { return prefix + std::to_string(number); }
};

// One entry that did not read: the file, the entry and what is wrong, in one line.
struct SeaError {
    std::string text;
    std::string scene;  // the level scene it leaves out, when the level's number reads
};
// What a file gave: what read, and an error per entry that did not.
template <typename T>
struct SeaRead {
    T value;
    std::vector<SeaError> errors;
};

// The structure kinds a level may place.
inline constexpr std::array<std::string_view, 5> kSeaStructureKinds = {
    "Shipyard", "Town", "GuardTower", "ObeliskAttack", "ObeliskGold"};
// The worlds whose levels are read, each from "<prefix>.json"; a world without a file has none.
inline constexpr std::array<std::string_view, 3> kSeaWorlds = {"first", "styx", "sea"};

// The shipped "sea" folder.
std::filesystem::path seaLevelDir();
SeaRead<SeaLooks> readSeaLooks(const std::filesystem::path& file);
// The levels of a world file, "<prefix>.json", in the order the file lists them; `looks` are the
// names they pick from.
SeaRead<std::vector<SeaLevel>> readSeaWorld(const std::filesystem::path& file,
                                            const SeaLooks& looks);
// Every level of the shipped worlds, with the errors of the looks and of every world.
SeaRead<std::vector<SeaLevel>> readShippedSeaLevels();
// A home town's default place: a quarter of the width toward its side, 8 in from its end.
Vector2 defaultHomeTown(float zMax, float xRange, int team);
