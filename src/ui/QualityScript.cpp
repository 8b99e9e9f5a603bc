// The stored quality in force becomes the quality level, the water surface, the physics effort
// and the engine preset.
#include "game/QualityScript.h"

#include <array>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/QualitySettings.h"
#include "game/GameScript.h"
#include "game/SettingKeys.h"

namespace {

constexpr int kPresetLow = 1;
constexpr int kPresetHigh = 3;

using Water = Ref<GameObject> QualityScript::*;

// The water surface is a pointer to member, so one constant table serves every instance;
// updateQualitySettings resolves it against its own object.
struct QualityRow {
    std::string_view name;
    int qualityNum;
    Water water;
    int solverIterations;
    int preset;
};

// Unknown names fall back to the cheapest row, so a damaged setting never costs frame rate.
constexpr QualityRow kFallback{"", 1, &QualityScript::waterFast, 1, kPresetLow};

// Stored names must match exactly, letter case included. "Medium" gives level 3, waterFast3, one
// solver iteration and preset 3.
constexpr std::array<QualityRow, 6> kRows{{
    {"Lowest", 1, &QualityScript::waterFast, 1, kPresetLow},
    {"Low", 2, &QualityScript::waterFast, 1, kPresetLow},
    {"Medium", 3, &QualityScript::waterFast3, 1, kPresetHigh},
    {"High", 4, &QualityScript::waterLow, 2, kPresetHigh},
    {"Highest", 5, &QualityScript::waterHigh, 2, kPresetHigh},
    {"High alt", 5, &QualityScript::waterHigh, 2, kPresetHigh},
}};

const QualityRow& rowFor(std::string_view name) {
    for (const QualityRow& row : kRows)
        if (row.name == name) return row;
    return kFallback;
}

// A surface that is not set is skipped.
void setActiveIfSet(const Ref<GameObject>& object, bool active) {
    if (GameObject* target = object.get()) target->SetActive(active);
}

}  // namespace

const MessageTable& QualityScript::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable())
            .on<&QualityScript::updateQualitySettings>("updateQualitySettings");
    return table;
}

// Acts only while quality1 is missing, so an earlier choice survives later starts. It has to run
// before updateQualitySettings reads both keys.
void QualityScript::storeFirstRunQuality() {
    if (isStored(Setting::quality1)) return;
    storeString(Setting::quality1, "Auto");
    const bool amazon = GameScript::buildForStore == BuildForStore::amazon;
    storeString(Setting::quality2, amazon ? "High" : "Highest");
}

void QualityScript::Start() {
    storeFirstRunQuality();
    updateQualitySettings();
}

// Runs at start, on the message of the same name and after judge has stored a lower step. The row
// follows quality2 alone; quality1 is merely copied here.
void QualityScript::updateQualitySettings() {
    s_qualitySetting1 = storedString(Setting::quality1);
    s_qualitySetting2 = storedString(Setting::quality2);
    // All five surfaces go off before the chosen one goes on, so the one shown before cannot stay
    // visible beside it.
    for (Water water :
         {&QualityScript::waterFast, &QualityScript::waterFast2, &QualityScript::waterFast3,
          &QualityScript::waterLow, &QualityScript::waterHigh})
        setActiveIfSet(this->*water, false);
    const QualityRow& row = rowFor(s_qualitySetting2);
    setActiveIfSet(this->*row.water, true);
    s_qualityNum = row.qualityNum;
    QualitySettings::setSolverIterationCount(row.solverIterations);
    QualitySettings::SetQualityLevel(row.preset, true);
    // The measurement starts over, so frames drawn under the former settings do not count against
    // the new ones.
    accum = 0.0f;
    frames = 0;
    timeleft = updateInterval;
    slowChecks = 0;
}
