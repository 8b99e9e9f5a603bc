// How a Zephra wave ends. The computer sends its final enemy once, 160 s in, and nothing after
// it. The player clears the wave once that enemy has been sent and every alien is gone or has
// sailed past to the near edge beside the towns. Five minutes into the wave it is decided all the
// same, so that aliens left stuck among the rocks cannot keep it open: cleared while half of the
// player's structures still stand, lost when the aliens have overrun more. The wave is lost
// at once when the player holds no structure any more. An alien that breaks through the row of
// towns to the near edge crashes into the nearest structure and takes it down with it: one alien
// slipping through a gap in the row costs a town, not the wave. A cleared wave moves the stored
// wave number on by one.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
constexpr float kWaveHeldAt = 300.0f;  // level time: 140 s after the final enemy
constexpr int kOverrunShare = 2;       // fewer than one in this many structures left: overrun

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

int structuresHeld() {
    return static_cast<int>(std::ranges::count_if(
        GameUnit::GetAll(), [](const GameShip* unit) { return isPlayerStructure(*unit); }));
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

bool insideTheRow(std::pair<float, float> span, float x) {
    return x >= span.first - kRowReach && x <= span.second + kRowReach;
}

GameShip* nearestStructure(Vector3 to) {
    GameShip* nearest = nullptr;
    float best = 0.0f;
    for (GameShip* unit : GameUnit::GetAll()) {
        if (!isPlayerStructure(*unit) || !unit->mTrans) continue;
        const float away = glm::length(unit->mTrans->position() - to);
        if (nearest && away >= best) continue;
        nearest = unit;
        best = away;
    }
    return nearest;
}

// The alien is spent in the crash, so it counts once.
void crash(GameShip& alien) {
    if (GameShip* structure = nearestStructure(alien.mTrans->position()))
        structure->ApplyDamage(structure->health.x, &alien.gameObject());
    alien.health.x = 0.0f;
    if (alien.mCtrl) alien.mCtrl->destroyMe();
}

void crashBreakthroughs(const GameScript& game) {
    const auto span = rowSpan();
    if (!span) return;
    std::vector<GameShip*> through;
    for (GameShip* unit : GameUnit::GetAll())
        if (isAlien(*unit) && pastTheTowns(game, *unit) &&
            insideTheRow(*span, unit->mTrans->position().x))
            through.push_back(unit);
    for (GameShip* alien : through)
        crash(*alien);
}

}  // namespace

void GameScript::checkWaveOutcome() {
    if (teamWon != 0 || !conf || conf->levelType != 1 || !GameZephra::s_GameZephra) return;
    // Counted before the crashes, so that one taking the last town still loses; a scene that
    // never had towns (its wave state lacks the template) is not lost for that.
    waveStructuresHeld = std::max(waveStructuresHeld, structuresHeld());
    crashBreakthroughs(*this);
    const int held = structuresHeld();
    if (waveStructuresHeld > 0 && held == 0) {
        notifyTeamWon(kComputer);
        return;
    }
    if (!finalEnemySent) return;
    if (!anyAlienLeft(*this)) {
        notifyTeamWon(kPlayer);
        return;
    }
    if (levelTime < kWaveHeldAt) return;
    const bool overrun = held * kOverrunShare < waveStructuresHeld;
    notifyTeamWon(overrun ? kComputer : kPlayer);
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
