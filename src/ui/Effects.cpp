// Effects, positional sound and screenshots.
#include "game/GameScript.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/ScreenCapture.h"
#include "engine/Transform.h"
#include "engine/UILabel.h"
#include "engine/Vector.h"
#include "game/QualityScript.h"
#include "game/SettingKeys.h"
#include "units/ShipController.h"

namespace {

// Sound keeps full volume this close to the camera, then fades out over the next 100 units.
constexpr float kFullVolumeDistance = 20.0f;
constexpr float kFadeDistance = 100.0f;

// Massed broadsides: one shot sound per 0.02 s, and only three in ten of those that follow
// within 0.2 s.
constexpr float kCannonSilentWindow = 0.02f;
// Between the two windows a shot must win a draw to be heard; past 0.2 s it plays without one.
constexpr float kCannonThinWindow = 0.2f;
constexpr float kCannonThinChance = 0.3f;
constexpr float kCannonVolume = 0.7f;
constexpr float kCombatVoiceInterval = 45.0f;
constexpr float kCombatVoiceChance = 0.03f;
// Chance that audioCombat is picked; the remaining 0.4 goes to audioCombat2.
constexpr float kFirstCombatVoiceChance = 0.6f;

constexpr int kMinSplashQuality = 3;
constexpr int kMinBigSplashQuality = 2;
constexpr int kMinDestroyedFxQuality = 2;
constexpr int kMinUpgradeFxQuality = 2;
constexpr int kTutorialUpgradeStep = 9;  // the step that waits for the player's first upgrade
constexpr float kLandedHeight = 0.05f;   // a chopper this low has come down
const char* const kDieClip = "die";
constexpr float kDieFade = 0.15f;
constexpr float kSecondWreckSoundChance = 0.1f;
constexpr float kThirdWreckSoundChance = 0.12f;

constexpr float kNotificationSeconds = 3.0f;

// The label template is one virtual pixel high; this makes its text 28.
constexpr Vector3 kHealthLabelScale{28.0f, 28.0f, 1.0f};

constexpr float kMusicVolume = 0.35f;
constexpr float kDunmarchMusicVolume = 0.4f;

}  // namespace

// Restarts the full countdown on each call, so a second message replaces the first and gets its
// own three seconds. The countdown is set even when there is no label to show.
void GameScript::showNotification(const std::string& text) {
    timeUntilHideNotifitcationLabel = kNotificationSeconds;
    UILabel* label = notificationLabel.get();
    if (!label) return;
    label->text = text;
    label->gameObject().SetActive(true);
}

// A volume above 1 from a caller's sums plays at full volume. A volume that is not a number plays
// nothing, and so does a point too far off to measure (not finite), which no one could hear.
void GameScript::PlayClipAtPoint(const ClipPtr& clip, Vector3 position, float volume) {
    if (isMuted || !std::isfinite(volume)) return;
    volume = std::min(volume, 1.0f);
    if (const GameObject* camera = mainCam.get()) {
        const float d = distance(camera->transform().position(), position);
        if (!std::isfinite(d)) return;
        const float fade = (kFadeDistance - (d - kFullVolumeDistance)) / kFadeDistance;
        if (d > kFullVolumeDistance) volume *= std::clamp(fade, 0.0f, 1.0f);
    }
    if (volume <= 0.0f || !clip) return;
    AudioSource::PlayClipAtPoint(clip, position, volume);
}

