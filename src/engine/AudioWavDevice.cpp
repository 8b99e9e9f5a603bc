/*
 * Writes the mix to a WAV file at the pace its caller sets. No thread pulls the sound: each play
 * call mixes the frames for the time passed, appends them as floats and rewrites the header to
 * match, so the sizes in the file keep up with its data. open must come first, since play does
 * nothing without a mixer.
 */
#include "engine/AudioWavDevice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 4;
constexpr int kFrameBytes = kChannels * kBytesPerSample;
constexpr std::uint16_t kFloatFormat = 3;  // WAVE_FORMAT_IEEE_FLOAT
// RIFF header, an 18-byte fmt chunk, the fact chunk that float data needs, the data chunk's head.
constexpr std::uint32_t kHeaderBytes = 12 + 26 + 12 + 8;
constexpr int kChunkFrames = 4096;

// Low byte first, as WAV requires, whatever the byte order of the machine.
void put16(std::ofstream& out, std::uint16_t value) {
    const std::array<char, 2> bytes{static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
    out.write(bytes.data(), bytes.size());
}

void put32(std::ofstream& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xffff));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

void putFloat(std::ofstream& out, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    put32(out, bits);
}

}  // namespace

WavAudioDevice::WavAudioDevice(std::filesystem::path path) : mPath(std::move(path)) {}

bool WavAudioDevice::open(AudioMixer& mixer) {
    mFile.open(mPath, std::ios::binary | std::ios::trunc);
    if (!mFile) {
        mError = "cannot write the sound file " + mPath.string();
        return false;
    }
    mixer.setOutputRate(kRate);
    mMixer = &mixer;
    writeHeader();
    return static_cast<bool>(mFile);
}

void WavAudioDevice::play(double seconds) {
    // The negated test also turns away NaN, which would spoil the running total for good.
    if (!mMixer || !(seconds > 0.0) || !std::isfinite(seconds)) return;
    // Counted from the total time, so rounding never builds up over a long run.
    mSeconds += seconds;
    // At 44100 frames a second, three calls of 0.1 ms would give 4, 5 and 4 frames, from totals of
    // 4.41, 8.82 and 13.23.
    const std::int64_t frames = std::llround(mSeconds * kRate) - mFrames;
    for (std::int64_t done = 0; done < frames;) {
        // 10000 frames go out as 4096, 4096 and 1808, which keeps the buffer small however long
        // the call.
        const int chunk = static_cast<int>(std::min<std::int64_t>(kChunkFrames, frames - done));
        mBuffer.resize(static_cast<std::size_t>(chunk) * kChannels);
        mMixer->mix(mBuffer.data(), chunk);
        for (float sample : mBuffer)
            putFloat(mFile, sample);
        done += chunk;
    }
    mFrames += frames;
    writeHeader();
}

void WavAudioDevice::writeHeader() {
    // A WAV file counts its size in 32 bits; beyond that (some six hours) the header stays full.
    constexpr auto kMaxData = std::numeric_limits<std::uint32_t>::max() - kHeaderBytes;
    const auto dataBytes =
        static_cast<std::uint32_t>(std::min<std::int64_t>(mFrames * kFrameBytes, kMaxData));
    mFile.seekp(0);
    mFile.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file, so it is 50 plus the data.
    put32(mFile, kHeaderBytes - 8 + dataBytes);
    mFile.write("WAVEfmt ", 8);
    put32(mFile, 18);
    put16(mFile, kFloatFormat);
    put16(mFile, kChannels);
    put32(mFile, kRate);
    put32(mFile, kRate * kFrameBytes);
    put16(mFile, kFrameBytes);
    put16(mFile, 8 * kBytesPerSample);
    // The length of the format extension, here empty; this field makes the chunk 18 bytes instead
    // of 16.
    put16(mFile, 0);
    mFile.write("fact", 4);
    put32(mFile, 4);
    put32(mFile, dataBytes / kFrameBytes);
    mFile.write("data", 4);
    put32(mFile, dataBytes);
    // Back to the end, so the next samples follow the earlier ones instead of overwriting them.
    mFile.seekp(0, std::ios::end);
    mFile.flush();
}
