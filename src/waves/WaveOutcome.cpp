// How a Zephra wave ends. The computer sends its final enemy once, 160 s in, and nothing after
// it. The player clears the wave once that enemy has been sent and every alien is gone or has
// sailed past to the near edge beside the towns, or by holding the towns until four minutes into
// the wave, so that aliens left stuck among the rocks cannot keep a wave open; the wave is lost
// when the player holds no structure any more or an alien breaks through the row of towns to
// the near edge. A cleared wave moves the stored wave number on by one.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/Transform.h"
#include "game/GameScript.h"
#include "game/LevelConf.h"
#include "game/SettingKeys.h"
#include "game/StoredCount.h"
#include "units/GameShip.h"
#include "units/GameUnit.h"
#include "units/ShipController.h"
#include "waves/GameZephra.h"

namespace {

constexpr int kComputer = 2;
constexpr int kPlayer = 1;
// The field holds the computer's units 3 short of the player's edge: one standing there has
// sailed past the towns, which aliens launched beside the row do, and can do no more harm.
constexpr float kEdgeReach = 3.5f;
constexpr float kRowReach = 2.5f;      // half a town's slot: the row's ends reach this far out
constexpr float kWaveHeldAt = 240.0f;  // level time: 80 s after the final enemy

bool standing(const GameShip& unit) {
    return unit.health.x > 0.0f && !unit.mDestroyed;
}

// Aliens are the computer's moving units; a town the aliens took stands still and does not hold
// the wave open. One launched this frame has no controller linked yet and counts all the same.
bool isAlien(const GameShip& unit) {
    return standing(unit) && unit.team == kComputer &&
           (!unit.mCtrl || unit.mCtrl->unitType != "building");
}

bool isPlayerStructure(const GameShip& unit) {
    return standing(unit) && unit.team == kPlayer && unit.mCtrl &&
           unit.mCtrl->unitType == "building";
}

bool pastTheTowns(const GameScript& game, const GameShip& alien) {
    return alien.mTrans && alien.mTrans->position().z <= game.zMin + kEdgeReach;
}

bool anyAlienLeft(const GameScript& game) {
    for (const GameShip* unit : GameUnit::GetAll())
        if (isAlien(*unit) && !pastTheTowns(game, *unit)) return true;
    return false;
}

bool holdsStructure() {
    for (const GameShip* unit : GameUnit::GetAll())
        if (isPlayerStructure(*unit)) return true;
    return false;
}

// How far across the player's structures stand; empty when none does.
std::optional<std::pair<float, float>> rowSpan() {
    std::optional<std::pair<float, float>> span;
    for (const GameShip* unit : GameUnit::GetAll()) {
        if (!isPlayerStructure(*unit) || !unit->mTrans) continue;
        const float x = unit->mTrans->position().x;
        span =
            span ? std::pair(std::min(span->first, x), std::max(span->second, x)) : std::pair(x, x);
    }
    return span;
}

bool brokenThrough(const GameScript& game) {
    const auto span = rowSpan();
    if (!span) return false;
    for (const GameShip* unit : GameUnit::GetAll()) {
        if (!isAlien(*unit) || !pastTheTowns(game, *unit)) continue;
        const float x = unit->mTrans->position().x;
        if (x >= span->first - kRowReach && x <= span->second + kRowReach) return true;
    }
    return false;
}

// A scene that never had towns (its wave state lacks the template) is not lost for that.
bool townsFallen(GameScript& game) {
    const bool held = holdsStructure();
    if (held) game.wavePlayerHeldStructure = true;
    return !held && game.wavePlayerHeldStructure;
}

}  // namespace

void GameScript::checkWaveOutcome() {
    if (teamWon != 0 || !conf || conf->levelType != 1 || !GameZephra::s_GameZephra) return;
    if (townsFallen(*this) || brokenThrough(*this)) {
        notifyTeamWon(kComputer);
        return;
    }
    if (finalEnemySent && (levelTime >= kWaveHeldAt || !anyAlienLeft(*this)))
        notifyTeamWon(kPlayer);
}

// Counted from the wave that was played, not from the store, so the number moves on by one for
// the wave whatever else has written it since.
void GameScript::finishWonWave() {
    const GameZephra* waves = GameZephra::s_GameZephra.get();
    if (!waves) return;
    endMessage = "Wave " + std::to_string(waves->level) + " cleared!";
    storeInt(Setting::level, plusOneSaturated(waves->level));
    saveSettings();
}