// Only a shot that gets past both gates resets timeSinceCannonSfx. A dropped shot leaves the timer
// running, so steady fire cannot keep pushing the next sound away.
void GameScript::playSoundCannonBlast(Vector3 position, GameShip*) {
    if (timeSinceCannonSfx <= kCannonSilentWindow) return;
    if (timeSinceCannonSfx <= kCannonThinWindow && Random::value() >= kCannonThinChance) return;
    PlayClipAtPoint(audioCannon1, position, kCannonVolume);
    // A shout needs a shot that passed the gates, 45 seconds since the last shout and a 3 in 100
    // draw, so battles are voiced rarely and never on a thinned-out shot.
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

// Null without a template or a panel to hold it: the structure then shows no label.
GameObject* GameScript::addHealthLabel() {
    GameObject* panel = uiPanel.get();
    if (!healthLabelPrefab || !panel) return nullptr;
    GameObject& label =
        Instantiate(*healthLabelPrefab, Vector3(0.0f), kIdentityRotation, &panel->transform());
    label.transform().setLocalScale(kHealthLabelScale);
    return &label;
}

// The tutorial's upgrade step waits for this, so it moves on even when the sparkle is skipped.
void GameScript::addUpgradeFX(Vector3 position) {
    if (QualityScript::s_qualityNum >= kMinUpgradeFxQuality && UpgradeFX)
        Instantiate(*UpgradeFX, position);
    if (tutorialStep == kTutorialUpgradeStep) nextTutorialStep();
}

void GameScript::playSoundBuildingUpgrade(Vector3 position) {
    PlayClipAtPoint(audioBuildingUpgrade, position, 1.0f);
}

void GameScript::playSoundBuildingCaptured(Vector3 position) {
    PlayClipAtPoint(audioCaptured, position, 1.0f);
}

// Picks the first matching case: the unit's own effect, a building, a model without animation, or
// an animated body that plays its death. The quality gate comes first, so below quality 2 the
// death sounds and the die clip are skipped too.
void GameScript::createDestroyedFX(Vector3 position, ShipController& unit) {
    if (QualityScript::s_qualityNum < kMinDestroyedFxQuality) return;
    const auto playDieAudio = [&] {
        if (unit.dieAudio) PlayClipAtPoint(unit.dieAudio, position, 1.0f);
    };
    if (unit.destroyedEffect) {
        // The second effect is for a chopper that is already down. GameShip::UpdateSafe calls this
        // once the wreck is at -0.5 or lower, which passes the height test. The flag includes the
        // null test, so the dereference below it holds.
        const bool landedChopper =
            unit.deathType == "chopper" && position.y <= kLandedHeight && unit.destroyedEffect2;
        Instantiate(landedChopper ? *unit.destroyedEffect2 : *unit.destroyedEffect, position);
        playDieAudio();
        return;
    }
    // In Zephra a building without its own effect goes on to the cases below, as other units do.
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
    // The body stays in the scene while its die clip plays, so its shadow is hidden here and not
    // left on the ground.
    if (unit.shadow) unit.shadow->gameObject().SetActive(false);
    playDieAudio();
}

// The main sound plays each time, with at most one extra on top. The third sound is drawn only
// after the second has lost, so its real chance is 0.9 * 0.12, about 11 percent.
void GameScript::playSoundShipDestroyed(Vector3 position) {
    PlayClipAtPoint(audioShipDestroyed, position, 1.0f);
    if (Random::value() < kSecondWreckSoundChance) {
        PlayClipAtPoint(audioShipDestroyed2, position, 1.0f);
    } else if (Random::value() < kThirdWreckSoundChance) {
        PlayClipAtPoint(audioShipDestroyed3, position, 1.0f);
    }
}

// The threshold is one lower than for the small splash: at quality 2 only the big one appears.
void GameScript::createSplashBigFX(Vector3 position) {
    if (QualityScript::s_qualityNum < kMinBigSplashQuality || !splashBigFX) return;
    Instantiate(*splashBigFX, position);
}

// Pausing the listener also holds the music and the sounds already under way.
void GameScript::audioMuteChanged() {
    isMuted = storedInt(Setting::muted) != 0;
    AudioListener::setPause(isMuted);
    AudioListener::setVolume(isMuted ? 0.0f : 1.0f);
}

void GameScript::musicMuteChanged() {
    AudioSource* music = bgMusicSource.get();
    if (!music) return;
    if (storedInt(Setting::music) == 0) {
        music->Stop();
        return;
    }
    music->setVolume(playing(WhichGame::Dunmarch) ? kDunmarchMusicVolume : kMusicVolume);
    music->Play();
}

std::string GameScript::ScreenShotName(int width, int height) {
    const std::string stem = "screenshot-" + std::to_string(width) + "x" + std::to_string(height);
    return ScreenCapture::freeName(PlayerPrefs::dataDirectory(), stem);
}
