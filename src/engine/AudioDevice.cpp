/*
 * Numbers each clip start and keeps the latest kCapacity of them, so a reader that remembers the
 * last number it saw can fetch just the newer ones.
 */
#include "engine/AudioDevice.h"

void RecordingAudioDevice::clipStarted(const AudioClip& clip, float volume, Vector3 position) {
    mStarts.push_back({++mLastSequence, clip.name(), volume, position});
    if (mStarts.size() > kCapacity) mStarts.pop_front();
}

std::vector<AudioStart> RecordingAudioDevice::startsSince(std::uint64_t after) const {
    std::vector<AudioStart> picked;
    for (const AudioStart& start : mStarts) {
        if (start.sequence > after) picked.push_back(start);
    }
    return picked;
}
