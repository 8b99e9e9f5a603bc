#include "engine/Random.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/Debug.h"

namespace {

// xoshiro128**: four words of state, plain integer arithmetic, so every platform produces the
// same stream.
struct State {
    std::uint32_t words[4];
};

constexpr std::uint64_t splitMix64(std::uint64_t& counter) {
    std::uint64_t z = (counter += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// splitmix spreads even a tiny seed over the whole state. Its two outputs come from distinct
// counters through a bijection, so they are never both zero: xoshiro never starts in the
// all-zero state it could not leave.
constexpr State seeded(int seed) {
    std::uint64_t counter = static_cast<std::uint32_t>(seed);
    const std::uint64_t low = splitMix64(counter);
    const std::uint64_t high = splitMix64(counter);
    return State{{static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
                  static_cast<std::uint32_t>(high), static_cast<std::uint32_t>(high >> 32)}};
}

// Constant-initialised, so code running before main already sees the default stream.
constinit State g_state = seeded(1);

// Lemire's multiply-and-reject: maps 32 random bits onto [0, span) without modulo bias.
std::uint32_t below(std::uint32_t span) {
    std::uint64_t product = std::uint64_t{Random::nextUInt()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = std::uint64_t{Random::nextUInt()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

}  // namespace

void Random::setSeed(int seed) {
    g_state = seeded(seed);
}

std::uint32_t Random::nextUInt() {
    std::uint32_t* s = g_state.words;
    const std::uint32_t result = std::rotl(s[1] * 5u, 7) * 9u;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = std::rotl(s[3], 11);
    return result;
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by the largest of them makes 1 reachable.
    constexpr float kLargest = 16777215.0f;
    return static_cast<float>(nextUInt() >> 8) / kLargest;
}

float Random::range(float a, float b) {
    if (!std::isfinite(a) || !std::isfinite(b)) {
        Debug::LogError("Random.range: bounds must be finite numbers");
        return 0.0f;
    }
    if (a == b) return a;
    const float t = value();
    // This form cannot overflow for far-apart bounds and gives a and b exactly at t = 0 and 1;
    // the clamp removes rounding that would step just outside.
    const float drawn = a * (1.0f - t) + b * t;
    return std::clamp(drawn, std::min(a, b), std::max(a, b));
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    const std::uint32_t span = static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a);
    return static_cast<int>(static_cast<std::uint32_t>(a) + below(span));
}
