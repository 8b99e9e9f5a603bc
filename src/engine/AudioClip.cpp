/*
 * Checks sound data before a clip is made from it, so the mixer can read clips without checks of
 * its own. create asks clipFault for the first fault found, logs it and returns null, or else
 * moves the data into a shared, constant clip.
 */
#include "engine/AudioClip.h"

#include <cmath>

#include "engine/Debug.h"

namespace {

// Both limits are in Hz and are also spelled out in clipFault's message, so change them together.
constexpr int kMinimumRate = 8000;
constexpr int kMaximumRate = 192000;

// Why `samples` cannot be a clip's data, or empty when it can.
std::string sampleFault(int channels, const std::vector<float>& samples) {
    if (samples.empty()) return "it has no samples";
    // clipFault has already limited channels to 1 or 2, so this never divides by zero. Seven
    // samples in stereo leave one over and are refused.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        return std::to_string(samples.size()) + " samples are not whole frames of " +
               std::to_string(channels) + " channels";
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float s = samples[i];
        // The finite test is needed for NaN, which passes both range comparisons.
        if (!std::isfinite(s) || s < -1.0f || s > 1.0f) {
            return "sample " + std::to_string(i) + " is " + std::to_string(s) + ", outside -1..1";
        }
    }
    return {};
}

std::string clipFault(const std::string& name, int sampleRate, int channels,
                      const std::vector<float>& samples) {
    if (name.empty()) return "it has no name";
    if (sampleRate < kMinimumRate || sampleRate > kMaximumRate) {
        return "its rate " + std::to_string(sampleRate) + " Hz is outside 8000..192000";
    }
    if (channels != 1 && channels != 2) {
        return "it has " + std::to_string(channels) + " channels; a clip has 1 or 2";
    }
    return sampleFault(channels, samples);
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples) {
    const std::string fault = clipFault(name, sampleRate, channels, samples);
    if (!fault.empty()) {
        Debug::LogError("AudioClip \"" + name + "\" refused: " + fault);
        return nullptr;
    }
    // The name and samples are moved only here, after the checks and the error message have
    // finished with them.
    return std::make_shared<const AudioClip>(Token{}, std::move(name), sampleRate, channels,
                                             std::move(samples));
}
