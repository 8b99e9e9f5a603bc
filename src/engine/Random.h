// The one source of randomness in game code. Every draw comes from a single seeded stream, so a
// seed replays the same match on any compiler and machine; that is why the generator and the
// mapping onto ranges are written out here rather than taken from <random>, whose distributions
// differ between standard libraries. Draw from the game thread only.
#pragma once

#include <cstdint>

class Random {
  public:
    Random() = delete;

    // Restarts the stream. At program start the stream is the one setSeed(1) gives.
    static void setSeed(int seed);

    // Uniform on [0, 1], both ends included.
    static float value();

    // Uniform between a and b, both ends included, in either order; a without drawing when
    // a == b. Non-finite bounds are reported through Debug and give 0 without drawing.
    static float range(float a, float b);

    // Uniform on [a, b): b itself is never returned. a without drawing when b <= a.
    static int range(int a, int b);

    // The next 32 raw bits of the stream.
    static std::uint32_t nextUInt();
};
