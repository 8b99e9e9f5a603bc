// Effects, positional sound and screenshots.
#include "game/GameScript.h"

#include <algorithm>
#include <ctime>

#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/UILabel.h"
#include "engine/Vector.h"
#include "game/NotBuiltYet.h"
#include "game/QualityScript.h"
#include "units/ShipController.h"

namespace {

// Sound keeps full volume this close to the camera, then fades out over the next 100 units.
constexpr float kFullVolumeDistance = 20.0f;
constexpr float kFadeDistance = 100.0f;

// Massed broadsides: one shot sound per 0.02 s, and only three in ten of those that follow
// within 0.2 s.
constexpr float kCannonSilentWindow = 0.02f;
constexpr float kCannonThinWindow = 0.2f;
constexpr float kCannonThinChance = 0.3f;
constexpr float kCannonVolume = 0.7f;
constexpr float kCombatVoiceInterval = 45.0f;
constexpr float kCombatVoiceChance = 0.03f;
constexpr float kFirstCombatVoiceChance = 0.6f;

constexpr int kMinSplashQuality = 3;
constexpr int kMinBigSplashQuality = 2;
constexpr int kMinDestroyedFxQuality = 2;
constexpr float kLandedHeight = 0.05f;  // a chopper this low has come down
const char* const kDieClip = "die";
constexpr float kDieFade = 0.15f;
constexpr float kSecondWreckSoundChance = 0.1f;
constexpr float kThirdWreckSoundChance = 0.12f;

constexpr float kNotificationSeconds = 3.0f;

}  // namespace

void GameScript::showNotification(const std::string& text) {
    timeUntilHideNotifitcationLabel = kNotificationSeconds;
    UILabel* label = notificationLabel.get();
    if (!label) return;
    label->text = text;
    label->gameObject().SetActive(true);
}

void GameScript::PlayClipAtPoint(const ClipPtr& clip, Vector3 position, float volume) {
    if (isMuted) return;
    if (const GameObject* camera = mainCam.get()) {
        const float d = distance(camera->transform().position(), position);
        const float fade = (kFadeDistance - (d - kFullVolumeDistance)) / kFadeDistance;
        if (d > kFullVolumeDistance) volume *= std::clamp(fade, 0.0f, 1.0f);
    }
    if (volume <= 0.0f || !clip) return;
    AudioSource::PlayClipAtPoint(clip, position, volume);
}

void GameScript::playSoundCannonBlast(Vector3 position, GameShip*) {
    if (timeSinceCannonSfx <= kCannonSilentWindow) return;
    if (timeSinceCannonSfx <= kCannonThinWindow && Random::value() >= kCannonThinChance) return;
    PlayClipAtPoint(audioCannon1, position, kCannonVolume);
    if (timeSinceCombatVoice > kCombatVoiceInterval && Random::value() < kCombatVoiceChance) {
        timeSinceCombatVoice = 0.0f;
        const ClipPtr& voice =
            Random::value() < kFirstCombatVoiceChance ? audioCombat : audioCombat2;
        PlayClipAtPoint(voice, position, 1.0f);
    }
    timeSinceCannonSfx = 0.0f;
}

void GameScript::createSplashFX(Vector3 position) {
    if (QualityScript::s_qualityNum < kMinSplashQuality || !splashFX) return;
    Instantiate(*splashFX, position);
}

GameObject* GameScript::addHealthLabel() {
    notBuiltYet("GameScript::addHealthLabel");
    return nullptr;
}

void GameScript::addUpgradeFX(Vector3) {
    notBuiltYet("GameScript::addUpgradeFX");
}

void GameScript::playSoundBuildingUpgrade(Vector3) {
    notBuiltYet("GameScript::playSoundBuildingUpgrade");
}

void GameScript::playSoundBuildingCaptured(Vector3) {
    notBuiltYet("GameScript::playSoundBuildingCaptured");
}

void GameScript::createDestroyedFX(Vector3 position, ShipController& unit) {
    if (QualityScript::s_qualityNum < kMinDestroyedFxQuality) return;
    const auto playDieAudio = [&] {
        if (unit.dieAudio) PlayClipAtPoint(unit.dieAudio, position, 1.0f);
    };
    if (unit.destroyedEffect) {
        const bool landedChopper =
            unit.deathType == "chopper" && position.y <= kLandedHeight && unit.destroyedEffect2;
        Instantiate(landedChopper ? *unit.destroyedEffect2 : *unit.destroyedEffect, position);
        playDieAudio();
        return;
    }
    if (unit.unitType == "building" && whichGame != WhichGame::Zephra) {
        if (buildingDestroyedFX) Instantiate(*buildingDestroyedFX, position);
        PlayClipAtPoint(audioBuildingDestroyed, position, 1.0f);
        return;
    }
    if (!unit.animatable) {
        if (destroyedFX) Instantiate(*destroyedFX, position);
        if (unit.dieAudio)
            playDieAudio();
        else
            playSoundShipDestroyed(position);
        return;
    }
    // The die clip is the last to play, so the body is removed once it ends.
    if (auto* animation = unit.animatable->gameObject().GetComponent<Animation>())
        animation->CrossFade(kDieClip, kDieFade);
    if (unit.shadow) unit.shadow->gameObject().SetActive(false);
    playDieAudio();
}

void GameScript::playSoundShipDestroyed(Vector3 position) {
    PlayClipAtPoint(audioShipDestroyed, position, 1.0f);
    if (Random::value() < kSecondWreckSoundChance) {
        PlayClipAtPoint(audioShipDestroyed2, position, 1.0f);
    } else if (Random::value() < kThirdWreckSoundChance) {
        PlayClipAtPoint(audioShipDestroyed3, position, 1.0f);
    }
}

void GameScript::createSplashBigFX(Vector3 position) {
    if (QualityScript::s_qualityNum < kMinBigSplashQuality || !splashBigFX) return;
    Instantiate(*splashBigFX, position);
}

void GameScript::audioMuteChanged() {
    notBuiltYet("GameScript::audioMuteChanged");
}

void GameScript::musicMuteChanged() {
    notBuiltYet("GameScript::musicMuteChanged");
}

std::string GameScript::ScreenShotName(int, int) {
    notBuiltYet("GameScript::ScreenShotName");
    return {};
}
