/*
 * Owns the program's single mixer and output device and passes the game's sound calls on to them.
 * Calls that touch voices go through DeviceLock, because a device may be mixing on its own thread
 * at that moment. Voices live in the mixer, so they survive a change or loss of device.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioListener.h"
#include "engine/Debug.h"

namespace {

// The device is declared last so that it closes, and its callback stops, before the mixer goes.
struct Output {
    AudioMixer mixer;
    std::unique_ptr<AudioDevice> device;
};

Output& output() {
    static Output state;
    return state;
}

// Holds the device's lock for one scope and does nothing when there is no device. The pointer is
// kept from construction so that the same device is unlocked; the device must not be replaced
// while a lock exists.
class DeviceLock {
  public:
    DeviceLock() : mDevice(output().device.get()) {
        if (mDevice) mDevice->lock();
    }
    ~DeviceLock() {
        if (mDevice) mDevice->unlock();
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    AudioDevice* mDevice;
};

}  // namespace

bool Audio::installDevice(std::unique_ptr<AudioDevice> device) {
    // The old device goes before the new one is looked at, so even a null argument leaves none
    // installed.
    closeDevice();
    if (!device) {
        Debug::LogError("Audio::installDevice: the device is null");
        return false;
    }
    Output& out = output();
    if (device->open(out.mixer)) {
        out.device = std::move(device);
        return true;
    }
    Debug::LogWarning("audio: " + device->lastError() + "; the game goes on without sound");
    out.device = std::make_unique<NullAudioDevice>();
    out.device->open(out.mixer);
    return false;
}

AudioDevice* Audio::device() {
    return output().device.get();
}

void Audio::closeDevice() {
    output().device.reset();
}

VoiceId Audio::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                    Vector3 position) {
    if (!clip) return {};
    // Clamping would let NaN through, so a volume that is not finite becomes 0; 1.5 becomes 1.
    const float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    DeviceLock lock;
    // The position goes to the device alone; the mixer plays the clip without it.
    if (AudioDevice* device = output().device.get()) device->clipStarted(*clip, level, position);
    return output().mixer.play(std::move(clip), level, loop);
}

void Audio::stop(VoiceId id) {
    DeviceLock lock;
    output().mixer.stop(id);
}

// A read needs the lock too, since mixing ends voices when their clips run out.
bool Audio::isPlaying(VoiceId id) {
    DeviceLock lock;
    return output().mixer.isPlaying(id);
}

void Audio::setVolume(VoiceId id, float volume) {
    DeviceLock lock;
    output().mixer.setVolume(id, volume);
}

void Audio::setLoop(VoiceId id, bool loop) {
    DeviceLock lock;
    output().mixer.setLoop(id, loop);
}

AudioMixer& Audio::mixer() {
    return output().mixer;
}

void Audio::reset() {
    {
        // The inner scope releases the lock before the listener is reset, whose atomics do not
        // need it.
        DeviceLock lock;
        output().mixer.stopAll();
    }
    AudioListener::reset();
}
