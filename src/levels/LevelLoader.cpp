/*
 * Turns one block of the level file into scene objects. The whole text is loaded and cut into
 * lines, the block is found by its id, and its lines go one by one to readRecord until "END". A
 * "conf" line updates the manager's configuration; other lines are matched to a kind, whose
 * template is then copied into the scene. The record functions return a problem text, empty on
 * success, which readLevelFile logs before going on, so one bad record does not stop the rest.
 * Lines and fields are views, so the loaded text must outlive the loop.
 */
#include "levels/LevelLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "game/LevelConf.h"
#include "levels/LevelText.h"
#include "units/ShipController.h"

namespace {

using Fields = std::span<const std::string_view>;

// Binary mode leaves line endings untranslated for the line splitter. An empty file gives an empty
// text, not nullopt, because only a failed open or a read error counts as failure.
std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(contents).str();
}

// Needs at least one field, the record's name, which is counted too: "ObstacleRock:1,0,2" gives
// "ObstacleRock needs 5 fields, has 2".
std::string tooFew(Fields fields, std::size_t wanted) {
    return std::string(fields[0]) + " needs " + std::to_string(wanted) + " fields, has " +
           std::to_string(fields.size());
}

std::string unreadable(std::string_view what, std::string_view text) {
    return std::string(what) + " \"" + std::string(text) + "\" does not read";
}

// The file decides the level's size; a field of no depth or width cannot be played on, so such a
// line is refused whole and the scene's configuration stays.
std::string readConf(Fields fields) {
    constexpr std::size_t kConfFields = 7;
    // Seven counts the word "conf" itself; further fields are ignored.
    if (fields.size() < kConfFields) return tooFew(fields, kConfFields);
    const std::optional<int> levelType = parseLevelInteger(fields[1]);
    const std::optional<float> zMax = parseLevelNumber(fields[2]);
    const std::optional<float> xRange = parseLevelNumber(fields[3]);
    if (!levelType) return unreadable("level type", fields[1]);
    if (!zMax || *zMax <= 0.0f) return "zMax \"" + std::string(fields[2]) + "\" is not above 0";
    if (!xRange || *xRange <= 0.0f)
        return "xRange \"" + std::string(fields[3]) + "\" is not above 0";
    GameScript* game = GameScript::s_Game.get();
    LevelConf* conf = game ? game->conf.get() : nullptr;
    // Without a manager or a configuration there is nowhere to put the values, and that is not
    // reported as a fault of the line.
    if (!conf) return {};
    // Assigned only after every check has passed, so a refused line cannot leave the configuration
    // half changed.
    conf->levelType = *levelType;
    conf->zMax = *zMax;
    conf->xRange = *xRange;
    conf->hint1 = fields[4];
    conf->hint2 = fields[5];
    conf->hint3 = fields[6];
    return {};
}

std::string readRecord(LevelLoader& loader, Fields fields) {
    if (fields[0] == "conf") return readConf(fields);
    const auto& kinds = LevelLoader::kinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                   [&](const LevelLoader::Kind& k) { return k.name == fields[0]; });
    // A name outside the table is passed over without a warning.
    if (kind == kinds.end()) return {};
    // The table holds a pointer to a member, so the template is looked up in this very loader.
    const Prefab* prefab = loader.*(kind->prefab);
    if (!prefab) return "the scene has no template for " + std::string(kind->name);
    return kind->avoidZone ? loader.addAvoidZone(*prefab, fields)
                           : loader.addGameObj(*prefab, fields);
}

// The count must match exactly: for N = 3 both "1,2" and "1,2,3,4" give nullopt, as does a single
// part that does not read.
template <std::size_t N>
std::optional<std::array<float, N>> readNumbers(std::string_view text) {
    const std::vector<std::string_view> parts = splitFields(text, ',');
    if (parts.size() != N) return std::nullopt;
    std::array<float, N> numbers{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<float> number = parseLevelNumber(parts[i]);
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    return numbers;
}

}  // namespace

// The entries name fields of the loader, not the templates in them, so one constant table serves
// any loader. A new kind needs a row here, its field and a larger array size in both declarations.
const std::array<LevelLoader::Kind, 14>& LevelLoader::kinds() {
    static constexpr std::array<Kind, 14> kKinds{{
        {"StructureTurret", &LevelLoader::prefabTurret, false},
        {"StructureMortar", &LevelLoader::prefabMortarTurret, false},
        {"StructureFactory", &LevelLoader::prefabFactory, false},
        {"StructureBunker", &LevelLoader::prefabBunker, false},
        {"StructureAttackBuf", &LevelLoader::prefabAttackBuf, false},
        {"StructureProductionBuf", &LevelLoader::prefabResourceBuf, false},
        {"StructureLoot", &LevelLoader::prefabLoot, false},
        {"ObstacleHill", &LevelLoader::prefabHill, false},
        {"ObstacleWall", &LevelLoader::prefabWall, false},
        {"ObstacleWallWide", &LevelLoader::prefabWallWide, false},
        {"ObstacleWallXWide", &LevelLoader::prefabWallXWide, false},
        {"ObstacleRock", &LevelLoader::prefabRock, false},
        {"AvoidZoneSphere", &LevelLoader::prefabAvoidZoneSphere, true},
        {"AvoidZoneBox", &LevelLoader::prefabAvoidZoneBox, true},
    }};
    return kKinds;
}

