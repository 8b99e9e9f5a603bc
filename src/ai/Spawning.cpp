// Launches: the player's, the computer's and the Zephra waves', and where a tap launches.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "game/GameScriptDmk.h"
#include "game/QualityScript.h"
#include "game/SettingKeys.h"
#include "game/UnitCatalogue.h"
#include "game/VariantTable.h"
#include "levels/ObjectList.h"
#include "units/GameShip.h"
#include "units/GameUnit.h"
#include "units/ShipController.h"
#include "waves/GameZephra.h"

namespace {

// Besides pricing a small ship, this is the energy the computer must hold before either of its
// launch methods tries anything, and the floor for a player's Dunmarch launch, even where the
// unit's own price comes from unitCosts.
constexpr float kShipCost = 100.0f;
constexpr float kRockCost = 40.0f;
constexpr float kBigShipCost = 500.0f;
constexpr float kPlayerBigShipFrom = 500.0f;
// The computer keeps a small ship's worth in hand when it buys a big one.
constexpr float kComputerBigShipFrom = 600.0f;
constexpr float kWaterLine = -4.0f;
constexpr float kComputerYaw = 180.0f;  // facing the player's side
constexpr float kZephraGrid = 5.0f;
constexpr float kSellRadius = 6.0f;
constexpr float kSellRefund = 50.0f;  // whatever the placement cost
constexpr float kIndicatorHeight = 0.26f;
constexpr float kIndicatorDepth = 33.0f;
constexpr float kDunmarchFxLift = 4.0f;
constexpr float kSplashLift = 2.0f;
constexpr int kMinLaunchFxQuality = 2;
constexpr float kNoUnitDistance = 1000000.0f;
constexpr float kNearUnitFeature = 10.0f;
constexpr float kNearOtherFeature = 20.0f;

// Zephra wave timing: a quiet spell before the final enemy, which comes once.
constexpr float kWaveQuietFrom = 150.0f;
constexpr float kFinalEnemyTime = 160.0f;
constexpr int kSecondsPerEnemyClass = 30;
constexpr int kFinalEnemyLead = 21;
constexpr int kEnemySpread = 10;
constexpr float kWeakerEnemyChance = 0.05f;
constexpr float kStrongEnemyChance = 0.02f;
constexpr int kStrongEnemyFrom = 11;
constexpr int kStrongEnemyTo = 15;

const char* const kHeroHint =
    "Hero units (shown with a star) fire\n more rapidly, have more health, and\ncapture faster "
    "than normal units";

// A row passes when the draw is strictly above drawAbove. The rows stay in falling order of
// drawAbove, because the search stops at the first match and a low threshold placed early would
// hide the rows after it.
struct ComputerPick {
    float drawAbove;
    int unitId;  // in the unit catalogue
};

// The first row whose draw, price and unlock all hold is bought; plain infantry is the fallback.
constexpr std::array<ComputerPick, 11> kComputerPicks{{
    {0.92f, 11},
    {0.84f, 10},
    {0.76f, 9},
    {0.68f, 8},
    {0.60f, 5},
    {0.52f, 7},
    {0.44f, 4},
    {0.36f, 6},
    {0.28f, 3},
    {0.20f, 2},
    {0.12f, 1},
}};
// Bought without asking computerMayBuy, so neither its price nor its unlock is tested there. The
// check against unitCosts[0] at the start of spawnComputerDunmarch is what guards the price.
constexpr ComputerPick kComputerFallback{0.0f, 0};

struct EnemyClass {
    int upTo;  // the highest class of the row
    // A pointer to member, so the table can be constexpr while the template itself is read from
    // the live wave state with waves->*row->prefab. It may turn out null, and then prefabName
    // serves the warning.
    const Prefab* GameZephra::*prefab;
    const char* prefabName;
    float health;
    float speed;
};

// Rows must stay in rising order of upTo, since findEnemyClass takes the first row that reaches
// the class. Class 12, for example, passes over the row ending at 9 and gets bug4 with health 10
// and speed 3.
constexpr std::array<EnemyClass, 15> kEnemyClasses{{
    {9, &GameZephra::bug4, "bug4", 10.0f, 1.0f},
    {14, &GameZephra::bug4, "bug4", 10.0f, 3.0f},
    {24, &GameZephra::bug4, "bug4", 50.0f, 1.0f},
    {34, &GameZephra::bug1, "bug1", 250.0f, 1.0f},
    {39, &GameZephra::bug1, "bug1", 250.0f, 3.0f},
    {49, &GameZephra::bug1, "bug1", 1250.0f, 1.0f},
    {59, &GameZephra::ship1, "ship1", 1250.0f, 1.0f},
    {69, &GameZephra::ship2, "ship2", 4000.0f, 1.0f},
    {79, &GameZephra::bug2, "bug2", 6000.0f, 1.0f},
    {84, &GameZephra::bug2, "bug2", 750.0f, 3.0f},
    {94, &GameZephra::bug2, "bug2", 4000.0f, 1.0f},
    {109, &GameZephra::bug3, "bug3", 100000.0f, 1.0f},
    {119, &GameZephra::bug3, "bug3", 500000.0f, 1.0f},
    {129, &GameZephra::ship3, "ship3", 500000.0f, 1.0f},
    {149, &GameZephra::ship4, "ship4", 1500000.0f, 1.0f},
}};

// What a tap places in Zephra for the player's activeUnitType.
struct ZephraPlacement {
    // Null when the scene has not set the template or has no wave state; spawnPlayerZephra tests
    // it before it creates or charges anything.
    const Prefab* prefab;
    const char* prefabName;
    float yaw;
    float y;
    float cost;
    std::optional<CannonTypeAiming> aiming;  // set for the pirate ships only
};

// Prefers the link the body already holds and searches its components only when that link is
// empty. The result can still be null, so callers test it.
ShipController* controllerOf(const GameShip& body) {
    if (body.mCtrl) return body.mCtrl.get();
    return body.GetComponent<ShipController>();
}

// Registry entries sold or destroyed this frame stay listed until its end; they are gone already.
bool gone(const GameShip& body) {
    return body.gameObject().destroyRequested();
}

Vector3 positionOf(const GameShip& body) {
    return body.transform().position();
}

// Must run before any clamping: a NaN fails both comparisons inside clampTo and would come out
// unchanged as a launch position.
bool rejectNonFinite(std::string_view operation, Vector3 pos) {
    if (isFinite(pos)) return false;
    Debug::LogError(std::string(operation) +
                    ": the launch position is not finite; nothing launched");
    return true;
}

void warnMissingTemplate(std::string_view what) {
    Debug::LogWarning("launch skipped: the template " + std::string(what) +
                      " is not set in this scene");
}

// std::clamp would be undefined for a launch area whose ends are swapped.
float clampTo(float v, float lo, float hi) {
    // With swapped ends the result is hi: for v = 0, lo = 5 and hi = -5, max gives 5 and min then
    // gives -5.
    return std::min(std::max(v, lo), hi);
}

// Holds the computer's launches inside the launch area and at the water line. In Zephra the x was
// snapped to the grid earlier, so a launch pushed back to the area's edge can end up off the grid.
Vector3 computerLaunchPoint(const GameScript& game, float x, float z) {
    return {clampTo(x, game.xMin, game.xMax), kWaterLine, clampTo(z, game.zMin, game.zMax)};
}

Quaternion computerFacing() {
    return euler(0.0f, kComputerYaw, 0.0f);
}

// The controller is needed because addSpawnShipFX reads the unit's own launch sound from it.
// Without one the unit stays launched and paid for, and only the effects are left out.
void launchEffects(GameScript& game, Vector3 pos, GameObject& unit) {
    if (ShipController* ctrl = unit.GetComponent<ShipController>()) {
        game.addSpawnShipFX(pos, *ctrl);
        return;
    }
    Debug::LogWarning("launched \"" + unit.name() + "\" has no ShipController; no launch effects");
}

// Only x follows the launch; height and depth are fixed, so the marker shows the lane and not the
// exact spot. An unset template means no marker and no warning.
void placeIndicator(const Prefab* indicator, float spawnX) {
    if (!indicator) return;
    Instantiate(*indicator, Vector3(spawnX, kIndicatorHeight, kIndicatorDepth));
}

// The player ------------------------------------------------------------------------------------

void spawnPlayerSaltreign(GameScript& game, Vector3 pos) {
    if (game.energy[0] < kShipCost) return;
    // The player does not choose the size here, the energy does: 350 buys a small ship and leaves
    // 250, while 650 buys a big one and leaves 150.
    const bool big = game.energy[0] >= kPlayerBigShipFrom;
    const Prefab* prefab = big ? game.ShipPrefabBig1 : game.ShipPrefab1;
    // Tested before the notification, the payment and the timer, so a missing template costs the
    // player nothing.
    if (!prefab) {
        warnMissingTemplate(big ? "ShipPrefabBig1" : "ShipPrefab1");
        return;
    }
    game.showNotification(big ? "-500" : "-100");
    game.energy[0] -= big ? kBigShipCost : kShipCost;
    game.timeSinceSpawn1 = 0.0f;
    GameObject& unit = Instantiate(*prefab, pos);
    game.addLaunchIndicator(pos.x);
    launchEffects(game, pos, unit);
}

// Prices come from zephraPlacementCost, so a kind without a price there yields nothing. The two
// pirate kinds share one template and differ in yaw and cannon aiming.
std::optional<ZephraPlacement> zephraPlacement(const GameScript& game, std::string_view kind) {
    const std::optional<float> cost = GameScript::zephraPlacementCost(kind);
    if (!cost) return std::nullopt;
    const GameZephra* waves = GameZephra::s_GameZephra.get();
    if (kind == "pirate1")
        return ZephraPlacement{
            game.ShipPrefab1, "ShipPrefab1", 90.0f,
            kWaterLine,       *cost,         CannonTypeAiming::veryNarrowCannonball};
    if (kind == "pirate2")
        return ZephraPlacement{game.ShipPrefab1, "ShipPrefab1", 0.0f,
                               kWaterLine,       *cost,         CannonTypeAiming::narrowCannonball};
    if (kind == "town")
        return ZephraPlacement{
            waves ? waves->goldGen : nullptr, "goldGen", 0.0f, 0.0f, *cost, std::nullopt};
    // Reached only by "rock", the last kind that zephraPlacementCost prices. A new kind priced
    // there needs its own branch above, or it would be placed as a rock.
    return ZephraPlacement{
        waves ? waves->blocking : nullptr, "blocking", 0.0f, 0.0f, *cost, std::nullopt};
}

void spawnPlayerZephra(GameScript& game, Vector3 pos) {
    if (game.activeUnitType == "attack") return;
    // This call can sell the player's own unit under the tap. It comes before the energy check, so
    // selling works with no energy left, and after the "attack" test, so taps in that mode never
    // sell.
    if (!game.canSpawnAtPosZephra(pos)) return;
    const std::optional<ZephraPlacement> placement = zephraPlacement(game, game.activeUnitType);
    if (!placement || game.energy[0] < placement->cost) return;
    if (!placement->prefab) {
        warnMissingTemplate(placement->prefabName);
        return;
    }
    GameObject& unit = Instantiate(*placement->prefab, Vector3(pos.x, placement->y, pos.z),
                                   euler(0.0f, placement->yaw, 0.0f));
    ShipController* ctrl = unit.GetComponent<ShipController>();
    if (!ctrl) {
        Debug::LogWarning(std::string("launch skipped: the template ") + placement->prefabName +
                          " has no ShipController");
        Destroy(unit);
        return;
    }
    // Cannons read their aiming type when they start, which is before the next frame.
    if (placement->aiming) ctrl->setCannonType(*placement->aiming, CannonTypeVisual::cannonball);
    // Paid only now, after the controller is known to exist; the failure path above destroys the
    // new unit and leaves energy and the launch timer as they were.
    game.energy[0] -= placement->cost;
    game.timeSinceSpawn1 = 0.0f;
    ctrl->canMove = false;  // placements of this variant hold their ground
}

const Prefab* dmkTemplate(int unitId) {
    const UnitKind& kind = unitKind(unitId);
    const GameScriptDmk* dmk = GameScriptDmk::s_Game.get();
    const Prefab* prefab = dmk ? dmk->*kind.prefab : nullptr;
    if (!prefab) warnMissingTemplate(kind.templateName);
    return prefab;
}

void spawnPlayerDunmarch(GameScript& game, Vector3 pos) {
    // Written as a negated comparison, which also turns away a NaN energy. The unit's real price
    // is tested separately below.
    if (!(game.energy[0] >= kShipCost)) return;
    const std::optional<int> kind = basicUnitId(game.activeUnitType);
    const std::optional<int> cost = game.dunmarchLaunchCost();
    if (!kind || !cost || static_cast<float>(*cost) > game.energy[0]) return;
    const bool hero = game.activeUnitLevel == kHeroLevel;
    const Prefab* prefab = dmkTemplate(*kind);
    if (!prefab) return;
    game.timeSinceSpawn1 = 0.0f;
    game.showNotification(GameScript::paidText(*cost));
    game.energy[0] -= static_cast<float>(*cost);
    GameObject& unit = Instantiate(*prefab, pos);
    game.addLaunchIndicator(pos.x);
    launchEffects(game, pos + Vector3(0.0f, kDunmarchFxLift, 0.0f), unit);
    // The computer's Dunmarch launch sends the same messages in the same order: setTeam, then
    // preStart, then setLevel for heroes. Keep the two paths in step when changing either.
    unit.BroadcastMessage("setTeam", 1);
    unit.SendMessage("preStart");
    if (!hero) return;
    unit.BroadcastMessage("setLevel", kHeroLevel, SendMessageOptions::RequireReceiver);
    game.showHint(Setting::HeroUnitRecruited, kHeroHint);
}

// The computer ----------------------------------------------------------------------------------

void spawnComputerShip(GameScript& game, float spawnX, float spawnZ) {
    // In Zephra this path launches only the small ship, however much energy there is. In Saltreign
    // 600 becomes 100 after a big ship, still enough to pass the energy check for the next launch.
    const bool big =
        GameScript::whichGame == WhichGame::Saltreign && game.energy[1] >= kComputerBigShipFrom;
    const Prefab* prefab = big ? game.EnemyPrefabBig1 : game.EnemyPrefab1;
    if (!prefab) {
        warnMissingTemplate(big ? "EnemyPrefabBig1" : "EnemyPrefab1");
        return;
    }
    game.energy[1] -= big ? kBigShipCost : kShipCost;
    const Vector3 at = computerLaunchPoint(game, spawnX, spawnZ);
    GameObject& unit = Instantiate(*prefab, at, computerFacing());
    game.timeSinceSpawn2 = 0.0f;
    launchEffects(game, at, unit);
    game.addLaunchIndicator2(at.x);
}

bool computerMayBuy(const GameScript& game, const ComputerPick& pick, float draw) {
    return draw > pick.drawAbove && game.energy[1] >= game.unitPrice(pick.unitId) &&
           game.unitUnlocked[static_cast<std::size_t>(pick.unitId)];
}

// One draw serves all rows, so a row that fails on price or unlock hands over to the next weaker
// threshold. A draw of 0.70 passes over 0.92, 0.84 and 0.76 and tries unit 8, then 5, then 7 and
// so on. A draw of 0.12 or less matches no row and gives the fallback.
ComputerPick chooseComputerUnit(const GameScript& game) {
    const float draw = Random::value();
    for (const ComputerPick& pick : kComputerPicks) {
        if (computerMayBuy(game, pick, draw)) return pick;
    }
    return kComputerFallback;
}

void spawnComputerDunmarch(GameScript& game, float spawnX, float spawnZ) {
    if (!(game.energy[1] >= static_cast<float>(game.unitCosts[0]))) return;
    const ComputerPick pick = chooseComputerUnit(game);
    const Prefab* prefab = dmkTemplate(pick.unitId);
    if (!prefab) return;
    game.energy[1] -= game.unitPrice(pick.unitId);
    const Vector3 at = computerLaunchPoint(game, spawnX, spawnZ);
    GameObject& unit = Instantiate(*prefab, at, computerFacing());
    game.timeSinceSpawn2 = 0.0f;
    unit.BroadcastMessage("setTeam", 2);
    game.addLaunchIndicator2(at.x);
    // Effects start from height 0 and not from the unit's water line of -4; addSpawnShipFX then
    // lifts the splash by 2 more.
    launchEffects(game, Vector3(at.x, 0.0f, at.z), unit);
    unit.SendMessage("preStart");
    if (unitKind(pick.unitId).hero) unit.BroadcastMessage("setLevel", kHeroLevel);
}

// The wave state's enemy class offset. The wave start sets it to the wave number, and both start
// at 1, so the wave number stands in for it.
int drawEnemyClass(const GameScript& game, const GameZephra& waves) {
    // The band rises by one for each full 30 seconds, since the cast and the integer division both
    // drop the remainder. With alienUnitLevels 3 at 65 seconds it is 3 + 2 = 5.
    const int band =
        waves.alienUnitLevels + static_cast<int>(game.levelTime) / kSecondsPerEnemyClass;
    // The final enemy involves no chance. With alienUnitLevels 3 at 160 seconds the band is 3 + 5
    // = 8 and the class 8 + 21 = 29, which is bug1 with health 250.
    if (game.levelTime >= kFinalEnemyTime) return band + kFinalEnemyLead;
    int enemyClass = Random::range(0, kEnemySpread);
    if (Random::value() < kWeakerEnemyChance)
        enemyClass = Random::range(0, band);
    else
        enemyClass += band;
    // Rolled last, so it replaces whatever the rolls above chose, the weaker class included. For
    // band 5 the range starts at 16.
    if (Random::value() < kStrongEnemyChance)
        enemyClass = Random::range(band + kStrongEnemyFrom, band + kStrongEnemyTo);
    return enemyClass;
}

// Null means the class lies beyond the last row, above 149; the caller handles that case apart
// from a missing template.
const EnemyClass* findEnemyClass(int enemyClass) {
    for (const EnemyClass& row : kEnemyClasses) {
        if (enemyClass <= row.upTo) return &row;
    }
    return nullptr;
}

// The quiet spell before the final enemy, and the final enemy only once.
bool waveAllowsLaunch(GameScript& game) {
    if (game.levelTime <= kWaveQuietFrom) return true;
    if (game.levelTime < kFinalEnemyTime || game.finalEnemySent) return false;
    game.finalEnemySent = true;
    return true;
}

// Several rows share one template, such as bug4 with health 10 or 50, so health and speed belong
// to the row and are written onto the unit after it is created.
void applyEnemyClass(GameObject& unit, const EnemyClass& row) {
    ShipController* ctrl = unit.GetComponent<ShipController>();
    GameShip* body = unit.GetComponent<GameShip>();
    if (!ctrl || !body) {
        Debug::LogWarning("launched \"" + unit.name() + "\" lacks a ShipController or GameShip; " +
                          "its class health and speed are not set");
        return;
    }
    ctrl->baseHealth = row.health;
    body->health = Vector2(row.health, row.health);
    body->maxMovementSpeed = row.speed;
}

}  // namespace

