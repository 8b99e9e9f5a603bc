#include "engine/AudioSdlDevice.h"

#include <SDL.h>

namespace {

constexpr int kRequestedRate = 48000;
constexpr Uint16 kBufferFrames = 1024;  // about 21 ms at 48 kHz

// SDL calls this on its audio thread with the device lock held, so the game thread's changes
// (made under SdlAudioDevice::lock) never interleave with a mix.
void SDLCALL fillStream(void* mixer, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    static_cast<AudioMixer*>(mixer)->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    if (mDevice == 0) return;
    SDL_CloseAudioDevice(mDevice);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::open(AudioMixer& mixer) {
    if (mDevice != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        mError = std::string("SDL audio did not start: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kRequestedRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = fillStream;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    // Only the rate may differ: SDL converts any other format for us.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (mDevice == 0) {
        mError = std::string("no sound output could be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer.setOutputRate(obtained.freq);
    SDL_PauseAudioDevice(mDevice, 0);
    return true;
}

void SdlAudioDevice::lock() {
    if (mDevice != 0) SDL_LockAudioDevice(mDevice);
}

void SdlAudioDevice::unlock() {
    if (mDevice != 0) SDL_UnlockAudioDevice(mDevice);
}
