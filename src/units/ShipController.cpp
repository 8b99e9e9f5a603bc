// The controller's start, its team messages, leaving play and the frame steps of the unit model.
#include "units/ShipController.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/GameScript.h"
#include "game/GameScriptDmk.h"
#include "game/LevelConf.h"
#include "game/QualityScript.h"
#include "units/GameShip.h"
#include "units/StructureHud.h"

namespace {

// Start gives each unit this many empty capture line slots; a slot's VectorLine is created on
// first use.
constexpr int kCaptureLineSlots = 10;
constexpr float kFireRateSpread = 0.02f;   // fire intervals vary by this much either way
constexpr float kTimerAtStart = 1000.0f;   // "long ago" for the weapon and capture timers
constexpr float kSplashAfterDeath = 2.7f;  // seconds from death to the big splash
constexpr float kBarrierHeight = 0.05f;
constexpr int kAvoidZoneCheckFrame = 21;
constexpr float kHomeEdge = 2.0f;  // a retreating unit stops below this z
constexpr float kInvulnerableHealth = 1000.0f;
constexpr std::string_view kAvoidZone = "AvoidZone";

// Reads the `unitType` string, not `unitTypeNew`; the two are separate fields and nothing here
// keeps them in step.
bool isBuilding(const ShipController& unit) {
    return unit.unitType == "building";
}

// Runs one step that must not stop the frame step; a failure logs `message` alone.
template <class Step>
void guarded(const char* message, Step&& step) {
    // Only std::exception and types derived from it are caught; anything else still leaves the
    // frame step. Nothing is rolled back, so whatever the step changed before it threw stays
    // changed.
    try {
        step();
    } catch (const std::exception&) {
        Debug::LogError(message);
    }
}

// Count-up timers grow by `dt` and are restarted elsewhere, while the two countdowns below run on
// past zero. The caller saves `timerResetShadow` beforehand, because updateShadow needs the value
// from both sides of this step.
void advanceTimers(ShipController& unit, float dt) {
    for (float* timer :
         {&unit.timeSinceFired, &unit.timeSinceAimed, &unit.timeSinceCapturing,
          &unit.timeSinceAttacked, &unit.attackBuffedTime, &unit.goldBuffedTime,
          &unit.timeSinceTriedToFire, &unit.timeSinceSpawn, &unit.timeSincePlayedSound}) {
        *timer += dt;
    }
    unit.timeUntilDestroy -= dt;
    unit.timerResetShadow -= dt;
}

// Structures that stand outside the playing width must not push units away.
void dropAvoidZonesOutsideField(ShipController& unit) {
    const GameScript* game = unit.gameScript.get();
    if (!game || !game->conf) return;
    const float x = unit.mTrans->position().x;
    const float xRange = game->conf->xRange;
    // The edges count as inside: with an xRange of 20, a unit at x = 20 keeps its zones and one at
    // 20.5 loses them.
    if (x <= xRange && x >= -xRange) return;
    for (Collider* collider : unit.GetComponentsInChildren<Collider>(true)) {
        // Matches by substring, so numbered or prefixed zone names count too. The collider is
        // switched off, not destroyed.
        if (collider->name().find(kAvoidZone) != std::string::npos) collider->setEnabled(false);
    }
}

void splashAfterDeath(ShipController& unit, float dt) {
    GameShip& body = *unit.mStats;
    if (!body.mDestroyed) return;
    body.timeSinceDeath += dt;
    // Comparing this frame's time with the last one makes the splash fire once. Going from 2.65 to
    // 2.75 crosses 2.7 and fires; on the next frame the last time is 2.75 and the test fails. It
    // depends on `timeSinceDeathLast` being stored at the end of each pass.
    if (body.timeSinceDeath > kSplashAfterDeath && body.timeSinceDeathLast <= kSplashAfterDeath &&
        unit.gameScript) {
        unit.gameScript->createSplashBigFX(unit.mTrans->position() - 1.5f * unit.mTrans->right());
    }
    body.timeSinceDeathLast = body.timeSinceDeath;
}

// While the timer runs, the shadow is turned toward `shadowLookTarget`. On the one frame where the
// timer runs out, the shared unit shadow material is put back; after that the shadow is left
// alone.
void updateShadow(ShipController& unit, float timerBefore) {
    if (!unit.shadow) return;
    if (unit.timerResetShadow > 0.0f) {
        ShipController::lookAt(*unit.shadow, unit.shadowLookTarget, true);
        return;
    }
    // A timer that was already at or below zero before this frame has had its reset. Going from
    // 0.01 to -0.006 passes this line once; the next frame starts at -0.006 and returns.
    if (timerBefore <= 0.0f) return;
    const GameScriptDmk* dmk = GameScriptDmk::s_Game.get();
    auto* renderer = unit.shadow->gameObject().GetComponent<MeshRenderer>();
    if (dmk && renderer) renderer->setSharedMaterials({dmk->unitShadow});
}

void followTarget(ShipController& unit) {
    if (unit.order == Order::retreat && unit.mTrans->position().z < kHomeEdge)
        unit.setOrder(Order::stop);
    if (!unit.targetUnit) return;
    const GameShip& target = *unit.targetUnit->mStats;
    // An enemy or neutral target, or a friendly one being captured, is still worth going to, so
    // the destination follows it each frame. Once the target is on the unit's own side and not
    // being captured, the unit stops.
    if (target.team != unit.mStats->team || target.beingCaptured) {
        unit.targetPos = unit.targetUnit->transform().position();
    } else {
        unit.setOrder(Order::stop);
    }
}

void move(ShipController& unit, WhichGame variant) {
    if (unit.unitType == "ship") {
        unit.updateMobile();
        // Runs on every second frame only. Start gives `frameCount` a random value, so units do
        // not all do this work on the same frame.
        if (unit.checkBlockingUnits && unit.frameCount % 2 == 0)
            guarded("Exception in processBlockingUnits()",
                    [&unit] { unit.processBlockingUnits(); });
        return;
    }
    if (variant != WhichGame::Saltreign) return;
    if (unit.controlledByInput) {
        unit.UpdateUserInput();
    } else {
        unit.UpdateAIInput();
    }
    unit.UpdateInput();
}

// Switches off only the strip renderers, leaving the objects in place. A unit without these
// children is skipped, and repeating the call while health stays at zero changes nothing.
void hideHazardStrips(const ShipController& unit) {
    for (const char* path : {"HazardStrip1/plane", "HazardStrip2/plane"}) {
        const Transform* strip = unit.transform().find(path);
        if (!strip) continue;
        if (auto* renderer = strip->gameObject().GetComponent<MeshRenderer>())
            renderer->setEnabled(false);
    }
}

// A structure at zero health turns neutral and waits to be captured. False when the unit is
// gone and the frame step must end.
bool fallToZeroHealth(ShipController& unit, WhichGame variant) {
    // In Zephra a building at zero health is destroyed for good, so the caller must not go on with
    // the frame. Other units carry on below and stay in play.
    if (variant == WhichGame::Zephra) {
        if (unit.labelHp) Destroy(*unit.labelHp);
        if (isBuilding(unit)) {
            if (unit.gameScript) unit.gameScript->createDestroyedFX(unit.mTrans->position(), unit);
            Destroy(unit.gameObject());
            return false;
        }
    }
    hideHazardStrips(unit);
    // `hpLastUpdate` still holds last frame's health, so it is above zero only on the frame the
    // unit falls. That keeps the effect and the circle redraw from repeating while the wreck waits
    // at zero.
    if (unit.hpLastUpdate > 0.0f) {
        if (unit.gameScript) unit.gameScript->createDestroyedFX(unit.mTrans->position(), unit);
        if (unit.attackBuff || unit.goldBuff)
            guarded("Exception in makeCircle();", [&unit] { unit.makeCircle(); });
    }
    GameShip& body = *unit.mStats;
    body.team = 0;
    body.beingCaptured = false;
    if (unit.level > unit.minLevel) unit.setLevel(unit.minLevel);
    // Must come after setLevel, which can refill health. With a base health of 100, a neutral
    // Saltreign structure dropping to level 1 is given 50 of 100, and a `minLevel` of 2 would
    // first set it to full. Either way the wreck has to end at zero.
    body.health.x = 0.0f;
    return true;
}

void captureBookkeeping(ShipController& unit) {
    const GameShip& body = *unit.mStats;
    if (body.beingCaptured || body.health.x < body.health.y) {
        // At quality 3 or lower the capture info is refreshed every fourth frame, otherwise every
        // second. An undamaged unit that is not being captured skips it.
        const int every = QualityScript::s_qualityNum <= 3 ? 4 : 2;
        if (unit.frameCount % every == 0) unit.updateCaptureInfo();
    }
    if (unit.frameCount % 10 != 0) return;
    if (unit.attackBuff) unit.updateAttackBuff();
    if (unit.goldBuff) unit.updateGoldBuff();
}

void repairAndOrderNoise(ShipController& unit, WhichGame variant) {
    if (variant == WhichGame::Saltreign) unit.repairStructure();
    if (variant != WhichGame::Dunmarch) return;
    unit.repairStructure();
    unit.orderNoise();  // moves computer units only
}

// A HUD instance under the unit, bound to it; nullptr when the scene has no HUD template or the
// template has no StructureHud. A unit without bars still plays, so failures only warn.
StructureHud* createHud(ShipController& unit, Vector3 localPosition,
                        std::optional<Vector3> localScale = std::nullopt) {
    const GameScript* game = unit.gameScript.get();
    if (!game || !game->hudPrefab) return nullptr;
    try {
        GameObject& instance = Instantiate(*game->hudPrefab, unit.transform().position(),
                                           kIdentityRotation, &unit.transform());
        // The instance is a child of the unit, so this offset is relative to it and the bars
        // travel along. Without a `localScale` the template's own scale stays.
        instance.transform().setLocalPosition(localPosition);
        if (localScale) instance.transform().setLocalScale(*localScale);
        auto* hud = instance.GetComponent<StructureHud>();
        if (hud) hud->ship = Ref<ShipController>(unit);
        return hud;
    } catch (const std::exception& error) {
        Debug::LogWarning(std::string("no bar display for ") + unit.name() + ": " + error.what());
        return nullptr;
    }
}

}  // namespace

