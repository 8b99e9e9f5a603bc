// Reads back the WAV files the game writes with --audio-out: the header's fields and the
// interleaved float samples, so a test checks what the mixer played.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Loads a whole WAV file into memory and walks its chunks into a plain struct. readWav checks the
// RIFF header, then steps from chunk to chunk, with wavLe decoding the little-endian fields. It
// sets valid only at the very end, so a file that stops making sense halfway returns with valid
// false and whatever was filled in so far.
struct WavFile {
    bool valid = false;  // RIFF/WAVE with a float fmt chunk, and the sizes agree with the file
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::uint32_t factFrames = 0;
    std::vector<float> samples;  // interleaved
};

// Works from the highest byte down, so the bytes 10 02 give 0x0210. The cast to unsigned stops a
// byte of 0x80 or more from spreading its sign bit over the rest.
inline std::uint32_t wavLe(const std::vector<char>& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

inline WavFile readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    WavFile wav;
    // The RIFF size leaves out its own tag and size field, hence the 8.
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" ||
        std::string(bytes.data() + 8, 4) != "WAVE" || wavLe(bytes, 4, 4) + 8 != bytes.size())
        return wav;
    bool sawFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        const std::uint32_t size = wavLe(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) return wav;
        if (id == "fmt ") {
            wav.format = static_cast<int>(wavLe(bytes, body, 2));
            wav.channels = static_cast<int>(wavLe(bytes, body + 2, 2));
            wav.rate = static_cast<int>(wavLe(bytes, body + 4, 4));
            wav.bits = static_cast<int>(wavLe(bytes, body + 14, 2));
            sawFormat = true;
        } else if (id == "fact") {
            wav.factFrames = wavLe(bytes, body, 4);
        } else if (id == "data") {
            wav.samples.resize(size / sizeof(float));
            std::memcpy(wav.samples.data(), bytes.data() + body,
                        wav.samples.size() * sizeof(float));
        }
        // Chunks start at even offsets: a body of 5 bytes is followed by one of padding.
        at = body + size + (size % 2);
    }
    wav.valid = sawFormat && wav.format == 3 && wav.bits == 32;
    return wav;
}