std::optional<float> GameScript::zephraPlacementCost(std::string_view kind) {
    if (kind == "pirate1" || kind == "pirate2" || kind == "town") return kShipCost;
    if (kind == "rock") return kRockCost;
    return std::nullopt;
}

// The factor is cut to a whole number before it multiplies the price. Nothing is returned when
// activeUnitType is not a basic unit, and spawnPlayerDunmarch then launches nothing.
std::optional<int> GameScript::dunmarchLaunchCost() const {
    const std::optional<int> kind = basicUnitId(activeUnitType);
    if (!kind) return std::nullopt;
    const bool hero = activeUnitLevel == kHeroLevel;
    // The player's heroes cost the catalogue's factor; heroCostFactor prices the computer's.
    return unitCosts[static_cast<std::size_t>(*kind)] *
           static_cast<int>(hero ? kHeroCostFactor : 1.0f);
}

void GameScript::spawnShip(Vector3 pos) {
    if (rejectNonFinite("spawnShip", pos)) return;
    // Steps 6 and 16 are the ones that ask for a launch, and the request itself moves the tutorial
    // on, before army size and energy are looked at.
    if (tutorialStep == 6) nextTutorialStep();
    if (tutorialStep == 16) nextTutorialStep();
    // Step 9 asks for a base upgrade, so a launch is ignored there and takes no energy.
    if (tutorialStep == 9) return;
    if (static_cast<float>(numShipsOnTeam(1)) > maxShipsPerTeam) {
        showNotification(std::string(thisVariant().fullArmyText));
        return;
    }
    switch (whichGame) {
        case WhichGame::Saltreign:
            spawnPlayerSaltreign(*this, pos);
            return;
        case WhichGame::Zephra:
            spawnPlayerZephra(*this, pos);
            return;
        case WhichGame::Dunmarch:
            spawnPlayerDunmarch(*this, pos);
            return;
    }
}

