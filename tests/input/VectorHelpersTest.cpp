// The manager's vector helpers: the side test, the signed angle units steer by, and the NaN check
// that keeps a broken rotation from being applied.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "engine/Debug.h"
#include "game/GameScript.h"
#include "support/EngineFixture.h"

namespace {

struct SignedAngleCase {
    Vector3 from;
    Vector3 to;
    // The expected angle with its sign: positive to the right, negative to the left.
    float degrees;
};

// Prints both vectors when a case fails, so it can be recognised without counting through the
// list.
void PrintTo(const SignedAngleCase& c, std::ostream* os) {
    *os << "(" << c.from.x << "," << c.from.y << "," << c.from.z << ") to (" << c.to.x << ","
        << c.to.y << "," << c.to.z << ")";
}

class SignedAngleTest : public ::testing::TestWithParam<SignedAngleCase> {};

// Turning from +z to +x is a right turn seen from above and gives +90; the reverse turn gives -90.
TEST_P(SignedAngleTest, IsPositiveTurningRightSeenFromAbove) {
    const SignedAngleCase& c = GetParam();
    EXPECT_NEAR(GameScript::angleBetweenSigned(c.from, c.to), c.degrees, 1e-3f);
}

// A result of 0 does not prove that the directions agree: straight ahead, straight behind and a
// vector without a direction all give it.
INSTANTIATE_TEST_SUITE_P(Cases, SignedAngleTest,
                         ::testing::Values(SignedAngleCase{{0, 0, 1}, {1, 0, 0}, 90.0f},
                                           SignedAngleCase{{0, 0, 1}, {-1, 0, 0}, -90.0f},
                                           // Straight behind has no side.
                                           SignedAngleCase{{0, 0, 1}, {0, 0, -1}, 0.0f},
                                           SignedAngleCase{{0, 0, 1}, {0, 0, 5}, 0.0f},
                                           // Lengths do not matter, only directions.
                                           SignedAngleCase{{0, 0, 2}, {3, 0, 3}, 45.0f},
                                           SignedAngleCase{{1, 0, 0}, {0, 0, 1}, -90.0f},
                                           // Height changes the size of the angle, not its side.
                                           SignedAngleCase{{0, 0, 1}, {1, 1.41421356f, 0}, 90.0f},
                                           // A vector too short to have a direction gives no angle.
                                           SignedAngleCase{{0, 0, 1}, {0, 0, 0}, 0.0f},
                                           SignedAngleCase{{1e-9f, 0, 0}, {0, 0, 1e-9f}, 0.0f}));

// The results are exactly 1, -1 or 0 and follow the sign of up · (forward × target). For +z and +x
// the cross product is (0, 1, 0), so the answer is 1, and turning up over makes it -1. The target
// (0, 7, 3) is higher but to neither side, so it gives 0.
TEST(AngleDirTest, NamesTheSideAboutTheGivenUp) {
    const Vector3 up(0, 1, 0);
    EXPECT_EQ(GameScript::AngleDir({0, 0, 1}, {1, 0, 0}, up), 1.0f);
    EXPECT_EQ(GameScript::AngleDir({0, 0, 1}, {-1, 0, 5}, up), -1.0f);
    EXPECT_EQ(GameScript::AngleDir({0, 0, 1}, {0, 0, -1}, up), 0.0f);
    EXPECT_EQ(GameScript::AngleDir({0, 0, 1}, {0, 7, 3}, up), 0.0f);
    EXPECT_EQ(GameScript::AngleDir({0, 0, 1}, {1, 0, 0}, -up), -1.0f);
}

class QuatIsValidTest : public EngineTest {
  protected:
    // Matches the exact text as well as the level, so unrelated warnings are not counted.
    int warningsNamingNaN() const {
        int count = 0;
        for (const LogEntry& entry : Debug::entriesSince(mark)) {
            if (entry.level == LogLevel::warning && entry.text == "Quaternion has NaN value")
                ++count;
        }
        return count;
    }
    // Set when the fixture is constructed, which happens anew for each test, so one test's
    // warnings do not reach another's count.
    std::uint64_t mark = Debug::lastSequence();
};

TEST_F(QuatIsValidTest, ANaNInAnyComponentFailsWithAWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(GameScript::quatIsValid(Quaternion(nan, 0, 0, 0)));
    EXPECT_FALSE(GameScript::quatIsValid(Quaternion(1, nan, 0, 0)));
    EXPECT_FALSE(GameScript::quatIsValid(Quaternion(1, 0, nan, 0)));
    EXPECT_FALSE(GameScript::quatIsValid(Quaternion(1, 0, 0, nan)));
    // One warning for each of the four calls above, each with its NaN in a different component.
    EXPECT_EQ(warningsNamingNaN(), 4);
}

TEST_F(QuatIsValidTest, InfinitiesAndOrdinaryRotationsPassSilently) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(GameScript::quatIsValid(kIdentityRotation));
    // Only NaN is rejected. Infinities and the all-zero quaternion pass, so a true result does not
    // promise a unit-length rotation.
    EXPECT_TRUE(GameScript::quatIsValid(Quaternion(inf, 0, -inf, 0)));
    EXPECT_TRUE(GameScript::quatIsValid(Quaternion(0, 0, 0, 0)));
    EXPECT_EQ(warningsNamingNaN(), 0);
}

}  // namespace