std::string_view toString(UnitType value) {
    switch (value) {
        case UnitType::person:
            return "person";
        case UnitType::vehicle:
            return "vehicle";
        case UnitType::building:
            return "building";
    }
    // Reached only by a value outside the enumerators, such as one cast from a bad integer.
    // Leaving out a default case lets a compiler warn when a new enumerator is not handled.
    return "unknown";
}

std::string_view toString(AttackType value) {
    switch (value) {
        case AttackType::bullet:
            return "bullet";
        case AttackType::explosive:
            return "explosive";
        case AttackType::shell:
            return "shell";
    }
    return "unknown";
}

std::string_view toString(WeaponAnimType value) {
    switch (value) {
        case WeaponAnimType::direct:
            return "direct";
        case WeaponAnimType::lob:
            return "lob";
    }
    return "unknown";
}

ShipController* ShipController::Find(const Transform* t) {
    // The search begins at `t` itself, so a child part resolves to the unit that owns it, and a
    // null `t` skips the loop.
    for (; t; t = t->parent()) {
        if (auto* ctrl = t->gameObject().GetComponent<ShipController>()) return ctrl;
    }
    return nullptr;
}

// Built on the first call and shared by all units, with Component's table as its parent. The
// strings are what senders use, as setTeam does with "setTeamMsg", so renaming one breaks its
// senders without a compile error.
const MessageTable& ShipController::messageTable() {
    static const MessageTable table = MessageTable(&Component::messageTable())
                                          .on<&ShipController::setTeam>("setTeam")
                                          .on<&ShipController::setTeamMsg>("setTeamMsg")
                                          .on<&ShipController::preStart>("preStart")
                                          .on<&ShipController::setLevel>("setLevel")
                                          .on<&ShipController::destroyMe>("destroyMe")
                                          .on<&ShipController::setOrder>("setOrder")
                                          .on<&ShipController::DamagedBy>("DamagedBy")
                                          .on<&ShipController::Damaged>("Damaged")
                                          .on<&ShipController::shotHit>("shotHit")
                                          .on<&ShipController::tapped>("tapped");
    return table;
}

