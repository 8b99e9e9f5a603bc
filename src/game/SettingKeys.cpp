/*
 * Maps each Setting to the text key, type and fallback value under which PlayerPrefs holds it, all
 * taken from one constant table. A SettingKey is built first and settles the key text; the typed
 * read and write functions then compare their own type with the table row before they touch
 * PlayerPrefs. A wrong type, or a family used as a single key, throws SettingKeyError. Nothing is
 * cached here, so each read sees the latest stored value.
 */
#include "game/SettingKeys.h"

#include <array>
#include <cstddef>

#include "engine/PlayerPrefs.h"

namespace {

using enum SettingType;

// Names the last initializer of a row. A family row stands for many stored keys, each made of the
// row's name and a part such as a unit number.
constexpr bool kFamily = true;

// The literal in the last value column must have the row's own type, because the readers take it
// out with std::get: a Float row needs 0.0f, since a plain 0 would be held as an int and make
// storedFloat throw.
constexpr std::array kTable{
    SettingInfo{Setting::levelPrefix, "levelPrefix", String, ""},
    SettingInfo{Setting::levelNum, "levelNum", Int, 0},
    SettingInfo{Setting::preCaptured, "preCaptured", Int, 0},
    SettingInfo{Setting::skirmishSizeString, "skirmishSizeString", String, ""},
    SettingInfo{Setting::useRandSeed, "useRandSeed", Int, 0},  // 0: no seed waiting
    SettingInfo{Setting::lastRandSeed, "lastRandSeed", Int, 0},
    SettingInfo{Setting::NotFirstLoad, "NotFirstLoad", Int, 0},
    SettingInfo{Setting::forceTutorial, "forceTutorial", Int, 0},

    SettingInfo{Setting::newDifficulty, "newDifficulty", Int, 3},
    SettingInfo{Setting::AIScaleFactor, "AIScaleFactor", Float, 0.0f},
    SettingInfo{Setting::difficulty, "difficulty", String, ""},  // "": the balanced number 0
    SettingInfo{Setting::prevDifficulty, "prevDifficulty", String, "Normal (Adaptive)"},

    SettingInfo{Setting::levelsUnlocked, "levelsUnlocked", Int, 0, kFamily},  // 0: world closed
    SettingInfo{Setting::levelsPlayed, "levelsPlayed", Int, 0, kFamily},
    SettingInfo{Setting::difBeaten, "difBeaten", Int, 0, kFamily},
    SettingInfo{Setting::unitUnlocked, "unitUnlocked", Int, 0, kFamily},
    SettingInfo{Setting::unlockPoints, "unlockPoints", Int, 0},
    SettingInfo{Setting::shownUnlockPrompt, "shownUnlockPrompt", Int, 0},

    SettingInfo{Setting::wonInARow, "wonInARow", Int, 0},
    SettingInfo{Setting::lostInARow, "lostInARow", Int, 0},
    SettingInfo{Setting::restartedInARow, "restartedInARow", Int, 0},
    SettingInfo{Setting::totalWon, "totalWon", Int, 0},
    SettingInfo{Setting::totalLost, "totalLost", Int, 0},

    SettingInfo{Setting::lastVersionRan, "lastVersionRan", Int, 0},  // read for presence only
    SettingInfo{Setting::timesMainMenuLoaded, "timesMainMenuLoaded", Int, 0},
    SettingInfo{Setting::worldsUnlocked, "worldsUnlocked", Int, 1},  // kept at 1
    SettingInfo{Setting::debugMode, "debugMode", Int, 0},
    SettingInfo{Setting::debugOpponentOff, "debugOpponentOff", Int, 0},

    SettingInfo{Setting::hint200, "200Hint", Int, 0},
    SettingInfo{Setting::hint500, "500Hint", Int, 0},
    SettingInfo{Setting::randHint, "randHint", Int, 0},
    SettingInfo{Setting::fastButtonHintShown, "fastButtonHintShown", Int, 0},
    SettingInfo{Setting::hardDifSelectedHintShown, "hardDifSelectedHintShown", Int, 0},
    SettingInfo{Setting::upgradeFactoryButtonHintShown, "upgradeFactoryButtonHintShown", Int, 0},
    SettingInfo{Setting::retreatOrderButtonHintShown, "retreatOrderButtonHintShown", Int, 0},
    SettingInfo{Setting::HeroUnitRecruited, "HeroUnitRecruited", Int, 0},
    SettingInfo{Setting::force, "force", Int, 0},  // stored, never tested

    SettingInfo{Setting::music, "music", Int, 1},
    SettingInfo{Setting::muted, "muted", Int, 0},
    SettingInfo{Setting::BigHudTxt, "BigHudTxt", Int, 0},
    SettingInfo{Setting::quality1, "quality1", String, ""},
    SettingInfo{Setting::quality2, "quality2", String, ""},
    SettingInfo{Setting::FPS, "FPS", String, "30"},

    SettingInfo{Setting::levelSinceFeedbackPrompt, "levelSinceFeedbackPrompt", Int, 0},
    SettingInfo{Setting::levelSinceSharedPrompt, "levelSinceSharedPrompt", Int, 0},
    SettingInfo{Setting::feedback, "feedback", String, ""},  // read for presence only
    SettingInfo{Setting::shared, "shared", String, ""},      // read for presence only

    SettingInfo{Setting::currency, "currency", Float, 0.0f},
    SettingInfo{Setting::level, "level", Int, 0},
    SettingInfo{Setting::shipDefenseLevel, "shipDefenseLevel", Int, 0},
    SettingInfo{Setting::cannonFireRateLevel, "cannonFireRateLevel", Int, 0},
    SettingInfo{Setting::cannonDamageLevel, "cannonDamageLevel", Int, 0},
    SettingInfo{Setting::initialGoldGenLevel, "initialGoldGenLevel", Int, 0},
    SettingInfo{Setting::bigCannonMaxAmmoLevel, "bigCannonMaxAmmoLevel", Int, 0},
    SettingInfo{Setting::bigCannonGenRateLevel, "bigCannonGenRateLevel", Int, 0},
    SettingInfo{Setting::bigCannonDamageLevel, "bigCannonDamageLevel", Int, 0},
};

// Evaluated at compile time, so a swapped, doubled or skipped row stops the build. It walks the
// rows, not the enum: a Setting past the last row is met by the range check in settingInfo.
constexpr bool inSettingOrder() {
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (kTable[i].setting != static_cast<Setting>(i)) return false;
    return true;
}
// settingInfo finds a row by its position.
static_assert(inSettingOrder(), "the rows must follow the order of Setting, one row each");

const SettingInfo& settingInfo(Setting setting) {
    const auto index = static_cast<std::size_t>(setting);
    // One comparison covers both ends, since a negative value turns into a huge std::size_t.
    if (index >= kTable.size())
        throw SettingKeyError("setting " + std::to_string(index) + " has no row in the table");
    return kTable[index];
}

// The article is part of the text because rowOf puts it straight into a sentence.
std::string_view typeName(SettingType type) {
    switch (type) {
        case Int:
            return "an int";
        case Float:
            return "a float";
        case String:
            return "a string";
    }
    return "an unknown type";
}

// The type gate for reads and writes. For example, storedFloat(Setting::muted) throws: setting
// "muted" is an int in the table, but was read as a float.
const SettingInfo& rowOf(const SettingKey& key, SettingType used, std::string_view use) {
    const SettingInfo& row = settingInfo(key.setting());
    if (row.type != used)
        throw SettingKeyError("setting \"" + key.name() + "\" is " +
                              std::string(typeName(row.type)) + " in the table, but was " +
                              std::string(use) + " " + std::string(typeName(used)));
    return row;
}

const SettingInfo& readAs(const SettingKey& key, SettingType type) {
    return rowOf(key, type, "read as");
}

// Drops the row, as a write needs the check but not the fallback value.
void writeAs(const SettingKey& key, SettingType type) {
    rowOf(key, type, "written as");
}

}  // namespace

