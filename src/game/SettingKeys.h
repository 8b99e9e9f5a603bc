// The keys the game keeps in the stored settings: one table with each key's stored type and the
// value a reader gets while the key is missing (or holds another type), and the typed accessors
// every part of the game reads and writes them through. A key is named by `Setting`; a family
// ("levelsUnlocked" + world, "difBeaten" + world + level, ...) takes its variable part as well.
//
// Using a key against its row (an int key read as a string, a family without its part) is a
// mistake in the caller and throws SettingKeyError, in every build, so the tests meet it at once.
// What is stored under a key stays the engine's business: a value of another type that a script
// or an old installation left there still reads as missing.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

enum class Setting {
    // Which level the next scene plays, and how it is built.
    levelPrefix,
    levelNum,
    preCaptured,
    skirmishSizeString,
    useRandSeed,
    lastRandSeed,
    NotFirstLoad,
    forceTutorial,
    // Difficulty, per level and the older adaptive one.
    newDifficulty,
    AIScaleFactor,
    difficulty,
    prevDifficulty,
    // Progress. The first four are families.
    levelsUnlocked,  // + world
    levelsPlayed,    // + world
    difBeaten,       // + world + level number
    unitUnlocked,    // + unit id
    unlockPoints,
    shownUnlockPrompt,
    // Match records.
    wonInARow,
    lostInARow,
    restartedInARow,
    totalWon,
    totalLost,
    // This installation.
    lastVersionRan,
    timesMainMenuLoaded,
    worldsUnlocked,
    debugMode,
    debugOpponentOff,
    // Hints already shown.
    hint200,
    hint500,
    randHint,
    fastButtonHintShown,
    hardDifSelectedHintShown,
    upgradeFactoryButtonHintShown,
    retreatOrderButtonHintShown,
    HeroUnitRecruited,
    force,
    // Sound and display options.
    music,
    muted,
    BigHudTxt,
    quality1,
    quality2,
    FPS,
    // Feedback and share prompts.
    levelSinceFeedbackPrompt,
    levelSinceSharedPrompt,
    feedback,
    shared,
    // Wave mode: money, wave number and the bought upgrade levels.
    currency,
    level,
    shipDefenseLevel,
    cannonFireRateLevel,
    cannonDamageLevel,
    initialGoldGenLevel,
    bigCannonMaxAmmoLevel,
    bigCannonGenRateLevel,
    bigCannonDamageLevel,
};

enum class SettingType { Int, Float, String };

using SettingValue = std::variant<int, float, std::string_view>;

// One row of the table.
struct SettingInfo {
    Setting setting;
    std::string_view name;  // the stored key; a family's members append their part to it
    SettingType type;
    SettingValue missing;  // what a reader gets while the key is missing; of `type`
    bool family = false;
};

// Every row, in the order of `Setting`.
std::span<const SettingInfo> settingTable();
// The row of the plain key stored as `name`; nothing for a family's name or a key the table lacks.
const SettingInfo* findPlainSetting(std::string_view name);

// A key used against its row in the table.
class SettingKeyError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// A key as it is stored: a plain key of the table, or a family's name followed by its part.
class SettingKey {
  public:
    // Implicit, so that plain keys read as `storedInt(Setting::levelNum)`. Throws for a family.
    SettingKey(Setting plain);
    // `part` is appended with no separator: {Setting::levelsUnlocked, "styx"} is
    // "levelsUnlockedstyx". Throws for a plain key.
    SettingKey(Setting family, std::string_view part);

    Setting setting() const { return mSetting; }
    const std::string& name() const { return mName; }

  private:
    Setting mSetting;
    std::string mName;
};

// The readers and writers throw SettingKeyError when the table gives the key another type.

// The stored value, or the table's value for a missing key.
int storedInt(const SettingKey& key);
float storedFloat(const SettingKey& key);
std::string storedString(const SettingKey& key);
// The stored int, or nothing while the key is missing or holds another type: for the readers
// that take a missing key to mean something of their own.
std::optional<int> storedIntIfAny(const SettingKey& key);

void storeInt(const SettingKey& key, int value);
void storeFloat(const SettingKey& key, float value);
void storeString(const SettingKey& key, const std::string& value);

// True when the key holds a value, whatever its type.
bool isStored(const SettingKey& key);
// Stores the table's value unless the key holds one.
void storeMissingDefault(const SettingKey& key);
// Makes every change so far durable.
void saveSettings();
