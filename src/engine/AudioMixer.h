// The voices that sound at once and the sum the output device plays.
//
// 32 voices, each a clip with a volume, a read position and a loop flag. The device pulls stereo
// frames with mix(); every voice adds volume x master (the listener's volume) of its clip, mono
// clips to both channels, read at the output rate by linear interpolation when the clip's rate
// differs. While the listener is paused the output is silent and every voice keeps its place.
//
// When a clip starts and all 32 voices are busy, it takes the voice of the one-shot with the
// least time left (the oldest of equals): the sound that would have ended first is the one least
// missed. Looping voices (music) are never taken while a one-shot holds a voice; when every
// voice loops, the quietest loop goes.
//
// The sum passes untouched up to 0.75 in magnitude; above that a soft knee bends it toward 1 so
// that many loud voices at once thicken instead of clipping harshly, and no sample leaves -1..1.
//
// Not thread-safe: the owner serializes calls with the device (see Audio.h). mix() never
// allocates or frees; a finished voice lets go of its clip when the voice is next used.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/AudioClip.h"

// Names one start of a clip on a voice; stale once that voice ends or is taken by another clip.
struct VoiceId {
    std::uint64_t serial = 0;  // 0 never names a voice
    explicit operator bool() const { return serial != 0; }
    bool operator==(const VoiceId&) const = default;
};

class AudioMixer {
  public:
    static constexpr int kVoiceCount = 32;
    static constexpr int kDefaultRate = 48000;
    static constexpr float kLimiterKnee = 0.75f;

    explicit AudioMixer(int outputRate = kDefaultRate);

    int outputRate() const { return mOutputRate; }
    // Frames per second of mix() output; devices set what they obtained (44100, 48000, ...).
    // A rate below 1 is refused with an error.
    void setOutputRate(int rate);

    // Starts `clip` from its first frame at `volume` (clamped to 0..1, not finite as 0); a null
    // id for a null clip.
    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    // Ends the voice at once; a stale id does nothing.
    void stop(VoiceId id);
    void stopAll();
    bool isPlaying(VoiceId id) const;
    void setVolume(VoiceId id, float volume);
    void setLoop(VoiceId id, bool loop);
    int activeVoiceCount() const;

    // Writes `frames` interleaved stereo frames (left, right) to `out`, which holds 2 x frames
    // floats, and moves every voice on. Nothing happens for a null `out` or frames < 1.
    void mix(float* out, int frames);

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // may stay set after the voice ends
        double position = 0.0;                  // in clip frames, 0 <= position < frameCount
        float volume = 1.0f;
        bool loop = false;
        bool active = false;
        std::uint64_t serial = 0;  // the VoiceId of the current (or last) start
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    Voice& freeVoice();
    void mixVoice(Voice& voice, float master, float* out, int frames) const;

    std::array<Voice, kVoiceCount> mVoices;
    std::uint64_t mLastSerial = 0;
    int mOutputRate;
};
