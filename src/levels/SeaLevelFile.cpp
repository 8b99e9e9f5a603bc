/*
 * Reads the sea levels from JSON, checking each value before it is stored. Small readers throw
 * BadEntry with the place and the fault, and the public functions catch it, so a bad look or level
 * costs only itself and becomes an entry in the errors returned beside the good ones. Looks must
 * be read first, because each level copies its look from them by name. Within a level the field's
 * size comes first, since the bounds of nearly everything else derive from it.
 */
#include "levels/SeaLevelFile.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "game/ShippedData.h"
#include "levels/LevelText.h"

namespace {

using Json = nlohmann::json;

// One entry is wrong; its text names the entry and what is wrong with it.
struct BadEntry : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Sane sizes: a field smaller than a pair of ships cannot be played, and a bigger one than this
// no longer fits the camera's range or the AI's scale.
constexpr float kMinZMax = 20.0f, kMaxZMax = 400.0f;
// xRange is half the width: x runs from -xRange to xRange, so 80 makes a field 160 across.
constexpr float kMinXRange = 6.0f, kMaxXRange = 80.0f;
// Scenery may stand this far past the field, where the water still reaches.
constexpr float kSceneryMargin = 60.0f;

// An allowed span of values; a number equal to either end is accepted.
struct Range {
    float low, high;
};

std::string numberText(double value) {
    return formatGeneral(float(value));
}

// Refuses a misspelt optional field, which would otherwise pass unnoticed and leave its default in
// force. `where` opens the error's text, as in the other readers.
void onlyKnownKeys(const Json& object, std::initializer_list<std::string_view> keys,
                   const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            throw BadEntry(where + ": unknown field \"" + key + "\"");
    }
}

const Json& requireObject(const Json& value, const std::string& where) {
    if (!value.is_object()) throw BadEntry(where + ": is not an object");
    return value;
}

// Returns a reference into `object`, so it is valid only as long as that JSON lives.
const Json& member(const Json& object, std::string_view key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end())
        throw BadEntry(where + ": missing field \"" + std::string(key) + "\"");
    return *found;
}

float readNumber(const Json& value, std::string_view key, Range range, const std::string& where) {
    if (!value.is_number())
        throw BadEntry(where + ": \"" + std::string(key) + "\" is not a number");
    const double number = value.get<double>();
    // Compared as double, before the narrowing to float. Written as a negated "inside" test so
    // that a NaN would fail too.
    if (!(number >= range.low && number <= range.high))
        throw BadEntry(where + ": " + std::string(key) + " " + numberText(number) + " is outside " +
                       numberText(range.low) + " to " + numberText(range.high));
    return float(number);
}

float number(const Json& object, std::string_view key, Range range, const std::string& where) {
    return readNumber(member(object, key, where), key, range, where);
}

// The fallback is returned unchecked; only a value present in the file has to lie in the range. A
// field that is present but not a number is an error, not a reason to fall back.
float numberOr(const Json& object, std::string_view key, float fallback, Range range,
               const std::string& where) {
    const auto found = object.find(key);
    return found == object.end() ? fallback : readNumber(*found, key, range, where);
}

std::string text(const Json& object, std::string_view key, const std::string& where) {
    const Json& value = member(object, key, where);
    if (!value.is_string()) throw BadEntry(where + ": \"" + std::string(key) + "\" is not text");
    return value.get<std::string>();
}

const Json& list(const Json& object, std::string_view key, const std::string& where) {
    // Static because a reference to it is returned: a missing list reads as an empty one and
    // callers need no special case.
    static const Json kNone = Json::array();
    const auto found = object.find(key);
    if (found == object.end()) return kNone;
    if (!found->is_array()) throw BadEntry(where + ": \"" + std::string(key) + "\" is not a list");
    return *found;
}

// Exactly three parts, each from 0 to 1, so colours given as 0 to 255 are refused as soon as a
// part exceeds 1.
Color colour(const Json& look, std::string_view key, const std::string& where) {
    const Json& value = member(look, key, where);
    if (!value.is_array() || value.size() != 3)
        throw BadEntry(where + ": \"" + std::string(key) + "\" is not [red, green, blue]");
    std::array<float, 3> parts{};
    for (std::size_t i = 0; i < 3; ++i)
        parts[i] = readNumber(value[i], key, {0.0f, 1.0f}, where);
    return Color(parts[0], parts[1], parts[2]);
}

