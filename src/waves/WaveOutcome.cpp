// How a Zephra wave ends. The computer sends its final enemy once, 160 s in, and nothing after
// it, so a wave has a fixed length: the player clears it once that enemy has been sent and every
// alien is gone; the towns fall when the player holds no structure any more or an alien gets
// through to the near edge. A cleared wave moves the stored wave number on by one.
#include <string>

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
// The field holds the computer's units 3 short of the player's edge: one standing there has got
// through.
constexpr float kEdgeReach = 3.5f;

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

bool anyAlienLeft() {
    for (const GameShip* unit : GameUnit::GetAll())
        if (isAlien(*unit)) return true;
    return false;
}

bool alienThrough(const GameScript& game) {
    for (const GameShip* unit : GameUnit::GetAll())
        if (isAlien(*unit) && unit->mTrans && unit->mTrans->position().z <= game.zMin + kEdgeReach)
            return true;
    return false;
}

bool holdsStructure() {
    for (const GameShip* unit : GameUnit::GetAll())
        if (isPlayerStructure(*unit)) return true;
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
    if (townsFallen(*this) || alienThrough(*this)) {
        notifyTeamWon(kComputer);
        return;
    }
    if (finalEnemySent && !anyAlienLeft()) notifyTeamWon(kPlayer);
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
