/*
 * Sets the master volume and pause as separate atomics, with no ordering between them.
 */
#include "engine/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"

void AudioListener::setVolume(float volume) {
    // std::clamp would return NaN unchanged, so it has to be refused beforehand.
    if (!std::isfinite(volume)) {
        Debug::LogError("AudioListener::setVolume: the volume is not a finite number");
        return;
    }
    s_volume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

void AudioListener::reset() {
    s_pause.store(false, std::memory_order_relaxed);
    s_volume.store(1.0f, std::memory_order_relaxed);
}
