// The computer opponent's once-a-second decisions: upgrades, the defence of its back line, and
// when, in which column and at what depth it launches.
#include <exception>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "game/GameScript.h"
#include "game/LevelConf.h"
#include "game/SettingKeys.h"
#include "game/VariantTable.h"
#include "units/GameShip.h"
#include "units/GameUnit.h"
#include "units/ShipController.h"

namespace {

constexpr int kFocusFromDifficulty = 3;  // easier settings get no focus target
constexpr float kLaunchSpread = 3.0f;    // a launch column wanders this far either side
constexpr float kSpawnLead = 6.0f;       // launches go this far ahead of a spawn structure
constexpr float kIntruderDepth = 10.0f;  // how far past the launch line a unit is an intruder
constexpr float kDunmarchColumnRange = 20.0f;
constexpr float kFocusRadius = 25.0f;

// Threats and upgrades
constexpr float kUnderAttackFor = 4.0f;
constexpr float kQuietFor = 7.0f;  // a unit under fire is not worth upgrading yet
constexpr float kUpgradeFloor = 200.0f;
constexpr float kUpgradeTimeFactor = 1.75f;
constexpr float kProducerUpgradeChance = 0.6f;
constexpr float kOtherUpgradeChance = 0.35f;

// Launch column chances
constexpr float kFreeChoiceChance = 0.25f;
constexpr float kIntruderChance = 0.8f;
constexpr float kFocusChance = 0.9f;
constexpr float kBlockerChance = 0.75f;
constexpr float kBlockerMemory = 3.0f;

// A long-range focus target is left alone until the computer can afford a real push.
constexpr float kLongRangeTarget = 25.0f;
constexpr float kPushBudget = 210.0f;
constexpr float kPushPause = 5.0f;

// Focus scores
constexpr float kNoScore = -10.0f;
constexpr float kEmplacementRange = 35.0f;
constexpr float kEmplacementBonus = 50.0f;

constexpr float kDefencePause = 2.0f;
constexpr float kLaunchPause = 1.5f;
constexpr float kBudgetTimeFactor = 2.25f;

ShipController* controllerOf(const GameShip& body) {
    if (body.mCtrl) return body.mCtrl.get();
    return body.GetComponent<ShipController>();
}

bool chance(float p) {
    return Random::value() < p;
}

bool isStructure(const ShipController& ctrl) {
    return ctrl.unitType == "building";
}

int storedDifficulty() {
    return storedInt(Setting::newDifficulty);
}

float launchColumnSpread() {
    return Random::range(-kLaunchSpread, kLaunchSpread);
}

// Columns are optional rather than -1: a structure standing at x = -1 is still a column.
struct Survey {
    std::optional<float> defenceColumn;
    int playerStructures = 0;
    std::optional<float> targetColumn;
};

struct Aim {
    std::optional<float> column;
    float chance = kFreeChoiceChance;
};

bool upgradeWanted(const GameScript& game, const GameShip& body, const ShipController& ctrl) {
    const bool dunmarch = GameScript::whichGame == WhichGame::Dunmarch;
    const float stock = game.energy[1];
    if (stock <= kUpgradeFloor) return false;
    if (stock <= thisVariant().computerUpgradeFrom && stock <= kUpgradeTimeFactor * game.levelTime)
        return false;
    if (body.team != 2 || (!dunmarch && !isStructure(ctrl))) return false;
    if (!chance(thisVariant().computerUpgradeChance)) return false;
    return ctrl.timeSinceAttacked > kQuietFor;
}

// Producers at the computer's back are always worth it; anything else only sometimes.
void considerUpgrade(const GameScript& game, const GameShip& body, ShipController& ctrl) {
    if (!upgradeWanted(game, body, ctrl)) return;
    const bool producing = body.energyGenRate > 0.0f;
    if (producing && body.transform().position().z > game.zMax) {
        ctrl.upgradeAIBuilding();
        return;
    }
    if ((producing && chance(kProducerUpgradeChance)) || chance(kOtherUpgradeChance))
        ctrl.upgradeAIBuilding();
}

Survey surveyField(const GameScript& game) {
    Survey survey;
    for (GameShip* body : GameUnit::GetAll()) {
        ShipController* ctrl = controllerOf(*body);
        if (!ctrl) continue;
        const Vector3 at = body->transform().position();
        if (isStructure(*ctrl) && at.z > game.zMax &&
            (ctrl->timeSinceAttacked < kUnderAttackFor || body->beingCaptured))
            survey.defenceColumn = at.x;
        if (isStructure(*ctrl) && body->team == 1) {
            ++survey.playerStructures;
            survey.targetColumn = at.x;
        }
        considerUpgrade(game, *body, *ctrl);
    }
    return survey;
}

// The level's markers fix the columns of the first two launches.
const GameObject* spawnHint(int launched) {
    if (launched == 0) return GameObject::Find("AISpawn1");
    if (launched == 1) return GameObject::Find("AISpawn2");
    return nullptr;
}

// The depth kSpawnLead ahead of the computer's most forward spawn structure that lies more than
// kSpawnLead behind the hint and whose z `allows`; zMax when there is none.
template <class Allows>
float launchLine(const GameScript& game, const GameObject* hint, Allows allows) {
    float line = game.zMax;
    for (GameShip* body : GameUnit::GetAll()) {
        const ShipController* ctrl = controllerOf(*body);
        if (!ctrl || !ctrl->spawnPoint || body->team != 2 || body->beingCaptured) continue;
        if (body->gameObject().destroyRequested()) continue;
        const float z = body->transform().position().z;
        const float ahead = z - kSpawnLead;
        if (ahead >= line) continue;
        if (hint && ahead <= hint->transform().position().z) continue;
        if (allows(z)) line = ahead;
    }
    return line;
}

// Non-computer units past a depth: structures weigh 2, anything else 1. The first one found is
// the target unless a structure follows; then the last structure is.
struct Intruders {
    int weight = 0;
    ShipController* target = nullptr;

