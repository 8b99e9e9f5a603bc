// What a level changes on a unit, and the upgrades that raise it.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/GameScript.h"
#include "units/GameShip.h"
#include "units/ShipController.h"
#include "units/StructureHud.h"

namespace {

// Multiples of the level-1 values; a captureFactor of 0 leaves the unit's weight alone.
struct LevelRule {
    float production;
    float health;
    float fireRate;
    int captureFactor = 0;
};

constexpr std::array<LevelRule, 3> kSaltreignRules{{{1, 1, 1}, {2, 2, 0.5f}, {4, 4, 0.2f}}};
constexpr std::array<LevelRule, 3> kMobileRules{
    {{1, 1, 1}, {2, 2.9f, 0.36f, 4}, {4, 4, 0.25f, 16}}};
// Long-range units gain less health and reload less quickly as heroes.
constexpr LevelRule kLongRangeHeroRule{2, 2.2f, 0.22f, 4};
constexpr std::array<LevelRule, 3> kImmobileRules{{{1, 1, 1}, {2.5f, 2, 0.6f}, {6, 4, 0.3f}}};
constexpr float kLongRange = 25.0f;
constexpr float kFireRateOffTable = 3.0f;
constexpr std::array<float, 3> kBuffRanges{16.0f, 30.0f, 60.0f};

bool onTable(int level) {
    return level >= 1 && level <= 3;
}

LevelRule ruleFor(const ShipController& unit, int level) {
    const auto index = static_cast<std::size_t>(level - 1);
    if (GameScript::whichGame == WhichGame::Saltreign) return kSaltreignRules[index];
    if (!unit.canMove) return kImmobileRules[index];
    if (level == 2 && unit.maxFireRange > kLongRange) return kLongRangeHeroRule;
    return kMobileRules[index];
}

void applyStats(ShipController& unit, GameShip& body) {
    if (!onTable(unit.level)) {
        unit.fireRate = kFireRateOffTable;
        return;
    }
    const LevelRule rule = ruleFor(unit, unit.level);
    body.energyGenRate = rule.production * unit.baseEnergyGenRate;
    const float maxHealth = rule.health * unit.baseHealth;
    // A level-up heals fully; dropping back to level 1 must not heal a wreck.
    body.health = unit.level == 1 ? Vector2(body.health.x, maxHealth) : Vector2(maxHealth);
    unit.fireRate = rule.fireRate * unit.baseFireRate;
    if (rule.captureFactor != 0) unit.captureFactor = rule.captureFactor;
}

bool startsAtHalfHealth(const ShipController& unit, const GameShip& body) {
    if (body.team != 0) return false;
    const WhichGame variant = GameScript::whichGame;
    return variant == WhichGame::Saltreign ||
           (variant == WhichGame::Dunmarch && unit.rewardForCapture == 0.0f);
}

void setTreeActive(GameObject& object) {
    object.SetActive(true);
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        setTreeActive(t.GetChild(i).gameObject());
}

// Shows the model of the current level only. The engine has no projectors, so there are no
// projected decals to hide under a level model.
bool showLevelModel(ShipController& unit, GameShip& body) {
    const auto& models = unit.levelModels;
    if (models.size() < 3 || !models[0]) return false;
    for (int i = 0; i < 3; ++i) {
        const Ref<Transform>& model = models[static_cast<std::size_t>(i)];
        if (!model) continue;
        if (i + 1 == unit.level) {
            setTreeActive(model->gameObject());
        } else {
            model->gameObject().SetActive(false);
        }
    }
    body.collectColliders();
    return true;
}

// Saltreign structures without level models grow instead.
void scaleForLevel(ShipController& unit) {
    if (unit.canMove || GameScript::whichGame != WhichGame::Saltreign) return;
    const float step = static_cast<float>(unit.level - 1);
    unit.transform().setLocalScale(
        Vector3(1.0f + 0.5f * step, 1.0f + 0.15f * step, 1.0f + 0.5f * step));
}

}  // namespace

void ShipController::setLevel(int newLevel) {
    if (newLevel < 1 || newLevel > kHighestLevel) {
        Debug::LogError("setLevel(" + std::to_string(newLevel) +
                        "): a unit's level runs from 1 to " + std::to_string(kHighestLevel) + "; " +
                        gameObject().name() + " stays at level " + std::to_string(level));
        return;
    }
    if (!mStats) mStats = Ref<GameShip>(GetComponent<GameShip>());
    if (maxLevel <= 1 || !mStats) return;
    GameShip& body = *mStats;
    level = newLevel;
    applyStats(*this, body);
    if (startsAtHalfHealth(*this, body)) body.health.x = body.health.y * 0.5f;
    matchCannonsToFireRate();
    if (!showLevelModel(*this, body)) scaleForLevel(*this);
    if ((attackBuff || goldBuff) && onTable(level)) {
        attackBuffRange = goldBuffRange = kBuffRanges[static_cast<std::size_t>(level - 1)];
        makeCircle();
    }
    if (hud) hud->setLevel(level);
}

void ShipController::upgradeLevel() {
    setLevel(level + 1);
    if (gameScript) gameScript->addUpgradeFX(transform().position());
}

bool ShipController::upgradeAIBuilding() {
    if (unitType != "building" || level >= maxLevel) return false;
    // A template with maxLevel above 3 would otherwise price its last upgrade off the table.
    if (level < 1 || static_cast<std::size_t>(level) >= costForLevel.size()) return false;
    if (!gameScript || !mStats) return false;
    const float cost = static_cast<float>(costForLevel[static_cast<std::size_t>(level)]);
    if (gameScript->energy[1] < cost || mStats->beingCaptured) return false;
    gameScript->energy[1] -= cost;
    upgradeLevel();
    gameScript->playSoundBuildingUpgrade(transform().position());
    return true;
}