void GameScript::spawnShip2(float spawnX, float spawnZ) {
    if (rejectNonFinite("spawnShip2", Vector3(spawnX, 0.0f, spawnZ))) return;
    if (whichGame == WhichGame::Zephra) spawnX = roundToMultiple(spawnX, kZephraGrid);
    if (energy[1] < kShipCost || static_cast<float>(numShipsOnTeam(2)) > maxShipsPerTeam) return;
    ++numAiShipsLaunched;
    switch (whichGame) {
        case WhichGame::Saltreign:
        case WhichGame::Zephra:
            spawnComputerShip(*this, spawnX, spawnZ);
            return;
        case WhichGame::Dunmarch:
            spawnComputerDunmarch(*this, spawnX, spawnZ);
            return;
    }
}

void GameScript::spawnShipEnemyZephra(float spawnX, float spawnZ) {
    if (rejectNonFinite("spawnShipEnemyZephra", Vector3(spawnX, 0.0f, spawnZ))) return;
    const GameZephra* waves = GameZephra::s_GameZephra.get();
    if (!waves) {
        Debug::LogWarning("launch skipped: no GameZephra wave state in this scene");
        return;
    }
    spawnX = roundToMultiple(spawnX, kZephraGrid);
    if (energy[1] < kShipCost || static_cast<float>(numShipsOnTeam(2)) > maxShipsPerTeam) return;
    // Has to follow the energy and army checks: it marks the final enemy as sent, so asking
    // earlier would let a call that cannot launch use up that one chance.
    if (!waveAllowsLaunch(*this)) return;
    ++numAiShipsLaunched;
    const EnemyClass* row = findEnemyClass(drawEnemyClass(*this, *waves));
    const Prefab* prefab = row ? waves->*row->prefab : nullptr;
    if (row && !prefab) {
        warnMissingTemplate(row->prefabName);
        return;
    }
    // A class beyond the table is paid for and counted, but nothing comes.
    energy[1] -= kShipCost;
    if (!row) return;
    const Vector3 at = computerLaunchPoint(*this, spawnX, spawnZ);
    GameObject& unit = Instantiate(*prefab, at, computerFacing());
    timeSinceSpawn2 = 0.0f;
    launchEffects(*this, at, unit);
    addLaunchIndicator2(at.x);
    applyEnemyClass(unit, *row);
}