    void add(ShipController& ctrl) {
        const bool structure = isStructure(ctrl);
        weight += structure ? 2 : 1;
        if (!target || structure) target = &ctrl;
    }
    // Two intruding units or one intruding structure push launches back to the far edge.
    float depth(float line, float zMax) const { return weight <= 1 ? line : zMax; }
};

Intruders intrudersPast(float depth) {
    Intruders intruders;
    for (GameShip* body : GameUnit::GetAll()) {
        ShipController* ctrl = controllerOf(*body);
        if (ctrl && body->team != 2 && body->transform().position().z > depth) intruders.add(*ctrl);
    }
    return intruders;
}

// Long-range emplacements first, then the deepest unit worth taking or killing.
std::optional<float> focusScore(const GameShip& body, const ShipController& ctrl) {
    const float z = body.transform().position().z;
    if (ctrl.maxFireRange > kEmplacementRange && !ctrl.canMove) return z + kEmplacementBonus;
    if (ctrl.rewardForCapture > 0.0f || ctrl.baseEnergyGenRate > 0.0f || ctrl.spawnPoint ||
        ctrl.canMove)
        return z;
    return std::nullopt;
}

ShipController* bestFocusTarget() {
    ShipController* best = nullptr;
    float bestScore = kNoScore;
    for (GameShip* body : GameUnit::GetAll()) {
        ShipController* ctrl = controllerOf(*body);
        if (!ctrl || body->team == 2) continue;
        const std::optional<float> score = focusScore(*body, *ctrl);
        if (score && *score > bestScore) {
            best = ctrl;
            bestScore = *score;
        }
    }
    return best;
}

float xOf(const Component& component) {
    return component.transform().position().x;
}

Aim chooseColumn(const GameScript& game, const Survey& survey) {
    Aim aim{survey.targetColumn, kFreeChoiceChance};
    if (game.targetBehindFronLineAI) aim = {xOf(*game.targetBehindFronLineAI), kIntruderChance};
    return aim;
}

// A long-range focus target gets no piecemeal launches: the computer waits and saves.
bool holdForFocus(const GameScript& game, const ShipController& focus) {
    return focus.maxFireRange > kLongRangeTarget && game.energy[1] < kPushBudget &&
           game.timeSinceSpawn2 > kPushPause;
}

void defend(GameScript& game, const std::optional<float>& column) {
    if (!column || game.timeSinceSpawn2 <= kDefencePause) return;
    game.spawnShip2(*column + launchColumnSpread(), game.zMax);
}

// Early in a level a small stock suffices; later the computer saves up and launches in bursts.
bool launchAffordable(const GameScript& game) {
    if (game.timeSinceSpawn2 <= kLaunchPause) return false;
    // Dunmarch saves up for its dearest hero, the catalogue's last entry.
    const float threshold = GameScript::whichGame == WhichGame::Dunmarch
                                ? game.unitPrice(GameScript::kUnitCount - 1)
                                : 600.0f;
    const float stock = game.energy[1];
    return stock > kBudgetTimeFactor * game.levelTime || stock > threshold;
}

float randomColumn(const GameScript& game) {
    if (GameScript::whichGame == WhichGame::Dunmarch)
        return Random::range(-kDunmarchColumnRange, kDunmarchColumnRange);
    return Random::range(-game.conf->xRange, game.conf->xRange);
}

void launch(GameScript& game, const GameObject* hint, float depth, const Aim& aim,
            int playerStructures) {
    if (hint) {
        game.spawnShip2(hint->transform().position().x, depth);
        return;
    }
    if (aim.column && (playerStructures == 1 || chance(aim.chance))) {
        game.spawnShip2(*aim.column + launchColumnSpread(), depth);
        return;
    }
    game.spawnShip2(randomColumn(game), depth);
}

}  // namespace

