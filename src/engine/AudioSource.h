// A component that plays clips from its object's position: one main clip (music, a looping
// sound) started with Play, and any number of fire-and-forget one-shots on top. Everything it
// plays pauses with the listener. Disabling or destroying the source stops all of it.
#pragma once

#include <memory>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"

class AudioSource final : public Component {
  public:
    AudioSource() = default;

    // The main clip; may be null. A new clip sounds from the next Play.
    const std::shared_ptr<const AudioClip>& clip() const { return mClip; }
    void setClip(std::shared_ptr<const AudioClip> clip) { mClip = std::move(clip); }

    // 0..1, applied at once to everything this source plays (one-shots keep their own scale).
    float volume() const { return mVolume; }
    // Clamped to 0..1; a value that is not finite is refused with an error.
    void setVolume(float volume);

    // Whether the main clip starts over when it ends; applied at once to a playing clip.
    bool loop() const { return mLoop; }
    void setLoop(bool loop);

    // Starts the main clip from its beginning, cutting it if it was playing. Nothing without a
    // clip; a warning on a source that is disabled or on an inactive object.
    void Play();
    // Stops the main clip and the one-shots.
    void Stop();
    // Whether the main clip or a one-shot still has a voice (paused ones included).
    bool isPlaying() const;

    // Plays `clip` once at volume() x `volumeScale` without touching the main clip. An error for
    // a null clip, a warning on a disabled source.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // Plays `clip` once at `position` at `volume` (0..1), owned by no source, so nothing stops it
    // early but the end of the clip or a voice shortage. Distance does not fade it: callers fade
    // before they call. An error for a null clip or a volume that is not finite.
    static void PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vector3 position,
                                float volume = 1.0f);

    void OnDisable() override { Stop(); }
    void describe(FieldVisitor& fields) const override;

  private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };

    bool canPlay(const char* caller) const;
    void forgetFinishedOneShots();

    std::shared_ptr<const AudioClip> mClip;
    float mVolume = 1.0f;
    bool mLoop = false;
    VoiceId mVoice;                  // the main clip's voice; stale once it ends
    std::vector<OneShot> mOneShots;  // started and maybe still sounding
};