// The latest loader to awake is the one the manager reaches.
void LevelLoader::Awake() {
    s_levelLoader = Ref<LevelLoader>(this);
}

void LevelLoader::readLevelFile(const std::string& levelId) {
    const std::optional<std::string> contents = readWholeFile(text);
    if (!contents) {
        Debug::LogWarning(text.string() + ": the level file cannot be read; level " + levelId +
                          " is not built");
        return;
    }
    const std::vector<std::string_view> lines = levelFileLines(*contents);
    // The id must equal a whole line, so "1" does not match "10".
    const auto name = std::find(lines.begin(), lines.end(), levelId);
    if (name == lines.end()) return;
    // The name line comes twice; the records start after the second copy.
    const std::size_t first = std::size_t(name - lines.begin()) + 2;
    // The size test also ends a block that lacks its "END", and covers an id on the file's last
    // line, where `first` already lies past the end.
    for (std::size_t i = first; i < lines.size() && lines[i] != "END"; ++i) {
        const std::string problem = readRecord(*this, splitFields(lines[i], ':'));
        if (problem.empty()) continue;
        Debug::LogWarning(text.string() + ": level " + levelId + ", line " + std::to_string(i + 1) +
                          ": " + problem + "; the record is skipped");
    }
}

std::string LevelLoader::addGameObj(const Prefab& prefab,
                                    std::span<const std::string_view> fields) {
    constexpr std::size_t kObjectFields = 5;
    if (fields.size() < kObjectFields) return tooFew(fields, kObjectFields);
    const std::optional<Vector3> position = getPosFromStr(fields[1]);
    const std::optional<Quaternion> rotation = getRotFromStr(fields[2]);
    const std::optional<int> minLevel = parseLevelInteger(fields[3]);
    const std::optional<int> maxLevel = parseLevelInteger(fields[4]);
    if (!position) return unreadable("position", fields[1]);
    if (!rotation) return unreadable("rotation", fields[2]);
    if (!minLevel) return unreadable("minLevel", fields[3]);
    if (!maxLevel) return unreadable("maxLevel", fields[4]);
    // Reached only when all four values have been read, so a malformed record leaves no copy
    // behind in the scene.
    GameObject& copy = Instantiate(prefab, *position, *rotation);
    // A template without a ShipController is still placed; its record must carry readable levels
    // all the same, though they go unused.
    if (auto* controller = copy.GetComponent<ShipController>()) {
        controller->minLevel = *minLevel;
        controller->maxLevel = *maxLevel;
    }
    return {};
}

std::string LevelLoader::addAvoidZone(const Prefab& prefab,
                                      std::span<const std::string_view> fields) {
    const bool box = fields[0] == "AvoidZoneBox";
    // The name and position come first, then three sizes for a box or one radius for a sphere.
    const std::size_t wanted = box ? 5 : 3;
    if (fields.size() < wanted) return tooFew(fields, wanted);
    const std::optional<Vector3> position = getPosFromStr(fields[1]);
    if (!position) return unreadable("position", fields[1]);
    std::array<float, 3> sizes{};
    for (std::size_t i = 2; i < wanted; ++i) {
        const std::optional<float> size = parseLevelNumber(fields[i]);
        if (!size) return unreadable("size", fields[i]);
        // Sizes start at field 2, so a box's fields 2, 3 and 4 land in sizes 0, 1 and 2.
        sizes[i - 2] = *size;
    }
    GameObject& copy = Instantiate(prefab, *position);
    // The record's name decides which collider is resized; a copy lacking that collider keeps its
    // template's shape. Avoid zones are placed without a rotation of their own.
    if (auto* volume = copy.GetComponent<BoxCollider>(); volume && box)
        volume->size = Vector3(sizes[0], sizes[1], sizes[2]);
    if (auto* sphere = copy.GetComponent<SphereCollider>(); sphere && !box)
        sphere->radius = sizes[0];
    return {};
}

std::optional<Vector3> LevelLoader::getPosFromStr(std::string_view text) {
    const auto numbers = readNumbers<3>(text);
    if (!numbers) return std::nullopt;
    return Vector3((*numbers)[0], (*numbers)[1], (*numbers)[2]);
}

std::optional<Quaternion> LevelLoader::getRotFromStr(std::string_view text) {
    const auto numbers = readNumbers<4>(text);
    if (!numbers) return std::nullopt;
    const auto [x, y, z, w] = *numbers;
    // The file puts w last but the constructor takes it first: "0,0,0,1" becomes Quaternion(1, 0,
    // 0, 0), no turn at all.
    const Quaternion rotation(w, x, y, z);
    // A zero quaternion is no rotation at all; the transform normalises any other length.
    if (glm::dot(rotation, rotation) < kZeroSqrMagnitude) return std::nullopt;
    return rotation;
}
