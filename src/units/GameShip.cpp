// The body's frame step: its age, and the death animation that ends a destroyed mobile unit.
#include "units/GameShip.h"

#include <exception>
#include <string>

#include "engine/Animation.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "units/ShipController.h"

namespace {

constexpr float kSinkSpeed = 12.0f;           // units per second
constexpr float kChopperSpinSpeed = 90.0f;    // degrees per second
constexpr float kChopperWreckHeight = -0.5f;  // a falling chopper is removed at or below it
constexpr float kTankShrinkStart = 0.2f;      // seconds after death
constexpr float kTankRemoval = 0.5f;
constexpr float kAnimatedSinkStart = 0.5f;
constexpr float kZephraRemoval = 0.1f;

// A missing model or Animation counts as not playing, so such a unit goes straight on to its
// removal rules.
bool isPlaying(const Ref<Transform>& animatable) {
    if (!animatable) return false;
    const auto* animation = animatable->gameObject().GetComponent<Animation>();
    return animation && animation->isPlaying();
}

void sink(Transform& t, float dt) {
    t.setPosition(t.position() - Vector3(0.0f, kSinkSpeed * dt, 0.0f));
}

}  // namespace

GameShip* GameShip::Find(const Transform* t) {
    for (; t; t = t->parent()) {
        if (auto* ship = t->gameObject().GetComponent<GameShip>()) return ship;
    }
    return nullptr;
}

// Runs from GameUnit::Start. UpdateSafe relies on this controller once the body is destroyed.
void GameShip::OnStart() {
    mCtrl = Ref<ShipController>(GetComponent<ShipController>());
}

void GameShip::Update() {
    try {
        UpdateSafe();
    } catch (const std::exception& error) {
        Debug::LogError(std::string("exception in GameShip Update: ") + error.what());
    }
}

// Ages the body, then leaves living units, capturable ones and buildings alone. A destroyAnimation
// that is still playing also holds everything below back.
void GameShip::UpdateSafe() {
    const float dt = Time::deltaTime();
    timeSinceSpawn += dt;
    if (!mDestroyed || (destroyAnimation && destroyAnimation->isPlaying()) || capturable) return;
    const ShipController& ctrl = *mCtrl;
    if (ctrl.unitType == "building") return;

    if (GameScript::whichGame == WhichGame::Zephra) {
        // timeSinceDeath is only read here; splashAfterDeath() in ShipController.cpp advances it.
        if (timeSinceDeath > kZephraRemoval) Destroy(gameObject());
        return;
    }
    Transform& t = transform();
    // The die clip started by createDestroyedFX keeps the body in the scene. It lies still for
    // half a second, then sinks until the clip ends and the rules below take over.
    if (isPlaying(ctrl.animatable)) {
        if (timeSinceDeath > kAnimatedSinkStart) sink(t, dt);
        return;
    }
    if (ctrl.deathType == "chopper") {
        // From a height of 6 the fall covers 6.5 units at 12 per second and takes about 0.54
        // seconds.
        if (t.position().y > kChopperWreckHeight) {
            sink(t, dt);
            // The axis leans away from z, so the wreck tumbles instead of rolling evenly.
            const Quaternion spin =
                angleAxis(kChopperSpinSpeed * dt, normalized(Vector3(0.4f, 0.0f, 1.0f)));
            t.setRotation(t.rotation() * spin);
            return;
        }
        // The effect needs the wreck's position and controller, so it comes before the removal.
        if (ctrl.gameScript) ctrl.gameScript->createDestroyedFX(t.position(), *mCtrl);
        Destroy(gameObject());
        return;
    }
    // A tank keeps its size for 0.2 s, then shrinks a little each frame until 0.5 s. Over those
    // 0.3 s it loses about 14 percent, since the scale falls by half its value per second.
    if (ctrl.deathType == "tank" && timeSinceDeath < kTankRemoval) {
        if (timeSinceDeath > kTankShrinkStart) t.setLocalScale(t.localScale() * (1.0f - 0.5f * dt));
        return;
    }
    Destroy(gameObject());
}