std::span<const SettingInfo> settingTable() {
    return kTable;
}

// Skips families because their bare name is not a complete key: "music" finds its row, while
// "unitUnlocked" and "unitUnlocked3" both give null.
const SettingInfo* findPlainSetting(std::string_view name) {
    for (const SettingInfo& row : kTable)
        if (!row.family && row.name == name) return &row;
    return nullptr;
}

// Refuses a family, whose bare name would not tell which world, level or unit is meant.
SettingKey::SettingKey(Setting plain) : mSetting(plain) {
    const SettingInfo& row = settingInfo(plain);
    if (row.family)
        throw SettingKeyError("setting \"" + std::string(row.name) +
                              "\" is a family: name the world, level or unit it is for");
    mName = row.name;
}

SettingKey::SettingKey(Setting family, std::string_view part) : mSetting(family) {
    const SettingInfo& row = settingInfo(family);
    if (!row.family)
        throw SettingKeyError("setting \"" + std::string(row.name) +
                              "\" is a single key, not a family that takes \"" + std::string(part) +
                              "\"");
    // Joined without a separator: unitUnlocked with part "3" becomes "unitUnlocked3". The part is
    // not checked, and every key of the family shares the row's type and fallback.
    mName = std::string(row.name) + std::string(part);
}

// A missing key yields the table's value without storing it, so newDifficulty reads as 3 until
// something writes it.
int storedInt(const SettingKey& key) {
    return PlayerPrefs::GetInt(key.name(), std::get<int>(readAs(key, Int).missing));
}