SeaLook readLook(const Json& look, const std::string& where) {
    requireObject(look, where);
    onlyKnownKeys(look, {"deep", "shallow", "sky", "ambient", "sand", "grass", "leaves"}, where);
    // Filled by position: the order here must follow the order of SeaLook's members, or colours
    // change places without an error.
    return {colour(look, "deep", where),  colour(look, "shallow", where),
            colour(look, "sky", where),   colour(look, "ambient", where),
            colour(look, "sand", where),  colour(look, "grass", where),
            colour(look, "leaves", where)};
}

// The file's JSON, or why it has none: a missing file, or where the text stops being JSON.
Json parseFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BadEntry("the file cannot be read");
    std::ostringstream contents;
    contents << in.rdbuf();
    const std::string textOfFile = std::move(contents).str();
    try {
        return Json::parse(textOfFile);
    } catch (const Json::parse_error& error) {
        // The parser's byte position can lie past the end when the text breaks off early, so it is
        // clamped before it serves as an iterator offset.
        const std::size_t end = std::min<std::size_t>(error.byte, textOfFile.size());
        const auto line = 1 + std::count(textOfFile.begin(), textOfFile.begin() + long(end), '\n');
        throw BadEntry("line " + std::to_string(line) + ": not JSON (" + error.what() + ")");
    }
}

SeaError fileError(const std::filesystem::path& file, const std::string& what,
                   std::string scene = {}) {
    return {file.string() + ": " + what, std::move(scene)};
}

// Where a level's own entries may stand.
struct Bounds {
    // z is depth, counted from 0 at the player's edge to zMax at the far one.
    Range x, z;
};
// For a field with xRange 20 and zMax 70, x may run from -20 to 20 and z from 0 to 70.
Bounds fieldBounds(const SeaLevel& level) {
    return {{-level.xRange, level.xRange}, {0.0f, level.zMax}};
}
// The same field with the margin of 60 on every side: x from -80 to 80, z from -60 to 130.
Bounds sceneryBounds(const SeaLevel& level) {
    return {{-level.xRange - kSceneryMargin, level.xRange + kSceneryMargin},
            {-kSceneryMargin, level.zMax + kSceneryMargin}};
}

// The result's y holds the entry's z, which is why callers store point.y as the depth.
Vector2 readPoint(const Json& entry, Bounds bounds, const std::string& where) {
    return Vector2(number(entry, "x", bounds.x, where), number(entry, "z", bounds.z, where));
}

SeaStructure readStructure(const Json& entry, const SeaLevel& level, const std::string& at) {
    requireObject(entry, at);
    // Read before the other checks so that their messages can name the kind as well as the place
    // in the list.
    const std::string kind = text(entry, "kind", at);
    const std::string where = at + " (" + kind + ")";
    if (std::find(kSeaStructureKinds.begin(), kSeaStructureKinds.end(), kind) ==
        kSeaStructureKinds.end())
        throw BadEntry(where + ": unknown kind \"" + kind + "\"");
    onlyKnownKeys(entry, {"kind", "x", "z", "team"}, where);
    const Vector2 point = readPoint(entry, fieldBounds(level), where);
    const Json& team = member(entry, "team", where);
    // The integer test comes first: converting 1.5 would cut it to 1 and let it through. Zero is
    // allowed beside the two sides.
    if (!team.is_number_integer() || team.get<long long>() < 0 || team.get<long long>() > 2)
        throw BadEntry(where + ": team " + team.dump() + " is not 0, 1 or 2");
    return {kind, point.x, point.y, team.get<int>()};
}

SeaIsland readIsland(const Json& entry, const SeaLevel& level, const std::string& where) {
    requireObject(entry, where);
    onlyKnownKeys(entry, {"x", "z", "radius", "tree"}, where);
    const Vector2 point = readPoint(entry, sceneryBounds(level), where);
    // An island without "tree" gets 0; its radius has no default and must be given.
    return {point.x, point.y, number(entry, "radius", {0.5f, 30.0f}, where),
            numberOr(entry, "tree", 0.0f, {0.0f, 10.0f}, where)};
}

