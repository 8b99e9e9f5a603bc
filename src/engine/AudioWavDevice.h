// The mix written to a WAV file instead of a sound card, so that a test or a person can check
// what the game played without speakers: 32-bit float stereo at 48 kHz, the mixer's own samples
// unchanged. No thread pulls it: the program calls play() with each frame's real duration, so a
// headless run writes exactly as much sound as it simulated. The header is brought up to date
// after every write, so the file is whole even when the run is cut short.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"

class WavAudioDevice final : public RecordingAudioDevice {
  public:
    static constexpr int kRate = 48000;

    explicit WavAudioDevice(std::filesystem::path path);

    // Creates (or empties) the file; false when it cannot be written.
    bool open(AudioMixer& mixer) override;
    std::string lastError() const override { return mError; }

    // Mixes and writes `seconds` more of sound; fractions of a frame are made up in later calls.
    // Nothing for a duration that is not a positive number.
    void play(double seconds);
    std::int64_t framesWritten() const { return mFrames; }

  private:
    void writeHeader();

    std::filesystem::path mPath;
    std::ofstream mFile;
    AudioMixer* mMixer = nullptr;
    std::int64_t mFrames = 0;
    double mSeconds = 0.0;  // played so far
    std::vector<float> mBuffer;
    std::string mError;
};
