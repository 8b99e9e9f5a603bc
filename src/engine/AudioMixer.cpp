/*
 * Mixes a fixed set of voices into interleaved stereo. play claims a voice and hands out its new
 * serial as the id, and the other calls look the voice up by that serial, so an old id cannot
 * reach a voice that has been reused. mix adds up the active voices, each resampled from its
 * clip's rate to the output rate, and limits the sum. The class does no locking, so the caller
 * must keep voice changes and mixing apart.
 */
#include "engine/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/AudioListener.h"
#include "engine/Debug.h"

namespace {

float clampVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

// Identity below the knee, then a tanh curve that leaves the knee with slope 1 and flattens out
// toward 1, which it never passes.
float softLimit(float sample) {
    constexpr float knee = AudioMixer::kLimiterKnee;
    const float magnitude = std::fabs(sample);
    if (magnitude <= knee) return sample;
    const float bent = knee + (1.0f - knee) * std::tanh((magnitude - knee) / (1.0f - knee));
    // The curve works on the magnitude and the sign is put back here, so negative samples bend as
    // a mirror image.
    return std::copysign(bent, sample);
}

struct Frame {
    float left;
    float right;
};

Frame frameAt(const AudioClip& clip, int index) {
    const float* data = clip.samples().data();
    if (clip.channels() == 1) return {data[index], data[index]};
    return {data[2 * index], data[2 * index + 1]};
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

AudioMixer::AudioMixer(int outputRate) : mOutputRate(outputRate > 0 ? outputRate : kDefaultRate) {}

void AudioMixer::setOutputRate(int rate) {
    if (rate < 1) {
        Debug::LogError("AudioMixer::setOutputRate: " + std::to_string(rate) +
                        " is not a rate; it stays " + std::to_string(mOutputRate));
        return;
    }
    // Voice positions count clip frames, not output frames, so sounds already playing carry on
    // from the same place.
    mOutputRate = rate;
}

VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) return {};
    Voice& voice = freeVoice();
    voice.clip = std::move(clip);
    voice.position = 0.0;
    voice.volume = clampVolume(volume);
    voice.loop = loop;
    voice.active = true;
    voice.serial = ++mLastSerial;
    return VoiceId{voice.serial};
}

// Always yields a voice, taking one in use when none is free. One-shots go first, the one nearest
// its end; if all voices loop, the quietest goes. Ties go to the lower serial, which is the older
// voice.
AudioMixer::Voice& AudioMixer::freeVoice() {
    for (Voice& voice : mVoices) {
        if (!voice.active) return voice;
    }
    Voice* chosen = nullptr;
    double chosenLeft = std::numeric_limits<double>::infinity();
    for (Voice& voice : mVoices) {
        if (voice.loop) continue;
        // Compared in seconds because clip rates differ: 11025 frames left at 44100 Hz is 0.25 s,
        // less than 8000 frames at 16000 Hz, which is 0.5 s.
        const double left = (voice.clip->frameCount() - voice.position) / voice.clip->sampleRate();
        if (!chosen || left < chosenLeft || (left == chosenLeft && voice.serial < chosen->serial)) {
            chosen = &voice;
            chosenLeft = left;
        }
    }
    if (chosen) return *chosen;
    chosen = &mVoices[0];
    for (Voice& voice : mVoices) {
        if (voice.volume < chosen->volume ||
            (voice.volume == chosen->volume && voice.serial < chosen->serial)) {
            chosen = &voice;
        }
    }
    return *chosen;
}

AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    if (!id) return nullptr;
    for (Voice& voice : mVoices) {
        // The active test matters because a voice that ended keeps its serial until it is reused.
        if (voice.active && voice.serial == id.serial) return &voice;
    }
    return nullptr;
}

// Casting const away is sound here, as the other overload changes nothing.
const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->find(id);
}

void AudioMixer::stop(VoiceId id) {
    Voice* voice = find(id);
    if (!voice) return;
    voice->active = false;
    voice->clip.reset();
}

void AudioMixer::stopAll() {
    for (Voice& voice : mVoices) {
        voice.active = false;
        voice.clip.reset();
    }
}

// Stays true while the listener is paused, since a paused voice keeps its place and remains
// active.
bool AudioMixer::isPlaying(VoiceId id) const {
    return find(id) != nullptr;
}

void AudioMixer::setVolume(VoiceId id, float volume) {
    if (Voice* voice = find(id)) voice->volume = clampVolume(volume);
}

void AudioMixer::setLoop(VoiceId id, bool loop) {
    if (Voice* voice = find(id)) voice->loop = loop;
}

int AudioMixer::activeVoiceCount() const {
    return static_cast<int>(
        std::count_if(mVoices.begin(), mVoices.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::mix(float* out, int frames) {
    if (!out || frames < 1) return;
    // The buffer is cleared before the pause test, so a paused mix delivers silence, and the early
    // return leaves every position where it was.
    std::fill_n(out, 2 * static_cast<std::size_t>(frames), 0.0f);
    if (AudioListener::pause()) return;
    const float master = AudioListener::volume();
    for (Voice& voice : mVoices) {
        if (voice.active) mixVoice(voice, master, out, frames);
    }
    // Limiting comes after all voices are added, because voices that are each in range can sum
    // beyond it: 0.7 + 0.7 = 1.4.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = softLimit(out[i]);
}

void AudioMixer::mixVoice(Voice& voice, float master, float* out, int frames) const {
    const AudioClip& clip = *voice.clip;
    const int length = clip.frameCount();
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output advances by 0.5, so every
    // second output frame falls between two clip frames.
    const double step = static_cast<double>(clip.sampleRate()) / mOutputRate;
    const float gain = voice.volume * master;
    for (int i = 0; i < frames; ++i) {
        // The position is below length at the top of each pass, so index is a valid frame. At
        // position 1.25 the output is three quarters frame 1 and one quarter frame 2.
        const int index = static_cast<int>(voice.position);
        const float t = static_cast<float>(voice.position - index);
        const Frame here = frameAt(clip, index);
        // Past the last frame a one-shot fades toward silence and a loop toward its start.
        Frame next{0.0f, 0.0f};
        if (index + 1 < length) {
            next = frameAt(clip, index + 1);
        } else if (voice.loop) {
            next = frameAt(clip, 0);
        }
        out[2 * i] += gain * lerp(here.left, next.left, t);
        out[2 * i + 1] += gain * lerp(here.right, next.right, t);
        voice.position += step;
        if (voice.position < length) continue;
        if (!voice.loop) {
            // The clip reference stays with the voice until the voice is reused or stopAll runs.
            voice.active = false;
            return;
        }
        // The overshoot is kept so the loop stays in time: with length 100, position 100.5 becomes
        // 0.5. fmod also copes with a step longer than the clip.
        voice.position = std::fmod(voice.position, static_cast<double>(length));
    }
}