void ShipController::Start() {
    uniqueId = 0;
    shadow = Ref<Transform>(transform().find("Shadow"));
    lines.assign(kCaptureLineSlots, LineIndicator{});
    if (isBuilding(*this)) canMove = false;

    mTrans = Ref<Transform>(transform());
    mStats = Ref<GameShip>(GetComponent<GameShip>());
    findCannons();
    // The frame step uses `mStats` and `mTrans` without checking them, so a unit without a body is
    // disabled here before any of that can run.
    if (!mStats) {
        Debug::LogError("unit \"" + name() + "\" has no GameShip body; it stays inert");
        setEnabled(false);
        return;
    }

    const WhichGame variant = GameScript::whichGame;
    if (variant == WhichGame::Dunmarch) {
        // Both bases are taken before the random spread, because setLevel multiplies them. A
        // `fireRate` of 3.0 keeps a base of 3.0 while the unit's own interval lands between 2.98
        // and 3.02.
        baseFireRate = fireRate;
        baseHealth = mStats->health.y;
        // Units of one kind would otherwise fire in step.
        fireRate = fireRate - kFireRateSpread + Random::range(0.0f, 2.0f * kFireRateSpread);
    }

    timeSinceTriedToFire = timeSinceFired = timeSinceAimed = kTimerAtStart;
    timeSinceCapturing = timeSinceAttacked = kTimerAtStart;
    timeSinceSpawn = 0.0f;
    costForLevel = {100, 200, 500};
    mStats->energyGenRate = baseEnergyGenRate;
    // The random start spreads the every-nth-frame work over different frames. It must stay below
    // `kAvoidZoneCheckFrame`: from 20 the first increment gives 21, but a higher start would miss
    // the avoid zone check altogether.
    frameCount = Random::range(0, 20);

    GameObject* gameObjectOfManager = GameObject::Find("_Game");
    gameScript = Ref<GameScript>(
        gameObjectOfManager ? gameObjectOfManager->GetComponent<GameScript>() : nullptr);

    if (isBuilding(*this)) {
        if (variant == WhichGame::Saltreign && gameScript) {
            labelHp = Ref<GameObject>(gameScript->addHealthLabel());
        }
        if (variant == WhichGame::Dunmarch) {
            hud = Ref<StructureHud>(createHud(*this, Vector3(0.0f, 0.5f, 0.0f)));
        }
        // Comes after the HUD is made, since setLevel passes the level on to it, and after
        // `gameScript` and `baseEnergyGenRate` are in place. It also applies the starting level's
        // stats, and does nothing when `maxLevel` is 1 or less.
        setLevel(level);
        updateLabelHpPos();
    } else if (variant == WhichGame::Dunmarch) {
        const float scale = canMoveWhileInteracting ? 3.0f : 2.0f;
        const float hudHeight = canMoveWhileInteracting && deathType == "chopper" ? 1.5f : 1.0f;
        hud = Ref<StructureHud>(createHud(*this, Vector3(0.0f, hudHeight, 0.0f), Vector3(scale)));
        if (hud) {
            hud->hudType = HudType::unit;
            // Mobile units do not go through setLevel here, so the bars must be told the level
            // directly.
            hud->setLevel(level);
        }
    }

    if (trans1 && blockShips) {
        // The position is copied before `trans1` itself is moved. All three parts end on one spot:
        // a `trans1` at (4, 1, 7) puts each of them at (4, 0.05, 7).
        const Vector3 at = trans1->position();
        const Vector3 barrier(at.x, kBarrierHeight, at.z);
        for (const Ref<Transform>& part : {trans1, trans2, trans3}) {
            if (part) part->setPosition(barrier);
        }
    }
    updateSailRenderer();
    if (animatable) {
        if (auto* animation = animatable->gameObject().GetComponent<Animation>())
            animation->Play("aim");
    }
}