void GameScript::runAI() {
    if (whichGame == WhichGame::Zephra) {
        spawnShipEnemyZephra(Random::range(xMin, xMax), zMax);
        return;
    }
    const Survey survey = surveyField(*this);
    const GameObject* hint = spawnHint(numAiShipsLaunched);
    const float depth =
        whichGame == WhichGame::Dunmarch ? findSpawnZForAIDmk(hint) : findSpawnZForAI(hint);
    Aim aim = chooseColumn(*this, survey);
    if (whichGame == WhichGame::Dunmarch && aiTarget &&
        storedDifficulty() >= kFocusFromDifficulty) {
        aim.column = xOf(*aiTarget);
        if (holdForFocus(*this, *aiTarget)) return;
        aim.chance = kFocusChance;
    }
    // The blocker may have been destroyed since it stopped a unit; then it no longer matters.
    if (AIBlockedLastTime < kBlockerMemory && AIBlockedBy)
        aim = {AIBlockedBy->transform().position().x, kBlockerChance};
    defend(*this, survey.defenceColumn);
    if (!launchAffordable(*this)) return;
    launch(*this, hint, depth, aim, survey.playerStructures);
}

void GameScript::updateAiTarget() {
    if (storedDifficulty() < kFocusFromDifficulty || !aiTarget) return;
    try {
        ShipController* focus = aiTarget.get();
        const Vector3 at = focus->transform().position();
        for (GameShip* body : GameUnit::GetAll()) {
            ShipController* ctrl = controllerOf(*body);
            if (!ctrl || !ctrl->canMove || body->team == 1) continue;
            if (distance(body->transform().position(), at) <= kFocusRadius)
                ctrl->setTargetUnit(focus);
        }
    } catch (const std::exception&) {
        // Silently: a failed pass only costs this second's redirection; the next one starts over.
    }
}

float GameScript::findSpawnZForAI(const GameObject* spawnHint) {
    targetBehindFronLineAI = nullptr;
    const float line = launchLine(*this, spawnHint, [](float) { return true; });
    const Intruders intruders = intrudersPast(line + kIntruderDepth);
    targetBehindFronLineAI = Ref<ShipController>(intruders.target);
    return intruders.depth(line, zMax);
}

float GameScript::findSpawnZForAIDmk(const GameObject* spawnHint) {
    targetBehindFronLineAI = nullptr;
    const Intruders intruders = intrudersPast(zMax + kIntruderDepth);
    targetBehindFronLineAI = Ref<ShipController>(intruders.target);
    aiTarget = Ref<ShipController>(storedDifficulty() >= kFocusFromDifficulty ? bestFocusTarget()
                                                                              : nullptr);
    // Launching ahead of a spawn structure only pays toward a focus target in front of it.
    const ShipController* focus = aiTarget.get();
    const float line = launchLine(*this, spawnHint, [focus](float spawnZ) {
        return focus && focus->transform().position().z < spawnZ + kSpawnLead;
    });
    return intruders.depth(line, zMax);
}