float storedFloat(const SettingKey& key) {
    return PlayerPrefs::GetFloat(key.name(), std::get<float>(readAs(key, Float).missing));
}

std::string storedString(const SettingKey& key) {
    return PlayerPrefs::GetString(
        key.name(), std::string(std::get<std::string_view>(readAs(key, String).missing)));
}

// Bypasses the table's fallback so that the caller can tell a stored 0 from no value at all.
std::optional<int> storedIntIfAny(const SettingKey& key) {
    readAs(key, Int);
    // The engine answers a missing key with the value the caller passes: a value that survives
    // two different ones is stored.
    const int value = PlayerPrefs::GetInt(key.name(), 0);
    // A stored 5 returns at the first test. A stored 0 answers 0 to both calls and is returned; a
    // missing key answers 0, then 1, and gives nullopt.
    if (value != 0 || PlayerPrefs::GetInt(key.name(), 1) == 0) return value;
    return std::nullopt;
}

// The check comes first, so a call with the wrong type throws and leaves the stored value as it
// was.
void storeInt(const SettingKey& key, int value) {
    writeAs(key, Int);
    PlayerPrefs::SetInt(key.name(), value);
}

void storeFloat(const SettingKey& key, float value) {
    writeAs(key, Float);
    PlayerPrefs::SetFloat(key.name(), value);
}

void storeString(const SettingKey& key, const std::string& value) {
    writeAs(key, String);
    PlayerPrefs::SetString(key.name(), value);
}

// Needs no type, so it serves keys of any kind, including those read for presence only.
bool isStored(const SettingKey& key) {
    return PlayerPrefs::HasKey(key.name());
}

// Never overwrites an existing value. Afterwards the key counts as stored, so isStored no longer
// tells a default from a choice.
void storeMissingDefault(const SettingKey& key) {
    if (isStored(key)) return;
    const SettingValue& missing = settingInfo(key.setting()).missing;
    // The variant holds one alternative, so one of these three branches writes: worldsUnlocked,
    // for example, is stored as the int 1.
    if (const int* value = std::get_if<int>(&missing)) PlayerPrefs::SetInt(key.name(), *value);
    if (const float* value = std::get_if<float>(&missing))
        PlayerPrefs::SetFloat(key.name(), *value);
    if (const auto* value = std::get_if<std::string_view>(&missing))
        PlayerPrefs::SetString(key.name(), std::string(*value));
}

// Call it after a group of related writes, as unlockUnitConfirmed does once both the reduced
// points and the unlocked flag are set.
void saveSettings() {
    PlayerPrefs::Save();
}