// Moves the launch line forward from zMin to just past a base of the player's that has a spawn
// point and lies below pos.z. Bases being captured do not count.
float GameScript::findSpawnZForPos(Vector3 pos) const {
    // Zephra placements go where they are tapped.
    if (whichGame == WhichGame::Zephra) return zMin;
    const float lead = thisVariant().spawnLead;
    // With a lead of 5 and bases at -20 and -17, meeting -20 first gives -15 and the base at -17
    // no longer counts; meeting -17 first gives -12. The result therefore depends on the
    // registry's order.
    float spawnZ = zMin;
    for (const GameShip* body : GameUnit::GetAll()) {
        if (gone(*body) || body->team != 1 || body->beingCaptured) continue;
        const ShipController* ctrl = controllerOf(*body);
        if (!ctrl || !ctrl->spawnPoint) continue;
        const float baseZ = positionOf(*body).z;
        // The lead is part of the running value, so a base within the lead of one already taken
        // is passed over.
        if (pos.z > baseZ && spawnZ < baseZ) spawnZ = baseZ + lead;
    }
    return spawnZ;
}

float GameScript::roundToMultiple(float n, float mult) {
    if (!(mult > 0.0f) || !std::isfinite(mult)) {
        Debug::LogError("roundToMultiple: the multiple must be positive and finite, got " +
                        std::to_string(mult));
        return n;
    }
    // Halves round toward zero.
    const float half = mult / 2.0f;
    // For a multiple of 5, 7 gives ceil(0.9) = 1 and so 5, 7.5 gives ceil(1.0) and also 5, and 8
    // gives ceil(1.1) = 2 and so 10. Negative values mirror this, and anything within 2.5 of zero
    // becomes 0.
    if (n > half) return std::ceil((n - half) / mult) * mult;
    if (n < -half) return std::floor((n + half) / mult) * mult;
    return 0.0f;
}

