// The controller's start, its team messages, leaving play and the frame steps of the unit model.
#include "units/ShipController.h"

#include <exception>
#include <optional>
#include <string>

#include "engine/Animation.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/GameScript.h"
#include "units/GameShip.h"
#include "units/StructureHud.h"
#include "weapons/Cannon.h"

namespace {

constexpr int kCaptureLineSlots = 10;
constexpr float kFireRateSpread = 0.02f;   // fire intervals vary by this much either way
constexpr float kTimerAtStart = 1000.0f;   // "long ago" for the weapon and capture timers
constexpr float kSplashAfterDeath = 2.7f;  // seconds from death to the big splash
constexpr float kBarrierHeight = 0.05f;

bool isBuilding(const ShipController& unit) {
    return unit.unitType == "building";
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
    for (; t; t = t->parent()) {
        if (auto* ctrl = t->gameObject().GetComponent<ShipController>()) return ctrl;
    }
    return nullptr;
}

const MessageTable& ShipController::messageTable() {
    static const MessageTable table = MessageTable(&Component::messageTable())
                                          .on<&ShipController::setTeam>("setTeam")
                                          .on<&ShipController::setTeamMsg>("setTeamMsg")
                                          .on<&ShipController::preStart>("preStart")
                                          .on<&ShipController::setLevel>("setLevel")
                                          .on<&ShipController::destroyMe>("destroyMe")
                                          .on<&ShipController::setOrder>("setOrder")
                                          .on<&ShipController::DamagedBy>("DamagedBy")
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
    mCannons.clear();
    for (Cannon* cannon : GetComponentsInChildren<Cannon>())
        mCannons.emplace_back(cannon);
    if (!mStats) {
        Debug::LogError("unit \"" + name() + "\" has no GameShip body; it stays inert");
        setEnabled(false);
        return;
    }

    const WhichGame variant = GameScript::whichGame;
    if (variant == WhichGame::Dunmarch) {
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
        setLevel(level);
        updateLabelHpPos();
    } else if (variant == WhichGame::Dunmarch) {
        const float scale = canMoveWhileInteracting ? 3.0f : 2.0f;
        const float hudHeight = canMoveWhileInteracting && deathType == "chopper" ? 1.5f : 1.0f;
        hud = Ref<StructureHud>(createHud(*this, Vector3(0.0f, hudHeight, 0.0f), Vector3(scale)));
        if (hud) {
            hud->hudType = HudType::unit;
            hud->setLevel(level);
        }
    }

    if (trans1 && blockShips) {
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

void ShipController::preStart() {
    baseFireRate = fireRate;
    if (!mStats) mStats = Ref<GameShip>(GetComponent<GameShip>());
    if (mStats) baseHealth = mStats->health.y;
}

void ShipController::setTeam(int newTeam) {
    if (rewardForCapture > 0.0f) return;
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
    try {
        UpdateSafe();
    } catch (const std::exception& error) {
        Debug::LogError(std::string("exception in ShipController Update ") + error.what());
    }
}

void ShipController::UpdateSafe() {
    const float dt = Time::deltaTime();
    for (float* timer : {&timeSinceFired, &timeSinceAimed, &timeSinceCapturing, &timeSinceAttacked,
                         &attackBuffedTime, &goldBuffedTime, &timeSinceTriedToFire, &timeSinceSpawn,
                         &timeSincePlayedSound}) {
        *timer += dt;
    }
    timeUntilDestroy -= dt;
    timerResetShadow -= dt;

    if (uniqueId == 0 && gameScript) uniqueId = gameScript->nextUniqueId++;

    if (disableInTime > 0.0f) {
        disableInTime -= dt;
        if (disableInTime <= 0.0f) {
            mStats->setEnabled(false);
            setEnabled(false);
            return;
        }
    }

    GameShip& body = *mStats;
    if (body.mDestroyed) {
        body.timeSinceDeath += dt;
        if (body.timeSinceDeath > kSplashAfterDeath &&
            body.timeSinceDeathLast <= kSplashAfterDeath) {
            if (gameScript)
                gameScript->createSplashBigFX(mTrans->position() - 1.5f * mTrans->right());
        }
        body.timeSinceDeathLast = body.timeSinceDeath;
    }

    if (timeUntilDestroy < 0.0f) Destroy(gameObject());
}
