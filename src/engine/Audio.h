// The sound output of the program: the one mixer and the device that plays it. Sources and
// one-shots start clips through here; each call takes the device's lock, so the game thread never
// changes a voice while the device mixes. Until a device is installed clips still take voices
// (and isPlaying reports them) but nothing pulls samples, so they never advance.
#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/AudioMixer.h"
#include "engine/MathTypes.h"

class Audio {
  public:
    // Closes the current device and opens `device` on the mixer. When it cannot open, logs one
    // warning with the reason and goes on silently with a NullAudioDevice; false then.
    static bool installDevice(std::unique_ptr<AudioDevice> device);
    // The installed device; nullptr before the first install.
    static AudioDevice* device();
    // Closes the device; clips keep their voices but stop advancing.
    static void closeDevice();

    // Starts `clip` on a voice and tells the device where it sounds. Volume clamped to 0..1.
    static VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                        Vector3 position);
    static void stop(VoiceId id);
    static bool isPlaying(VoiceId id);
    static void setVolume(VoiceId id, float volume);
    static void setLoop(VoiceId id, bool loop);

    // The mixer itself, for the device callback and tests; change it only through the calls
    // above while a device runs.
    static AudioMixer& mixer();

    // Stops every voice and puts the listener back to unpaused, full volume; the device stays.
    static void reset();
};
