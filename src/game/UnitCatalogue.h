// The Dunmarch unit catalogue: one row per launchable kind, the basic units first (ids 0-5), then
// their heroes in the same order (ids 6-11). The manager copies its prices, unlock costs and names
// into its own fields at creation; the launch, the command bar, the computer opponent, the bot,
// the help text and the dump all find a kind here.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

class GameScriptDmk;
class Prefab;

struct UnitKind {
    std::string_view unitType;             // the activeUnitType that launches it
    const Prefab* GameScriptDmk::*prefab;  // where the Dunmarch companion holds its template
    std::string_view templateName;         // that template's registered name
    std::string_view name;                 // as the player reads it
    int cost;                              // the stored price; a hero's is heroes' factor × base
    int unlockCost;                        // unlock points
    bool hero;                             // launched at hero level, on the second row of buttons
};

inline constexpr int kUnitKinds = 12;
inline constexpr int kBasicUnitKinds = kUnitKinds / 2;
inline constexpr int kHeroLevel = 2;
// What a hero costs against its basic kind, as the catalogue stores it and the player pays.
inline constexpr float kHeroCostFactor = 4.0f;

const std::array<UnitKind, kUnitKinds>& unitCatalogue();
const UnitKind& unitKind(int id);  // id 0..11; throws std::out_of_range otherwise

// The basic id that launches `unitType`; none for a kind the catalogue lacks.
std::optional<int> basicUnitId(std::string_view unitType);

// The columns the manager's catalogue fields start from.
std::array<std::string, kUnitKinds> catalogueNames();
std::array<int, kUnitKinds> catalogueCosts();
std::array<int, kUnitKinds> catalogueUnlockCosts();
