// A sound held in memory: interleaved float PCM that the mixer reads while it plays. Clips never
// change once made, so one clip is shared by every source and voice that plays it.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

class AudioClip {
  public:
    // The clip, or nullptr with an error logged when the data cannot be one: an empty name, a
    // rate outside 8000..192000 Hz, channels other than 1 or 2, no samples, a sample count that
    // is not whole frames, or a sample that is not finite or lies outside -1..1.
    static std::shared_ptr<const AudioClip> create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples);

    const std::string& name() const { return mName; }
    int sampleRate() const { return mSampleRate; }  // frames per second
    int channels() const { return mChannels; }      // 1 (mono) or 2 (left, right)
    int frameCount() const { return static_cast<int>(mSamples.size()) / mChannels; }
    float length() const { return static_cast<float>(frameCount()) / mSampleRate; }  // seconds
    // frameCount() * channels() samples, channel by channel within each frame, all in -1..1.
    std::span<const float> samples() const { return mSamples; }

  private:
    struct Token {
        explicit Token() = default;
    };

  public:
    // create() only; the token keeps the checks from being bypassed.
    AudioClip(Token, std::string name, int sampleRate, int channels, std::vector<float> samples)
        : mName(std::move(name)),
          mSampleRate(sampleRate),
          mChannels(channels),
          mSamples(std::move(samples)) {}

  private:
    std::string mName;
    int mSampleRate;
    int mChannels;
    std::vector<float> mSamples;
};
