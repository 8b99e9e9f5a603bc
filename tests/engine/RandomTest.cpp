/*
 * Checks the process-wide random generator: that a seed replays its stream, that draws stay within
 * their range, and that they are spread evenly over it. Nearly every test draws from the one
 * shared stream, so the order and number of calls matter, and tests that compare streams seed
 * again first. The int and float forms of range() are tested apart because they treat their upper
 * bound and reversed arguments differently.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/Debug.h"

namespace {

// Random is process-wide; every test starts from a known stream.
class RandomTest : public ::testing::Test {
  protected:
    void SetUp() override { Random::setSeed(1); }
};

// Reseeds the shared generator and leaves it count outputs into the stream, so a caller that wants
// the start of the stream afterwards has to seed again.
std::vector<std::uint32_t> firstOutputs(int seed, std::size_t count) {
    Random::setSeed(seed);
    std::vector<std::uint32_t> outputs(count);
    for (auto& output : outputs)
        output = Random::nextUInt();
    return outputs;
}

static_assert(std::is_same_v<decltype(Random::range(1, 3)), int>);
static_assert(std::is_same_v<decltype(Random::range(1.0f, 3.0f)), float>);

TEST_F(RandomTest, SameSeedReplaysTheSameStream) {
    EXPECT_EQ(firstOutputs(42, 64), firstOutputs(42, 64));
    EXPECT_EQ(firstOutputs(-7, 64), firstOutputs(-7, 64));
}

TEST_F(RandomTest, DifferentSeedsGiveDifferentStreams) {
    EXPECT_NE(firstOutputs(1, 8), firstOutputs(2, 8));
    EXPECT_NE(firstOutputs(1, 8), firstOutputs(-1, 8));
    // Seed 0 must not leave the generator stuck on zeros.
    EXPECT_NE(firstOutputs(0, 8), std::vector<std::uint32_t>(8, 0u));
}

TEST_F(RandomTest, ReseedingRestartsTheStream) {
    Random::setSeed(9);
    const float first = Random::value();
    const int second = Random::range(0, 1000);
    Random::range(-5.0f, 5.0f);
    Random::setSeed(9);
    EXPECT_EQ(Random::value(), first);
    EXPECT_EQ(Random::range(0, 1000), second);
}

// Pins the stream for seed 1: saved replays depend on it, so any change to the generator or
// to the mapping onto ranges has to be deliberate.
TEST_F(RandomTest, SeedOneStreamIsPinned) {
    const std::vector<std::uint32_t> expected = {0x650941bau, 0x54d30301u, 0x25d2f321u,
                                                 0x3fabdca9u, 0x2ab8e0a6u, 0xf9890067u};
    EXPECT_EQ(firstOutputs(1, expected.size()), expected);

    Random::setSeed(1);
    // These follow from the outputs above, scaled to the range: 0x650941ba / 2^32 is about 0.3947,
    // which times 100 gives 39, and in the float range below gives -10 + 0.3947 * 20, about
    // -2.107.
    const std::array<int, 6> expectedInts = {39, 33, 14, 24, 16, 97};
    for (int expectedInt : expectedInts)
        EXPECT_EQ(Random::range(0, 100), expectedInt);

    Random::setSeed(1);
    const std::array<float, 4> expectedFloats = {-2.10655022f, -3.37310338f, -7.04499817f,
                                                 -5.02567768f};
    for (float expectedFloat : expectedFloats)
        EXPECT_EQ(Random::range(-10.0f, 10.0f), expectedFloat);
}

TEST_F(RandomTest, FloatRangeStaysWithinItsBoundsInEitherOrder) {
    struct Case {
        float a, b;
    };
    // The last three pairs are the awkward ones: reversed bounds, bounds so close that rounding
    // could step past them, and a width of 6e38, which overflows a float if computed as high minus
    // low.
    const Case cases[] = {
        {0.0f, 1.0f}, {-3.0f, 2.5f}, {5.0f, -5.0f}, {100.0f, 100.001f}, {-3.0e38f, 3.0e38f}};
    for (const Case& c : cases) {
        const float low = std::fmin(c.a, c.b);
        const float high = std::fmax(c.a, c.b);
        for (int i = 0; i < 10000; ++i) {
            const float drawn = Random::range(c.a, c.b);
            ASSERT_GE(drawn, low) << c.a << ".." << c.b;
            ASSERT_LE(drawn, high) << c.a << ".." << c.b;
        }
    }
}

TEST_F(RandomTest, ValueCoversTheUnitIntervalEvenly) {
    int buckets[10] = {};
    for (int i = 0; i < 100000; ++i) {
        const float drawn = Random::value();
        ASSERT_GE(drawn, 0.0f);
        ASSERT_LE(drawn, 1.0f);
        // value() may return exactly 1, which would index bucket 10, so it is counted in the last
        // bucket.
        ++buckets[std::min(static_cast<int>(drawn * 10.0f), 9)];
    }
    // 100000 draws over ten buckets give 10000 each, with a standard deviation of about 95, so 500
    // leaves ample room for chance.
    for (int count : buckets)
        EXPECT_NEAR(count, 10000, 500);
}

TEST_F(RandomTest, DegenerateFloatRangeReturnsItsBoundWithoutDrawing) {
    EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::range(-0.75f, -0.75f), -0.75f);
    const std::uint32_t next = firstOutputs(1, 1)[0];
    // firstOutputs() has already consumed the output being compared, so the stream is rewound
    // before the degenerate call.
    Random::setSeed(1);
    Random::range(4.0f, 4.0f);
    EXPECT_EQ(Random::nextUInt(), next);
}

TEST_F(RandomTest, NonFiniteFloatBoundsAreReportedAndGiveZero) {
    const std::uint64_t before = Debug::lastSequence();
    EXPECT_EQ(Random::range(NAN, 1.0f), 0.0f);
    EXPECT_EQ(Random::range(0.0f, INFINITY), 0.0f);
    const auto reported = Debug::entriesSince(before);
    // One entry is expected for each bad call. The assertion also guards the index below.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].level, LogLevel::error);
}

TEST_F(RandomTest, IntRangeExcludesItsUpperBoundAndReachesEveryOtherValue) {
    struct Case {
        int a, b;
    };
    const Case cases[] = {{0, 1}, {0, 2}, {1, 3}, {-4, 3}, {10, 17}};
    for (const Case& c : cases) {
        // One counter per value in [a, b). The widest case has seven values, so each expects about
        // 285 of the 2000 draws and a zero means it cannot be reached.
        std::vector<int> hits(c.b - c.a, 0);
        for (int i = 0; i < 2000; ++i) {
            const int drawn = Random::range(c.a, c.b);
            ASSERT_GE(drawn, c.a) << c.a << ".." << c.b;
            ASSERT_LT(drawn, c.b) << c.a << ".." << c.b;
            ++hits[drawn - c.a];
        }
        for (int count : hits)
            EXPECT_GT(count, 0) << c.a << ".." << c.b;
    }
}

TEST_F(RandomTest, EmptyIntRangeReturnsItsLowerBound) {
    EXPECT_EQ(Random::range(5, 5), 5);
    // Reversed int bounds are not swapped as float bounds are: the range counts as empty and the
    // first argument comes back.
    EXPECT_EQ(Random::range(5, 2), 5);
    EXPECT_EQ(Random::range(INT_MAX, INT_MIN), INT_MAX);
}

TEST_F(RandomTest, IntRangeSpanningAllIntsStaysInRange) {
    // The span is 2^32 - 1, too wide for an int. Only the upper bound needs checking, since no int
    // lies below INT_MIN.
    for (int i = 0; i < 10000; ++i)
        EXPECT_LT(Random::range(INT_MIN, INT_MAX), INT_MAX);
}

// A span of three quarters of 2^32 is where the shortcuts show: taking bits modulo the span
// doubles the odds of the lowest third, and scaling without rejection doubles the odds of
// every third value. An unbiased draw gives a third each way.
TEST_F(RandomTest, IntRangeIsUnbiasedForLargeSpans) {
    const int low = INT_MIN;
    const int high = 1 << 30;  // low + 3 * 2^30
    constexpr int kDraws = 30000;
    int inLowestThird = 0;
    int multiplesOfThree = 0;
    for (int i = 0; i < kDraws; ++i) {
        // Subtracting as unsigned avoids signed overflow: a draw of 0 gives offset 2^31, which an
        // int cannot hold.
        const std::uint32_t offset =
            static_cast<std::uint32_t>(Random::range(low, high)) - static_cast<std::uint32_t>(low);
        inLowestThird += offset < (1u << 30) ? 1 : 0;
        multiplesOfThree += offset % 3 == 0 ? 1 : 0;
    }
    // Either shortcut would give about 1/2 in its check. The standard deviation of an unbiased
    // result is near 0.003, so 0.02 separates the two clearly.
    EXPECT_NEAR(inLowestThird / static_cast<double>(kDraws), 1.0 / 3.0, 0.02);
    EXPECT_NEAR(multiplesOfThree / static_cast<double>(kDraws), 1.0 / 3.0, 0.02);
}

}  // namespace
