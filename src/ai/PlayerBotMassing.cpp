// Without tanks the bot's army is foot soldiers, which a defended base outranges: sent on as they
// come out they walk into its guns one at a time and die there. So, as long as the tank is
// locked, it holds each unit that walks up to a line short of the computer's nearest gun, with the
// command bar's hold button, and sends no new squad while one walks up, until enough stand there
// to shoot a base down, then presses advance. From then on it keeps up the pressure: a pause lets
// the computer's bases mend, so it does not gather again, and presses advance whenever its whole
// army stands still.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "ai/PlayerBot.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UIControl.h"
#include "game/GameScript.h"
#include "game/UnitCatalogue.h"
#include "input/ButtonSelectUnit.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

constexpr float kOutOfRange = 4.0f;   // beyond a gun's reach: room for a decision's late hold
constexpr float kStrikeShare = 0.9f;  // of the army's cap: the most it gathers
constexpr float kHealthPerAttacker = 150.0f;  // a base's health one soldier takes in time
constexpr int kSmallestStrike = 8;
constexpr float kAttackerReach = 9.0f;  // a foot soldier's
constexpr float kCoverWeight = 100.0f;  // a covering gun outweighs any way to walk
const char* const kHoldButton = "buttonStop";
const char* const kAdvanceButton = "buttonAdvance";

bool tankLocked() {
    const std::optional<int> id = basicUnitId("tank");
    if (!id) return false;
    const UIControl* control = UIControl::findByName("unitButton" + std::to_string(*id));
    const ButtonSelectUnit* tank = control ? control->GetComponent<ButtonSelectUnit>() : nullptr;
    return tank && !tank->unlocked;
}

bool ownMobile(const GameShip& unit) {
    return unit.team == 1 && unit.health.x > 0.0f && unit.mCtrl && unit.mCtrl->canMove;
}

bool walkingOn(const ShipController& unit) {
    return !unit.targetUnit && (unit.order == Order::none || unit.order == Order::advance);
}

bool enemyStructure(const GameShip& unit) {
    return unit.team == 2 && unit.health.x > 0.0f && unit.mCtrl &&
           unit.mCtrl->unitType == "building";
}

Vector3 armyMiddle() {
    Vector3 sum(0.0f);
    int count = 0;
    for (const GameShip* unit : GameUnit::GetAll()) {
        if (!ownMobile(*unit)) continue;
        sum += unit->transform().position();
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : sum;
}

// The other guns of the computer that reach an army attacking `structure` from its near side.
int coveringGuns(const GameShip& structure) {
    int guns = 0;
    const Vector3 at = structure.transform().position();
    for (const GameShip* unit : GameUnit::GetAll()) {
        if (unit == &structure || !enemyStructure(*unit) || unit->mCtrl->damage <= 0.0f) continue;
        const float reach = unit->mCtrl->maxFireRange + kAttackerReach;
        if (glm::length(unit->transform().position() - at) <= reach) ++guns;
    }
    return guns;
}

// The computer's structure a strike goes for first: the least covered by the others' guns, of
// those the nearest to the army.
const GameShip* nextTarget() {
    const Vector3 army = armyMiddle();
    const GameShip* best = nullptr;
    float bestScore = 0.0f;
    for (const GameShip* unit : GameUnit::GetAll()) {
        if (!enemyStructure(*unit)) continue;
        const float score = kCoverWeight * static_cast<float>(coveringGuns(*unit)) +
                            glm::length(unit->transform().position() - army);
        if (best && score >= bestScore) continue;
        best = unit;
        bestScore = score;
    }
    return best;
}

// An empty army stands nowhere: a press for it would only eat the next launch's tap.
bool armyStandsStill() {
    bool any = false;
    for (const GameShip* unit : GameUnit::GetAll()) {
        if (!ownMobile(*unit)) continue;
        if (unit->mCtrl->order != Order::stop) return false;
        any = true;
    }
    return any;
}

}  // namespace

std::optional<float> PlayerBot::gatherLine(const GameScript& game) {
    std::optional<float> line;
    for (const GameShip* unit : GameUnit::GetAll()) {
        if (!enemyStructure(*unit) || unit->mCtrl->damage <= 0.0f) continue;
        const float reach = unit->mCtrl->maxFireRange;
        const Vector3 at = unit->transform().position();
        if (at.x < game.xMin - reach || at.x > game.xMax + reach) continue;
        const float shortOf = at.z - reach - kOutOfRange;
        line = line ? std::min(*line, shortOf) : shortOf;
    }
    return line;
}

// Enough to shoot the next target down before its guns thin them out, and never more than the cap
// lets it gather: the computer upgrades its bases while it waits.
int PlayerBot::strikeSize(const GameScript& game) {
    const int most = static_cast<int>(kStrikeShare * game.maxShipsPerTeam);
    const GameShip* target = nextTarget();
    if (!target) return most;
    const int needed = static_cast<int>(std::ceil(target->health.x / kHealthPerAttacker));
    return std::clamp(needed, std::min(kSmallestStrike, most), most);
}

bool PlayerBot::massArmy(const GameScript& game) {
    if (GameScript::whichGame != WhichGame::Dunmarch || game.tutorialStep != 0 || !tankLocked())
        return false;
    if (!mLevel.striking && game.numShipsOnTeam(1) >= strikeSize(game) && !walkingUp(game)) {
        mLevel.striking = true;
        return pressButton(kAdvanceButton);
    }
    if (mLevel.striking) return armyStandsStill() && pressButton(kAdvanceButton);
    return holdAtLine(game);
}

bool PlayerBot::walkingUp(const GameScript& game) {
    if (GameScript::whichGame != WhichGame::Dunmarch || mLevel.striking || !tankLocked())
        return false;
    const std::optional<float> line = gatherLine(game);
    if (!line) return false;
    for (const GameShip* unit : GameUnit::GetAll()) {
        if (ownMobile(*unit) && walkingOn(*unit->mCtrl) && unit->transform().position().z < *line)
            return true;
    }
    return false;
}

// One unit walking past the line is enough to press hold: the units behind it are the ones that
// came out with it, and the units already there stand still anyway.
bool PlayerBot::holdAtLine(const GameScript& game) {
    const std::optional<float> line = gatherLine(game);
    if (!line) return false;
    for (const GameShip* unit : GameUnit::GetAll()) {
        if (!ownMobile(*unit) || !walkingOn(*unit->mCtrl)) continue;
        if (unit->transform().position().z > *line) return pressButton(kHoldButton);
    }
    return false;
}
