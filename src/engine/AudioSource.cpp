/*
 * Turns calls on a source into starts, stops and volume changes of Audio voices, and keeps the ids
 * needed to reach those voices again. The main clip has one id, and each one-shot is listed beside
 * its own scale. No playing flag is kept: whether something sounds is asked of Audio each time, so
 * a voice that ended by itself needs no notice here.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

void AudioSource::setVolume(float volume) {
    if (!std::isfinite(volume)) {
        Debug::LogError("AudioSource::setVolume on \"" + name() +
                        "\": the volume is not a finite number");
        return;
    }
    mVolume = std::clamp(volume, 0.0f, 1.0f);
    Audio::setVolume(mVoice, mVolume);
    // The scale is stored without the source's volume, so repeated changes don't compound: a shot
    // of scale 0.5 goes to 0.4 at volume 0.8 and returns to 0.5 at volume 1.
    for (const OneShot& shot : mOneShots)
        Audio::setVolume(shot.voice, mVolume * shot.scale);
}

void AudioSource::setLoop(bool loop) {
    mLoop = loop;
    Audio::setLoop(mVoice, loop);
}

bool AudioSource::canPlay(const char* caller) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("AudioSource::") + caller + " on \"" + name() +
                      "\": the source is disabled or its object inactive");
    return false;
}

void AudioSource::Play() {
    if (!mClip || !canPlay("Play")) return;
    // Must come before the next line overwrites mVoice, the only handle on the old voice; a
    // looping clip would otherwise play on beside the new one.
    Audio::stop(mVoice);
    mVoice = Audio::play(mClip, mVolume, mLoop, transform().position());
}

void AudioSource::Stop() {
    Audio::stop(mVoice);
    mVoice = {};
    for (const OneShot& shot : mOneShots)
        Audio::stop(shot.voice);
    mOneShots.clear();
}

bool AudioSource::isPlaying() const {
    if (Audio::isPlaying(mVoice)) return true;
    return std::any_of(mOneShots.begin(), mOneShots.end(),
                       [](const OneShot& shot) { return Audio::isPlaying(shot.voice); });
}

void AudioSource::forgetFinishedOneShots() {
    // Runs before each new one-shot is added, so the list doesn't grow with every shot ever fired.
    // Between those calls it may hold ids of voices that have ended.
    std::erase_if(mOneShots, [](const OneShot& shot) { return !Audio::isPlaying(shot.voice); });
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Debug::LogError("AudioSource::PlayOneShot on \"" + name() + "\": the clip is null");
        return;
    }
    if (!std::isfinite(volumeScale)) {
        Debug::LogError("AudioSource::PlayOneShot on \"" + name() +
                        "\": the volume is not a finite number");
        return;
    }
    if (!canPlay("PlayOneShot")) return;
    forgetFinishedOneShots();
    // A scale of 2 counts as 1, so a one-shot is never started louder than the source's own
    // volume.
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    const VoiceId voice =
        Audio::play(std::move(clip), mVolume * scale, false, transform().position());
    mOneShots.push_back({voice, scale});
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vector3 position,
                                  float volume) {
    if (!clip) {
        Debug::LogError("AudioSource::PlayClipAtPoint: the clip is null");
        return;
    }
    if (!std::isfinite(volume)) {
        Debug::LogError("AudioSource::PlayClipAtPoint \"" + clip->name() +
                        "\": the volume is not a finite number");
        return;
    }
    Audio::play(std::move(clip), volume, false, position);
}

void AudioSource::describe(FieldVisitor& fields) const {
    fields.field("clip", mClip ? std::string_view(mClip->name()) : std::string_view());
    fields.field("volume", mVolume);
    fields.field("loop", mLoop);
    fields.field("isPlaying", isPlaying());
}
