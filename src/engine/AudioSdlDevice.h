// The sound card through SDL2: a float stereo stream at the rate the system prefers (asked for
// 48 kHz, 44.1 kHz and others accepted), whose callback runs the mixer under SDL's audio lock.
#pragma once

#include <cstdint>
#include <string>

#include "engine/AudioDevice.h"

class SdlAudioDevice final : public AudioDevice {
  public:
    SdlAudioDevice() = default;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;  // closes the stream

    // Opens the default output with SDL's audio subsystem; false when there is none to open.
    bool open(AudioMixer& mixer) override;
    std::string lastError() const override { return mError; }
    void lock() override;
    void unlock() override;

  private:
    std::uint32_t mDevice = 0;  // SDL's device id; 0 while closed
    std::string mError;
};
