// The numbers and texts that differ between the three variants, one row per WhichGame. Code whose
// behaviour differs by variant keeps its own branch; code that only needs the variant's value
// reads it here.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/GameTypes.h"

struct VariantConstants {
    // Limits the start-up gives the field and the armies.
    float maxShipsPerTeam;
    float zMin;
    float resourceCap;  // a team's stock after each payout; infinity: no cap
    float spawnLead;    // a tap launches this far beyond the launch base it lies past
    float pushReach;    // squared distance under which the frame pushes two units apart

    // The computer's structure upgrades.
    float computerUpgradeFrom;    // stock beyond which it upgrades however early in the level
    float computerUpgradeChance;  // per structure and decision

    // Units.
    float repairRate;         // a captured structure's health per second
    float repairRatePerUnit;  // and per unit of its owner's net weight nearby
    float steeringGain;       // on the steering a unit's own AI asks for

    // Texts.
    std::string_view title;         // the game's name, on the main menu and in the store data
    std::string_view storeBlurb;    // the store's short description; empty: no store data
    std::string_view fullArmyText;  // shown when a launch would pass maxShipsPerTeam
    std::string_view victoryText;   // the end panel's line when no unlock message replaces it
    std::string_view defeatText;    // empty: the end panel keeps the line it has
    const char* firstWorld;         // the campaign a new player starts in; null where there is none
    // Worlds 2 to 4 of the main menu, each open once a level of it is unlocked; null where the
    // menu has no world locks.
    std::array<const char*, 3> lockedWorlds;
    std::array<int, 4> levelsPerWorld;  // as the campaigns have them
};

const VariantConstants& variantConstants(WhichGame variant);
const VariantConstants& thisVariant();  // the row of GameScript::whichGame

// How many levels the campaign `prefix` of `variant` has; nullopt when it has no such campaign.
std::optional<int> campaignLevels(WhichGame variant, std::string_view prefix);