// Serves rocks and trees, which differ only in the name and range of their size. The key is also
// part of the known fields, so a rock with a "height" is refused.
SeaScenery readScenery(const Json& entry, const SeaLevel& level, std::string_view sizeKey,
                       Range sizes, const std::string& where) {
    requireObject(entry, where);
    onlyKnownKeys(entry, {"x", "z", sizeKey}, where);
    const Vector2 point = readPoint(entry, sceneryBounds(level), where);
    return {point.x, point.y, number(entry, sizeKey, sizes, where)};
}

SeaMarker readMarker(const Json& entry, const SeaLevel& level, const std::string& where) {
    requireObject(entry, where);
    onlyKnownKeys(entry, {"name", "x", "z"}, where);
    const std::string name = text(entry, "name", where);
    // text() accepts an empty string, so the name needs this check of its own.
    if (name.empty()) throw BadEntry(where + ": the name is empty");
    const Vector2 point = readPoint(entry, sceneryBounds(level), where);
    return {name, point.x, point.y};
}

// Every entry of list `key`, each read by `read` with its kind and 1-based place in the list.
template <typename Read>
auto readList(const Json& object, std::string_view key, std::string_view kind,
              const std::string& where, Read read) {
    // The element type is whatever `read` returns, so one function serves structures, islands,
    // scenery and markers.
    std::vector<std::invoke_result_t<Read, const Json&, const std::string&>> entries;
    const Json& items = list(object, key, where);
    for (std::size_t i = 0; i < items.size(); ++i)
        entries.push_back(
            read(items[i], where + ", " + std::string(kind) + " " + std::to_string(i + 1)));
    return entries;
}

void readHints(const Json& entry, SeaLevel& level, const std::string& where) {
    const Json& hints = list(entry, "hints", where);
    // The level has a fixed number of hint slots; this check keeps the loop below from writing
    // past them. Fewer hints leave the remaining slots as they were.
    if (hints.size() > level.hints.size()) throw BadEntry(where + ": more than three hints");
    for (std::size_t i = 0; i < hints.size(); ++i) {
        if (!hints[i].is_string())
            throw BadEntry(where + ": hint " + std::to_string(i + 1) + " is not text");
        level.hints[i] = hints[i].get<std::string>();
    }
}

// The camera and each of its fields are optional; whatever is left out keeps the value the level
// already has.
void readCamera(const Json& entry, SeaLevel& level, const std::string& at) {
    const auto found = entry.find("camera");
    if (found == entry.end()) return;
    const std::string where = at + ", camera";
    requireObject(*found, where);
    onlyKnownKeys(*found, {"y", "z", "pitch"}, where);
    level.cameraPosition.y = numberOr(*found, "y", level.cameraPosition.y, {5.0f, 200.0f}, where);
    level.cameraPosition.z =
        numberOr(*found, "z", level.cameraPosition.z, {-100.0f, level.zMax}, where);
    level.cameraPitch = numberOr(*found, "pitch", level.cameraPitch, {10.0f, 90.0f}, where);
}

// A side that is left out keeps the fallback, but one that is present must give both x and z, and
// inside the field rather than the wider scenery bounds.
Vector2 homeTown(const Json& homes, std::string_view side, Vector2 fallback, const SeaLevel& level,
                 const std::string& where) {
    const auto found = homes.find(side);
    if (found == homes.end()) return fallback;
    const std::string at = where + " " + std::string(side);
    requireObject(*found, at);
    onlyKnownKeys(*found, {"x", "z"}, at);
    return readPoint(*found, fieldBounds(level), at);
}

