// Builds levels from the shipped level file and writes hand-laid levels back to it. One per
// level scene; the manager reaches it through s_levelLoader.
//
// The file is blocks of lines: the level id twice, a "conf" line, one record per object, "END"
// and an empty line. Fields are separated by ":", vector components by ",".
//
//   LevelLoader.cpp  registration, reading a block and the objects it creates
//   LevelWriter.cpp  writing the scene's "Levels" as blocks
//   LevelText.h      lines, fields and numbers of the file's text
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"
#include "game/ShippedData.h"

class Prefab;

class LevelLoader : public Component {
  public:
    static inline Ref<LevelLoader> s_levelLoader;  // set when its object is created; may be null

    // Where readLevelFile looks for its blocks.
    std::filesystem::path text = shippedDataDir() / "levels.txt";
    // Where saveLevelFile writes, relative to the working directory.
    std::string fileName = "levels.txt";

    // The template of each record kind (see kinds()); records of a kind whose template is null
    // are skipped with a warning.
    const Prefab* prefabTurret = nullptr;
    const Prefab* prefabMortarTurret = nullptr;
    const Prefab* prefabFactory = nullptr;
    const Prefab* prefabBunker = nullptr;
    const Prefab* prefabAttackBuf = nullptr;
    const Prefab* prefabResourceBuf = nullptr;
    const Prefab* prefabHill = nullptr;
    const Prefab* prefabWall = nullptr;
    const Prefab* prefabRock = nullptr;
    const Prefab* prefabWallWide = nullptr;
    const Prefab* prefabWallXWide = nullptr;
    const Prefab* prefabLoot = nullptr;
    const Prefab* prefabAvoidZoneSphere = nullptr;  // carries a sphere trigger volume
    const Prefab* prefabAvoidZoneBox = nullptr;     // carries a box trigger volume

    // A record kind of the file, the field holding its template, and whether it is an avoid zone
    // (position and sizes) rather than a structure or obstacle (position, rotation, levels).
    struct Kind {
        std::string_view name;
        const Prefab* LevelLoader::*prefab;
        bool avoidZone;
    };
    // Every kind the reader builds, in the order it tries them.
    static const std::array<Kind, 14>& kinds();

    void Awake() override;

    // Builds the first block named `levelId` (a whole line) and puts its "conf" line into the
    // manager's conf. An id the file lacks builds nothing and is not reported; an unreadable file
    // is. A malformed record is skipped with a warning naming the file, level and line.
    void readLevelFile(const std::string& levelId);
    // Writes every level under the scene's "Levels" to fileName, through a temporary file beside
    // it, so it is either replaced whole or left as it was. Refuses, with a warning naming each
    // object at fault, a scene whose names or hints would corrupt the file. Whether it wrote.
    bool saveLevelFile();

    // One split record each; what was wrong with it, or an empty text once the copy is built.
    std::string addGameObj(const Prefab& prefab, std::span<const std::string_view> fields);
    std::string addAvoidZone(const Prefab& prefab, std::span<const std::string_view> fields);

    // "x,y,z"; nullopt unless exactly three numbers.
    static std::optional<Vector3> getPosFromStr(std::string_view text);
    // "x,y,z,w"; nullopt unless exactly four numbers, not all (nearly) zero.
    static std::optional<Quaternion> getRotFromStr(std::string_view text);
};
