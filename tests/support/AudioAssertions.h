// Clips with known samples and a way to pull mixed output, shared by the audio tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"

// Every sample `value`, so the mixed output is the gain applied to it.
inline std::shared_ptr<const AudioClip> constantClip(const std::string& name, float value,
                                                     int frames, int rate = 48000) {
    return AudioClip::create(name, rate, 1, std::vector<float>(frames, value));
}

// Frame i holds (i + 1) / 100, so a sample tells where in the clip the mixer was reading.
inline std::shared_ptr<const AudioClip> rampClip(const std::string& name, int frames,
                                                 int rate = 48000) {
    std::vector<float> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(i + 1) / 100.0f;
    return AudioClip::create(name, rate, 1, std::move(samples));
}

// The next `frames` stereo frames of `mixer`, interleaved.
inline std::vector<float> pull(AudioMixer& mixer, int frames) {
    std::vector<float> out(2 * frames, -7.0f);
    mixer.mix(out.data(), frames);
    return out;
}

// The left channel of interleaved stereo.
inline std::vector<float> leftOf(const std::vector<float>& stereo) {
    std::vector<float> left;
    for (std::size_t i = 0; i < stereo.size(); i += 2)
        left.push_back(stereo[i]);
    return left;
}