// Records the level 1 values that setLevel multiplies. It has to arrive before a level has raised
// them, or the raised values become the base and are multiplied again.
void ShipController::preStart() {
    baseFireRate = fireRate;
    if (!mStats) mStats = Ref<GameShip>(GetComponent<GameShip>());
    if (mStats) baseHealth = mStats->health.y;
}

void ShipController::setTeam(int newTeam) {
    // Any positive reward blocks the change. setTeamMsg has no such check, so calling it directly
    // still changes the team.
    if (rewardForCapture > 0.0f) return;
    // The body's team is set before the broadcast, so components that receive the message already
    // find the new team there.
    setTeamMsg(newTeam);
    BroadcastMessage("setTeamMsg", newTeam);
}

void ShipController::setTeamMsg(int newTeam) {
    if (!mStats) mStats = Ref<GameShip>(GetComponent<GameShip>());
    if (mStats) mStats->team = newTeam;
}

void ShipController::destroyMe() {
    if (labelHp) Destroy(*labelHp);
    Destroy(gameObject());
}

void ShipController::Update() {
    // An exception that gets this far drops the rest of the frame step, and the next frame starts
    // afresh. Steps wrapped in guarded() fail on their own and let the later ones run.
    try {
        UpdateSafe();
    } catch (const std::exception&) {
        Debug::LogError("exception in ShipController Update");
    }
}

