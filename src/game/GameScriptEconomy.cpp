// Production rates and structure upgrades.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UISprite.h"
#include "game/GameScript.h"
#include "game/SettingKeys.h"
#include "units/GameShip.h"
#include "units/ShipController.h"
#include "waves/GameZephra.h"

namespace {

constexpr float kBoostedProduction = 1.5f;  // inside a production-boost structure's range
// The prices of the standard structure levels, which the hints quote too.
constexpr float kLevelOneUpgrade = 200.0f;
constexpr float kLevelTwoUpgrade = 500.0f;
constexpr int kHighestLevelChosen = 2;  // level-3 structures are upgraded by tapping only
constexpr float kNoDepth = 100000.0f;
constexpr int kNoLevel = 100000;

const char* const kUpgradeButtonHint =
    "This button will choose a base or factory to\nupgrade if you have enough resources\n(the "
    "same as tapping on the building)";

ShipController* controllerOf(const GameShip& body) {
    if (body.mCtrl) return body.mCtrl.get();
    return body.GetComponent<ShipController>();
}

// The controller of a unit that produces for its team now; a structure changing hands does not.
ShipController* producer(const GameShip& body) {
    if (body.energyGenRate <= 0.0f || body.beingCaptured) return nullptr;
    return controllerOf(body);
}

// Entries beyond maxTeams are never written, so a smaller maxTeams cannot leave a stale rate
// that grows every frame.
int ratedTeams(const GameScript& game) {
    return std::clamp(game.maxTeams, 0, static_cast<int>(game.energyRate.size()));
}

void addProduction(GameScript& game, int teams, float factor) {
    for (const GameShip* body : GameUnit::GetAll()) {
        const ShipController* ctrl = producer(*body);
        if (!ctrl || body->team < 1 || body->team > teams) continue;
        const float boost = ctrl->goldBuffed ? kBoostedProduction : 1.0f;
        game.energyRate[static_cast<std::size_t>(body->team - 1)] +=
            body->energyGenRate * boost * factor;
    }
}

// The attacker's income grows with time alone, whatever it owns.
void zephraRates(GameScript& game, int teams) {
    const GameZephra& waves = *GameZephra::s_GameZephra;
    if (teams > 0) game.energyRate[0] = waves.initialGoldGen;
    addProduction(game, teams, waves.townGenRate);
    if (teams > 1)
        game.energyRate[1] =
            waves.alienInitialGoldRate + game.levelTime * waves.alienGoldRateTimeFactor;
}

// The price of rising one level; none at the top level or at a level the price table lacks.
std::optional<int> upgradePrice(const ShipController& ctrl) {
    if (ctrl.level + 1 > ctrl.maxLevel || ctrl.level < 1) return std::nullopt;
    const auto index = static_cast<std::size_t>(ctrl.level);
    if (index >= ctrl.costForLevel.size()) return std::nullopt;
    return ctrl.costForLevel[index];
}

bool affordable(const ShipController& ctrl, float energy) {
    const std::optional<int> price = upgradePrice(ctrl);
    return price && energy >= static_cast<float>(*price);
}

struct Candidate {
    GameShip* body = nullptr;
    ShipController* ctrl = nullptr;
};

// Low depth and low level are preferred, but a later candidate replaces the best when either is
// lower, so the choice depends on the order of the unit list.
Candidate bestUpgrade(float energy) {
    Candidate best;
    float bestDepth = kNoDepth;
    int bestLevel = kNoLevel;
    for (GameShip* body : GameUnit::GetAll()) {
        ShipController* ctrl = producer(*body);
        if (!ctrl || body->team != 1 || ctrl->level > kHighestLevelChosen) continue;
        const float depth = body->transform().position().z;
        if (best.body && depth >= bestDepth && ctrl->level >= bestLevel) continue;
        if (!affordable(*ctrl, energy)) continue;
        best = {body, ctrl};
        bestDepth = depth;
        bestLevel = ctrl->level;
    }
    return best;
}

}  // namespace

void GameScript::updateEnergyGenRates() {
    const int teams = ratedTeams(*this);
    std::fill_n(energyRate.begin(), teams, 0.0f);
    if (whichGame == WhichGame::Zephra) {
        zephraRates(*this, teams);
        return;
    }
    addProduction(*this, teams, 1.0f);
    if (teams > 1) energyRate[1] *= AIScaleFactor;
}

void GameScript::updateResourceUpgradeButton() {
    const float cost = minCostToUpgradeResource();
    resourceUpgradeIcon->color = cost != 0.0f && cost < energy[0] ? Color::white() : Color::black();
}

void GameScript::addEnergy(float amount, int team) {
    if (team < 1 || team > static_cast<int>(energy.size())) {
        Debug::LogError("addEnergy: team " + std::to_string(team) +
                        " has no resources; only teams 1 and 2 do");
        return;
    }
    if (!std::isfinite(amount)) {
        Debug::LogError("addEnergy: the amount for team " + std::to_string(team) +
                        " is not a finite number");
        return;
    }
    energy[static_cast<std::size_t>(team - 1)] += amount;
}

float GameScript::minCostToUpgradeResource() const {
    bool levelTwoFound = false;
    for (const GameShip* body : GameUnit::GetAll()) {
        const ShipController* ctrl = producer(*body);
        if (!ctrl || body->team != 1) continue;
        if (ctrl->level == 1) return kLevelOneUpgrade;
        levelTwoFound = levelTwoFound || ctrl->level == 2;
    }
    return levelTwoFound ? kLevelTwoUpgrade : 0.0f;
}

void GameScript::buttonUpgradeResourceStructure() {
    showHint(Setting::upgradeFactoryButtonHintShown, kUpgradeButtonHint);
    upgradeBestResource();
}

void GameScript::upgradeBestResource() {
    const Candidate best = bestUpgrade(energy[0]);
    if (best.body && affordable(*best.ctrl, energy[0]) && !best.body->beingCaptured) {
        const int price = *upgradePrice(*best.ctrl);
        energy[0] -= static_cast<float>(price);
        showNotification(paidText(price));
        best.ctrl->upgradeLevel();
        PlayClipAtPoint(audioBuildingUpgrade, transform().position(), 1.0f);
    }
    updateResourceUpgradeButton();
}

int GameScript::numShipsOnTeam(int team) const {
    const auto& units = GameUnit::GetAll();
    return static_cast<int>(std::count_if(units.begin(), units.end(), [team](const GameShip* body) {
        const ShipController* ctrl = controllerOf(*body);
        return body->health.x > 0.0f && body->team == team && ctrl && ctrl->unitType == "ship";
    }));
}
