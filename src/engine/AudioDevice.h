// Where the mixed sound goes. A device pulls frames from the mixer, on its own thread for a real
// output, and holds a lock that the game thread takes while it changes the mixer's voices.
// A RecordingAudioDevice keeps a record of every clip started, for the harness's state dump:
// NullAudioDevice, which plays nothing, for headless runs, and WavAudioDevice, which writes the
// mix to a file.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/MathTypes.h"

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Starts pulling from `mixer`, which outlives the device, after setting its output rate to
    // what the device obtained. False when no output can be had; lastError() says why.
    virtual bool open(AudioMixer& mixer) = 0;
    virtual std::string lastError() const { return {}; }

    // Held by the game thread around every change to the mixer; never while mixing.
    virtual void lock() {}
    virtual void unlock() {}

    // Told of every clip that starts, with its volume (0..1, before the master volume) and where
    // it sounds (the source's position, or the point of a one-shot at a point).
    virtual void clipStarted(const AudioClip&, float, Vector3) {}
};

// One clip start as a recording device saw it.
struct AudioStart {
    std::uint64_t sequence;  // 1 for the first start this device saw, then increasing by one
    std::string clip;        // the clip's name
    float volume;
    Vector3 position;
};

class RecordingAudioDevice : public AudioDevice {
  public:
    void clipStarted(const AudioClip& clip, float volume, Vector3 position) override;

    // Starts with a sequence number above `after`, oldest first; older ones may have been
    // dropped once the record is full.
    std::vector<AudioStart> startsSince(std::uint64_t after) const;
    std::uint64_t lastSequence() const { return mLastSequence; }

    static constexpr std::size_t kCapacity = 4096;

  private:
    std::deque<AudioStart> mStarts;
    std::uint64_t mLastSequence = 0;
};

class NullAudioDevice final : public RecordingAudioDevice {
  public:
    bool open(AudioMixer&) override { return true; }
};