// Timers come first, then orders and movement, then zero health, capture and repair, and last the
// labels and bars, which show the settled health. Several steps read values saved earlier in the
// same frame or at the end of the previous one, so moving a step can break another.
void ShipController::UpdateSafe() {
    const float dt = Time::deltaTime();
    const float shadowTimerBefore = timerResetShadow;
    advanceTimers(*this, dt);
    // Taken before any movement, so that wallPush can take this frame's motion back.
    lastPos = mTrans->position();
    // Zero means not numbered yet. A unit without a game script keeps 0.
    if (uniqueId == 0 && gameScript) uniqueId = gameScript->nextUniqueId++;
    const WhichGame variant = GameScript::whichGame;
    // Saltreign units hold no orders or targets, so these are wiped every frame before
    // followTarget reads them.
    if (variant == WhichGame::Saltreign) {
        targetUnit = nullptr;
        order = Order::none;
        targetPos = Vector3(0.0f);
    }
    // The default of -1 means no countdown. When a positive value runs out, the body and this
    // controller are both switched off and the rest of the frame is skipped.
    if (disableInTime > 0.0f) {
        disableInTime -= dt;
        if (disableInTime <= 0.0f) {
            mStats->setEnabled(false);
            setEnabled(false);
            return;
        }
    }
    if (++frameCount == kAvoidZoneCheckFrame) dropAvoidZonesOutsideField(*this);
    splashAfterDeath(*this, dt);
    // A buff flag lapses once its timer passes one second without being restarted.
    if (attackBuffedTime > 1.0f) attackBuffed = false;
    if (goldBuffedTime > 1.0f) goldBuffed = false;
    if (timeUntilDestroy < 0.0f) Destroy(gameObject());
    updateShadow(*this, shadowTimerBefore);
    followTarget(*this);
    UpdateInput();
    move(*this, variant);
    if (blockShips) guarded("Exception in updateBlocker()", [this] { updateBlocker(); });
    guarded("Exception in updateSailRenderer()", [this] { updateSailRenderer(); });
    if (mStats->health.x <= 0.0f && !fallToZeroHealth(*this, variant)) return;
    guarded("Exception near updateCaptureInfo();", [this] { captureBookkeeping(*this); });
    repairAndOrderNoise(*this, variant);
    // Caps what repair added, and also brings an invulnerable unit back down from the 1000 set at
    // the end of the last frame.
    if (mStats->health.x > mStats->health.y) mStats->health.x = mStats->health.y;
    updateCapture();
    updateLabelHp();
    // Saved after the cap and before the invulnerable override, so the next frame compares against
    // the unit's real health.
    hpLastUpdate = mStats->health.x;
    // Comes after the label update and the save above. A unit with a maximum of 300 shows 300 but
    // holds 1000 between frames to absorb damage, and the cap returns it to 300 on the next frame.
    if (invulnerable) mStats->health.x = kInvulnerableHealth;
    try {
        updateHudRotation();
    } catch (const std::exception& error) {
        Debug::LogError(std::string("Error in setting look rotation: ") + error.what());
    }
    // Runs last because it corrects movement that has already been made this frame.
    if (variant == WhichGame::Dunmarch) guarded("Exception in wallPush()", [this] { wallPush(); });
}