void readHomeTowns(const Json& entry, SeaLevel& level, const std::string& at) {
    // Both defaults are set before the early return, so a level without "homeTowns", or with only
    // one side given, still has two towns.
    level.playerTown = defaultHomeTown(level.zMax, level.xRange, 1);
    level.computerTown = defaultHomeTown(level.zMax, level.xRange, 2);
    const auto found = entry.find("homeTowns");
    if (found == entry.end()) return;
    const std::string where = at + ", homeTowns";
    requireObject(*found, where);
    onlyKnownKeys(*found, {"player", "computer"}, where);
    level.playerTown = homeTown(*found, "player", level.playerTown, level, where);
    level.computerTown = homeTown(*found, "computer", level.computerTown, level, where);
}

// Both sizes are required. Later readers build their ranges from them, so this comes before
// anything that is placed.
void readField(const Json& entry, SeaLevel& level, const std::string& at) {
    const std::string where = at + ", field";
    const Json& field = requireObject(member(entry, "field", at), where);
    onlyKnownKeys(field, {"zMax", "xRange"}, where);
    level.zMax = number(field, "zMax", {kMinZMax, kMaxZMax}, where);
    level.xRange = number(field, "xRange", {kMinXRange, kMaxXRange}, where);
}

void readLook(const Json& entry, SeaLevel& level, const SeaLooks& looks, const std::string& at) {
    const std::string name = text(entry, "look", at);
    const auto look = looks.find(name);
    if (look == looks.end()) throw BadEntry(at + ": unknown look \"" + name + "\"");
    // Copied into the level, which therefore does not depend on the table of looks afterwards.
    level.look = look->second;
}

// The level is built up in a local and returned only when every part has been read; a throw on the
// way discards it whole.
SeaLevel readLevel(const Json& entry, std::string prefix, const SeaLooks& looks,
                   const std::string& at) {
    SeaLevel level;
    level.prefix = std::move(prefix);
    // The cast would cut 2.5 to 2, so the caller must already have made sure that the number is
    // whole.
    level.number = int(number(entry, "level", {1.0f, 999.0f}, at));
    const std::string where = "level " + std::to_string(level.number);
    onlyKnownKeys(entry,
                  {"level", "field", "look", "hints", "camera", "guides", "homeTowns", "structures",
                   "islands", "rocks", "trees", "markers"},
                  where);
    // Must precede the camera, the guides, the home towns and all the lists: they use zMax or
    // xRange for their limits or defaults.
    readField(entry, level, where);
    readLook(entry, level, looks, where);
    readHints(entry, level, where);
    readCamera(entry, level, where);
    // Without "guides" the level's initial depth stays; a given one may not lie beyond the far
    // edge.
    level.guideDepth = numberOr(entry, "guides", level.guideDepth, {0.0f, level.zMax}, where);
    readHomeTowns(entry, level, where);
    level.structures =
        readList(entry, "structures", "structure", where,
                 [&](const Json& e, const std::string& w) { return readStructure(e, level, w); });
    level.islands =
        readList(entry, "islands", "island", where,
                 [&](const Json& e, const std::string& w) { return readIsland(e, level, w); });
    level.rocks = readList(entry, "rocks", "rock", where, [&](const Json& e, const std::string& w) {
        return readScenery(e, level, "size", {0.2f, 10.0f}, w);
    });
    level.trees = readList(entry, "trees", "tree", where, [&](const Json& e, const std::string& w) {
        return readScenery(e, level, "height", {0.5f, 10.0f}, w);
    });
    level.markers =
        readList(entry, "markers", "marker", where,
                 [&](const Json& e, const std::string& w) { return readMarker(e, level, w); });
    return level;
}

// The entry's level number when it reads as one, else 0.
int levelNumber(const Json& entry) {
    if (!entry.is_object()) return 0;
    const auto number = entry.find("level");
    if (number == entry.end() || !number->is_number_integer()) return 0;
    const long long value = number->get<long long>();
    return value >= 1 && value <= 999 ? int(value) : 0;
}

// A level with a number that reads is named by it; otherwise by its place in the file.
std::string levelName(int number, std::size_t index) {
    // The index counts from 0 and the name from 1: the first entry without a usable number is
    // "level entry 1".
    if (number > 0) return "level " + std::to_string(number);
    return "level entry " + std::to_string(index + 1);
}

}  // namespace

