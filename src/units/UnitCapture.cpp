// Capture, repair and area buffs.
#include <exception>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "game/QualityScript.h"
#include "game/VariantTable.h"
#include "units/GameShip.h"
#include "units/GameUnit.h"
#include "units/ShipController.h"

namespace {

constexpr float kCaptureRadiusSqr = 256.0f;  // 16 around the structure
constexpr float kTooCloseSqr = 0.01f;        // the structure itself, or a unit stuck inside it
constexpr float kTooClose = 0.01f;
constexpr float kCaptureRestartHealth = 5.0f;
constexpr float kCaptureFillRate = 10.0f;  // per second per unit of net weight
constexpr float kPlayerEdge = -0.5f;       // a computer capture below this z wins
constexpr Color kComputerLine{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kPlayerLine{0.0f, 0.0f, 1.0f, 1.0f};

// The low quality levels keep a captured reward on the field longer, so the capture reads.
float rewardVanishDelay() {
    return QualityScript::s_qualityNum <= 3 ? 1.0f : 0.5f;
}

bool isLiveUnit(const GameShip& unit) {
    return unit.mTrans && unit.health.x > 0.0f && unit.mCtrl;
}

void showStrip(const ShipController& unit, const char* path) {
    const Transform* strip = unit.transform().find(path);
    if (!strip) return;
    if (auto* renderer = strip->gameObject().GetComponent<MeshRenderer>())
        renderer->setEnabled(true);
}

// Needs unit.gameScript, which both calls in markOwner test first. The winning structure is stored
// before the message goes out, so a handler can already read it.
void tellManagerTeamWon(ShipController& unit, int team) {
    GameScript& game = *unit.gameScript;
    game.gameWinUnit = Ref<ShipController>(unit);
    game.gameObject().SendMessage("notifyTeamWon", team);
}

// Pays once: the reward is zeroed, so a later capture returns at the first test. Structures
// without a reward leave there too, and their timeUntilDestroy stays untouched.
void payReward(ShipController& unit, int team) {
    if (unit.rewardForCapture <= 0.0f) return;
    if (unit.gameScript) unit.gameScript->addEnergy(unit.rewardForCapture, team);
    unit.rewardForCapture = 0.0f;
    unit.invulnerable = true;
    unit.timeUntilDestroy = rewardVanishDelay();
}

// The new owner's strip shows; a structure beyond the loser's edge ends the match.
void markOwner(ShipController& unit, int team) {
    const float z = unit.mTrans->position().z;
    if (team == 2) {
        showStrip(unit, "HazardStrip2/plane");
        if (z < kPlayerEdge && unit.gameScript) tellManagerTeamWon(unit, 2);
    } else if (team == 1) {
        showStrip(unit, "HazardStrip1/plane");
        if (unit.gameScript && z > unit.gameScript->zMax) tellManagerTeamWon(unit, 1);
    }
}

// Runs when updateCapture finds the health at its maximum. The team was switched when the capture
// began, so body.team is already the new owner here.
void completeCapture(ShipController& unit) {
    GameShip& body = *unit.mStats;
    body.health.x = body.health.y;
    body.beingCaptured = false;
    if (unit.gameScript) unit.gameScript->playSoundBuildingCaptured(unit.mTrans->position());
    payReward(unit, body.team);
    if (unit.attackBuff || unit.goldBuff) {
        // A failed circle is only logged; if the exception escaped, markOwner below would be
        // skipped and a winning capture would not be announced.
        try {
            unit.makeCircle();
        } catch (const std::exception&) {
            Debug::LogError("Exception in makeCircle();");
        }
    }
    markOwner(unit, body.team);
}

// Calls renew on each live unit of the buffer's team within range, except the buffer itself. No
// list is kept: a unit that walks out is simply no longer renewed.
template <class Renew>
void buffFriendsInRange(const ShipController& buffer, float range, Renew renew) {
    const GameShip& own = *buffer.mStats;
    const Vector3 at = buffer.mTrans->position();
    for (GameShip* other : GameUnit::GetAll()) {
        if (other == &own || !isLiveUnit(*other) || other->mCtrl->unitType.empty()) continue;
        const float d = distance(other->mTrans->position(), at);
        if (d < kTooClose || d > range || other->team != own.team) continue;
        renew(*other->mCtrl);
    }
}

}  // namespace

// True for whatever cannot count towards a capture, such as this structure itself, the dead and
// anything that cannot move. False also promises that mTrans and mCtrl are set, which
// updateCaptureInfo relies on.
bool ShipController::exitCaptureTestEarly(const GameShip* unit) const {
    if (!unit || unit == mStats.get()) return true;
    if (!unit->mTrans || unit->health.x <= 0.0f) return true;
    const ShipController* ctrl = unit->mCtrl.get();
    return !ctrl || ctrl->unitType.empty() || !ctrl->canMove;
}

// Sums captureFactor per team over the units in reach and stores the leader and its margin, which
// repairStructure and updateCapture use. Weights 3 and 1 give team 1 a lead of 2; equal weights
// give team 0 and a margin of 0.
void ShipController::updateCaptureInfo() {
    int weight1 = 0;
    int weight2 = 0;
    const Vector3 at = mTrans->position();
    const bool capturing = mStats->beingCaptured;
    const bool needsSight = GameScript::whichGame != WhichGame::Saltreign;
    for (GameShip* other : GameUnit::GetAll()) {
        if (exitCaptureTestEarly(other)) continue;
        const float d2 = sqrMagnitude(other->mTrans->position() - at);
        if (d2 > kCaptureRadiusSqr || d2 < kTooCloseSqr) continue;
        if (needsSight && !lineOfSiteToUnit(*other)) continue;
        ShipController& capturer = *other->mCtrl;
        // Restarting this clock puts a computer-steered ship's throttle under the capture rules
        // for the next half second, whichever side it is on.
        if (capturing) capturer.timeSinceCapturing = 0.0f;
        if (other->team == 1) weight1 += capturer.captureFactor;
        if (other->team == 2) weight2 += capturer.captureFactor;
        if (!capturing) continue;
        if (other->team == 1) addLine(other->gameObject(), kPlayerLine);
        if (other->team == 2) addLine(other->gameObject(), kComputerLine);
    }
    if (weight1 > weight2) {
        teamWithMostCloseUnits = 1;
        numNetCloseUnits = weight1 - weight2;
    } else if (weight2 > weight1) {
        teamWithMostCloseUnits = 2;
        numNetCloseUnits = weight2 - weight1;
    } else {
        teamWithMostCloseUnits = 0;
        numNetCloseUnits = 0;
    }
}

void ShipController::repairStructure() {
    GameShip& body = *mStats;
    if (body.team <= 0 || body.beingCaptured || unitType != "building") return;
    const VariantConstants& rates = thisVariant();
    const float dt = Time::deltaTime();
    body.health.x += rates.repairRate * dt;
    // Only the owner's lead speeds repair: a margin of 2 adds twice repairRatePerUnit per second,
    // while a tie or an enemy lead leaves the base rate.
    if (teamWithMostCloseUnits == body.team)
        body.health.x += rates.repairRatePerUnit * dt * float(numNetCloseUnits);
}

// Ownership passes at zero health, before the refill. With no leader the structure turns neutral
// and is tried again on the next call. From 5 health a lead of 2 adds 20 a second, so a maximum of
// 100 takes 4.75 seconds. When the new owner loses the lead, filling pauses, and damage back to
// zero hands the structure to whoever leads then.
void ShipController::updateCapture() {
    GameShip& body = *mStats;
    if (body.health.x <= 0.0f && body.capturable) {
        body.team = teamWithMostCloseUnits;
        if (body.team > 0) {
            body.health.x = kCaptureRestartHealth;
            body.beingCaptured = true;
        }
    }
    if (!body.beingCaptured) return;
    if (teamWithMostCloseUnits == body.team)
        body.health.x += Time::deltaTime() * kCaptureFillRate * float(numNetCloseUnits);
    if (body.health.x >= body.health.y) completeCapture(*this);
}

void ShipController::updateAttackBuff() {
    if (!mStats || mStats->beingCaptured) return;
    buffFriendsInRange(*this, attackBuffRange, [](ShipController& friendly) {
        friendly.attackBuffedTime = 0.0f;
        friendly.attackBuffed = true;
    });
}

void ShipController::updateGoldBuff() {
    if (!mStats) return;
    buffFriendsInRange(*this, goldBuffRange, [](ShipController& friendly) {
        friendly.goldBuffedTime = 0.0f;
        friendly.goldBuffed = true;
    });
}

// Counts heads, not captureFactor, and gives 0 for a null unit or a tie. It is more than a query:
// each unit counted has timeSinceCapturing reset, which can change its throttle in UpdateAIInput.
int GameUnit::FindTeamWithMostUnits(const GameUnit* myUnit, float maxRange) {
    if (!myUnit) return 0;
    const Vector3 at = myUnit->transform().position();
    int count1 = 0;
    int count2 = 0;
    for (GameShip* other : mList) {
        if (other == myUnit || !isLiveUnit(*other) || other->mCtrl->unitType == "building")
            continue;
        const float d = distance(other->mTrans->position(), at);
        if (d > maxRange || d < kTooClose) continue;
        other->mCtrl->timeSinceCapturing = 0.0f;
        if (other->team == 1) ++count1;
        if (other->team == 2) ++count2;
    }
    if (count1 > count2) return 1;
    if (count2 > count1) return 2;
    return 0;
}