// More than a question: a player's unit closer than 6 to the tap is sold for 50, and the answer is
// still false, so one tap never both sells and places. The first unit of either side found in
// range decides.
bool GameScript::canSpawnAtPosZephra(Vector3 pos) {
    for (GameShip* body : GameUnit::GetAll()) {
        // Without this skip, a second tap in the same frame would find the sold unit still listed
        // and refund it again.
        if (gone(*body)) continue;
        ShipController* ctrl = controllerOf(*body);
        if (!ctrl || distance(positionOf(*body), pos) >= kSellRadius) continue;
        if (body->team == 2) return false;
        if (body->team != 1) continue;  // neutral units neither block nor sell
        if (ctrl->unitType == "building" && ctrl->labelHp) Destroy(*ctrl->labelHp);
        Destroy(body->gameObject());
        energy[0] += kSellRefund;
        return false;
    }
    return true;
}

void GameScript::addLaunchIndicator(float spawnX) {
    placeIndicator(LaunchIndicator, spawnX);
}

void GameScript::addLaunchIndicator2(float spawnX) {
    placeIndicator(LaunchIndicator2, spawnX);
}

void GameScript::addSpawnShipFX(Vector3 pos, ShipController& ship) {
    // Leaves before the sound as well as the splash, so a quality below 2 also makes launches
    // silent.
    if (QualityScript::s_qualityNum < kMinLaunchFxQuality) return;
    createSplashBigFX(pos + Vector3(0.0f, kSplashLift, 0.0f));
    if (ship.spawnAudio) {
        PlayClipAtPoint(ship.spawnAudio, pos, 1.0f);
        return;
    }
    PlayClipAtPoint(Random::value() < 0.5f ? audioSpawnShip : audioSpawnShip2, pos, 1.0f);
}

// Counts units of every team, and bodies without a controller too. With no unit left it returns
// 1000000, which callers can compare like any other distance.
float GameScript::distToClosestShipController(Vector3 pos) const {
    float closest = kNoUnitDistance;
    for (const GameShip* body : GameUnit::GetAll()) {
        if (!gone(*body)) closest = std::min(closest, distance(positionOf(*body), pos));
    }
    return closest;
}

// Units keep a clearance of 10 and other features 20. An entry whose object is gone is passed over
// and blocks nothing.
bool GameScript::isTooCloseToFeature(Vector3 pos, const ObjectList& objectList) const {
    auto tooClose = [pos](const Ref<Transform>& feature) {
        const Transform* t = feature.get();
        if (!t) return false;
        const bool isUnit = t->gameObject().GetComponent<ShipController>() != nullptr;
        return distance(t->position(), pos) < (isUnit ? kNearUnitFeature : kNearOtherFeature);
    };
    return std::any_of(objectList.objs.begin(), objectList.objs.end(), tooClose) ||
           std::any_of(objectList.shipyards.begin(), objectList.shipyards.end(), tooClose);
}