std::filesystem::path seaLevelDir() {
    return shippedDataDir() / "sea";
}

// Each town lies a quarter of the width from the middle and 8 in from its own edge. With xRange 20
// and zMax 70 that is (-10, 8) for team 1 and (10, 62) for the other.
Vector2 defaultHomeTown(float zMax, float xRange, int team) {
    return team == 1 ? Vector2(-0.5f * xRange, 8.0f) : Vector2(0.5f * xRange, zMax - 8.0f);
}

SeaRead<SeaLooks> readSeaLooks(const std::filesystem::path& file) {
    SeaRead<SeaLooks> read;
    try {
        const Json root = parseFile(file);
        if (!root.is_object()) throw BadEntry("the top level is not an object");
        for (const auto& [name, look] : root.items()) {
            // An inner try for each look, so that a broken one is reported and the rest are still
            // read. A level that uses the broken look then fails with "unknown look".
            try {
                read.value.emplace(name, readLook(look, "look \"" + name + "\""));
            } catch (const std::exception& error) {
                read.errors.push_back(fileError(file, error.what()));
            }
        }
    } catch (const std::exception& error) {
        read.errors.push_back(fileError(file, error.what()));
    }
    return read;
}

SeaRead<std::vector<SeaLevel>> readSeaWorld(const std::filesystem::path& file,
                                            const SeaLooks& looks) {
    SeaRead<std::vector<SeaLevel>> read;
    // Declared outside the try because the levels are read from it after the checks on the whole
    // file have passed.
    Json root;
    try {
        root = parseFile(file);
        if (!root.is_object()) throw BadEntry("the top level is not an object");
        onlyKnownKeys(root, {"levels"}, "the top level");
        if (!member(root, "levels", "the top level").is_array())
            throw BadEntry("\"levels\" is not a list");
    } catch (const std::exception& error) {
        read.errors.push_back(fileError(file, error.what()));
        return read;
    }
    // The file's name without its extension becomes the prefix of its levels, and of the scene
    // names in its errors.
    const std::string prefix = file.stem().string();
    std::set<int> numbers;
    const Json& levels = root["levels"];
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int number = levelNumber(levels[i]);
        const std::string at = levelName(number, i);
        try {
            requireObject(levels[i], at);
            // readLevel's range check alone would take 2.5 and cut it to 2, so whole numbers are
            // insisted on here.
            if (!member(levels[i], "level", at).is_number_integer())
                throw BadEntry(at + ": the level number is not a whole number");
            SeaLevel level = readLevel(levels[i], prefix, looks, at);
            // Entered only after the level has been read completely: a broken level does not use
            // up its number, and of two good ones with the same number the first is kept.
            if (!numbers.insert(level.number).second)
                throw BadEntry(at + ": the level number is used twice");
            read.value.push_back(std::move(level));
        } catch (const std::exception& error) {
            // Names the scene the error belongs to, as prefix and number; without a usable number
            // it stays empty and the error concerns the file alone.
            const std::string scene = number > 0 ? prefix + std::to_string(number) : "";
            read.errors.push_back(fileError(file, error.what(), scene));
        }
    }
    return read;
}

SeaRead<std::vector<SeaLevel>> readShippedSeaLevels() {
    SeaRead<SeaLooks> looks = readSeaLooks(seaLevelDir() / "looks.json");
    // Starts with the errors of the looks, so they come before those of the worlds.
    SeaRead<std::vector<SeaLevel>> read{{}, std::move(looks.errors)};
    for (const std::string_view prefix : kSeaWorlds) {
        const std::filesystem::path file = seaLevelDir() / (std::string(prefix) + ".json");
        // A world nobody has laid out yet has no levels.
        if (!std::filesystem::exists(file)) continue;
        SeaRead<std::vector<SeaLevel>> world = readSeaWorld(file, looks.value);
        // Levels are appended world by world in the order of kSeaWorlds, and within a world in the
        // order of its file; nothing sorts them by number.
        std::move(world.value.begin(), world.value.end(), std::back_inserter(read.value));
        std::move(world.errors.begin(), world.errors.end(), std::back_inserter(read.errors));
    }
    return read;
}
