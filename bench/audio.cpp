// Start-up cost of the synthesized sounds, and the mixer's cost per device buffer.
//
// Measured on the development machine (Release, 15 cores shared with other builds):
//   BM_SynthesizeAllSounds   ~230 ms for all 13 clips (10 effects ~75 ms, 3 loops ~155 ms)
//   BM_MixFullVoices         ~130 us per 1024-frame buffer (21 ms of sound) with all 32 voices
//                            resampling: well under 1% of a core
#include <benchmark/benchmark.h>

#include <vector>

#include "content/Sounds.h"
#include "engine/AudioMixer.h"
#include "engine/Debug.h"

namespace {

void BM_SynthesizeAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        for (std::string_view name : soundNames())
            benchmark::DoNotOptimize(synthesizeSound(name));
    }
    state.SetLabel("every clip the game ships");
}
BENCHMARK(BM_SynthesizeAllSounds)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SynthesizeOne(benchmark::State& state, std::string_view name) {
    for (auto _ : state)
        benchmark::DoNotOptimize(synthesizeSound(name));
}
BENCHMARK_CAPTURE(BM_SynthesizeOne, explosionBig, "explosionBig")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeOne, musicMenu, "musicMenu")->Unit(benchmark::kMillisecond);

// The worst case of a device callback: every voice busy, every clip at 44.1 kHz into 48 kHz.
void BM_MixFullVoices(benchmark::State& state) {
    Debug::setEcho(false);
    AudioMixer mixer(48000);
    const auto music = synthesizeSound("musicBattle1");
    const auto cannon = synthesizeSound("cannon");
    mixer.play(music, 0.35f, true);
    for (int i = 1; i < AudioMixer::kVoiceCount; ++i)
        mixer.play(cannon, 0.7f, true);
    constexpr int kFrames = 1024;
    std::vector<float> out(2 * kFrames);
    for (auto _ : state) {
        mixer.mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MixFullVoices)->Unit(benchmark::kMicrosecond);

}  // namespace
