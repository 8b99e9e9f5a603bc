/*
 * Holds the units in one constant table whose row index is the unit id, and answers every query
 * from it. Lookups by id return a reference into the table, while the column functions build fresh
 * arrays that the caller may change without touching the catalogue.
 */
#include "game/UnitCatalogue.h"

#include <string>

#include "game/GameScriptDmk.h"

namespace {

// Row order is the id, so a hero sits exactly six rows after its basic kind and repeats its
// unitType. Its price is written out, not computed: infantry 100 gives 400 at the factor of 4, so
// changing a base price means changing the hero's row too.
constexpr std::array<UnitKind, kUnitKinds> kCatalogue{{
    {"infantry", &GameScriptDmk::unitGuy, "unitGuy", "Infantry", 100, 0, false},
    {"sniper", &GameScriptDmk::unitGirl, "unitGirl", "Sniper", 140, 2, false},
    {"grenadier", &GameScriptDmk::unitGrenadier, "unitGrenadier", "Grenadier", 160, 2, false},
    {"chopper", &GameScriptDmk::unitChopper, "unitChopper", "Chopper", 200, 3, false},
    {"tank", &GameScriptDmk::unitTank, "unitTank", "Tank", 400, 3, false},
    {"mortarTank", &GameScriptDmk::unitMortarTank, "unitMortarTank", "Artillery", 600, 4, false},
    {"infantry", &GameScriptDmk::unitGuy, "unitGuy", "Infantry Hero", 400, 4, true},
    {"sniper", &GameScriptDmk::unitGirl, "unitGirl", "Sniper Hero", 560, 4, true},
    {"grenadier", &GameScriptDmk::unitGrenadier, "unitGrenadier", "Grenadier Hero", 640, 5, true},
    {"chopper", &GameScriptDmk::unitChopper, "unitChopper", "Chopper Hero", 800, 6, true},
    {"tank", &GameScriptDmk::unitTank, "unitTank", "Tank Hero", 1600, 6, true},
    {"mortarTank", &GameScriptDmk::unitMortarTank, "unitMortarTank", "Artillery Hero", 2400, 8,
     true},
}};

// The explicit T(...) is what turns a string_view into an owned std::string; ints pass unchanged.
template <typename T, typename Field>
std::array<T, kUnitKinds> column(Field UnitKind::*field) {
    std::array<T, kUnitKinds> values;
    for (int id = 0; id < kUnitKinds; ++id)
        values[static_cast<std::size_t>(id)] = T(kCatalogue[static_cast<std::size_t>(id)].*field);
    return values;
}

}  // namespace

const std::array<UnitKind, kUnitKinds>& unitCatalogue() {
    return kCatalogue;
}

const UnitKind& unitKind(int id) {
    // A negative id becomes a huge index in the cast, so at() throws for it as it does for 12.
    return kCatalogue.at(static_cast<std::size_t>(id));
}

std::optional<int> basicUnitId(std::string_view unitType) {
    // Stops before the heroes, which share these type names: "tank" gives 4, never 10.
    for (int id = 0; id < kBasicUnitKinds; ++id) {
        if (unitKind(id).unitType == unitType) return id;
    }
    return std::nullopt;
}

std::array<std::string, kUnitKinds> catalogueNames() {
    return column<std::string>(&UnitKind::name);
}

std::array<int, kUnitKinds> catalogueCosts() {
    return column<int>(&UnitKind::cost);
}

std::array<int, kUnitKinds> catalogueUnlockCosts() {
    return column<int>(&UnitKind::unlockCost);
}
