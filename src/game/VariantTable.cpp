/*
 * Keeps one constant row per variant and hands out references to it, so a caller can hold the
 * result for the whole run. The current variant's row is picked from GameScript::whichGame at each
 * call, and a reference taken earlier does not follow a later change of it. The campaign lookup
 * reads its world names and level counts from the same rows.
 */
#include "game/VariantTable.h"

#include <limits>

#include "game/GameScript.h"

namespace {

// Infinity lets the cap be applied without a special case: the smaller of any finite stock and
// this is the stock itself.
constexpr float kNoCap = std::numeric_limits<float>::infinity();

// The level counts follow the world order, firstWorld and then lockedWorlds, and add up to the 75
// missions the blurb names (20 + 12 + 18 + 25). As pushReach is a squared distance, 16 here means
// 4, and Dunmarch's 6.25 means 2.5.
constexpr VariantConstants kSaltreign{
    .maxShipsPerTeam = 18.0f,
    .zMin = 1.5f,
    .resourceCap = 9999.0f,
    .spawnLead = 6.0f,
    .pushReach = 16.0f,
    .computerUpgradeFrom = 700.0f,
    .computerUpgradeChance = 0.05f,
    .repairRate = 1.0f,
    .repairRatePerUnit = 2.0f,
    .steeringGain = 1.0f,
    .title = "Saltreign",
    .storeBlurb =
        "Fast-paced RTS on the high seas!  75 Campaign missions plus randomly generated "
        "maps in skirmish mode.  Capture towns, guard towers, mystical obelisks and "
        "more!",
    .fullArmyText = "Max Ships",
    .victoryText = "!You Win!",
    .defeatText = "$ You Lost $",
    .firstWorld = "first",
    .lockedWorlds = {"styx", "sea", "rand"},
    .levelsPerWorld = {20, 12, 18, 25},
};

// The waves pay no cap and mend nothing; placements go where they are tapped, so there is no
// lead; the end panel says nothing of its own, and there is no store page.
constexpr VariantConstants kZephra{
    .maxShipsPerTeam = 30.0f,
    .zMin = -20.0f,
    .resourceCap = kNoCap,
    .spawnLead = 0.0f,
    .pushReach = 16.0f,
    .computerUpgradeFrom = 700.0f,
    .computerUpgradeChance = 0.05f,
    .repairRate = 0.0f,
    .repairRatePerUnit = 0.0f,
    .steeringGain = 1.0f,
    .title = "Zephra",
    .storeBlurb = "",
    .fullArmyText = "Max Units",
    .victoryText = "",
    .defeatText = "The towns have fallen",
    .firstWorld = nullptr,
    .lockedWorlds = {},
    .levelsPerWorld = {12, 12, 12, 12},
};

// Soldiers stand closer than ships and turn more sharply; the computer saves longer before it
// upgrades, as its units are dearer.
constexpr VariantConstants kDunmarch{
    .maxShipsPerTeam = 20.0f,
    .zMin = 0.0f,
    .resourceCap = 9999.0f,
    .spawnLead = 4.0f,
    .pushReach = 6.25f,
    .computerUpgradeFrom = 1500.0f,
    .computerUpgradeChance = 0.025f,
    .repairRate = 0.75f,
    .repairRatePerUnit = 1.25f,
    .steeringGain = 1.5f,
    .title = "Dunmarch",
    .storeBlurb =
        "Dunmarch ia a fast-paced RTS!  93 Campaign missions plus randomly generated "
        "maps in skirmish mode.  Capture factories, bunkers, mortars, and more!",
    .fullArmyText = "Max Units",
    .victoryText = "Victory",
    .defeatText = "Defeat",
    .firstWorld = "dmkA",
    .lockedWorlds = {"dmkB", "dmkrandA", "dmkrandB"},
    .levelsPerWorld = {21, 16, 28, 28},
};

}  // namespace

// Saltreign leaves the switch and shares the final return, so a value outside the enum also gets
// its row and the reference is always valid.
const VariantConstants& variantConstants(WhichGame variant) {
    switch (variant) {
        case WhichGame::Zephra:
            return kZephra;
        case WhichGame::Dunmarch:
            return kDunmarch;
        case WhichGame::Saltreign:
            break;
    }
    return kSaltreign;
}

const VariantConstants& thisVariant() {
    return variantConstants(GameScript::whichGame);
}

std::optional<int> campaignLevels(WhichGame variant, std::string_view prefix) {
    const VariantConstants& row = variantConstants(variant);
    // Must come before the comparisons, since a string_view cannot be made from a null pointer. A
    // variant without a first world therefore has no campaign here, even though Zephra's row lists
    // level counts.
    if (!row.firstWorld) return std::nullopt;
    if (prefix == row.firstWorld) return row.levelsPerWorld[0];
    // Slot 0 of the counts belongs to firstWorld, hence the shift by one: "rand" is locked world 2
    // and reads levelsPerWorld[3], 25. The whole name must match, so "dmkrand" finds nothing.
    for (std::size_t i = 0; i < row.lockedWorlds.size(); ++i) {
        if (prefix == row.lockedWorlds[i]) return row.levelsPerWorld[i + 1];
    }
    return std::nullopt;
}
