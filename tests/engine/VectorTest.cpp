/*
 * Pins down the vector and rotation helpers: angles in degrees, lengths, motion steps, and
 * quaternions built from Euler angles, axes and directions. The axes are +x right, +y up and +z
 * forward, and a positive yaw turns forward to the right. Much of the weight is on degenerate
 * input, such as zero or parallel vectors, where a helper has to return a defined value and not
 * NaN. Results that should come back untouched are compared exactly, computed ones through near()
 * and sameTurn().
 */
#include "engine/Vector.h"

#include "support/VectorAssertions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtx/string_cast.hpp>
#include <ostream>

namespace {

constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};
constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};

// Tighter than the shared default: these helpers should be exact to float rounding.
::testing::AssertionResult near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    return nearVector(actual, expected, tolerance);
}

::testing::AssertionResult sameTurn(Quaternion actual, Quaternion expected,
                                    float tolerance = 1e-5f) {
    return sameRotation(actual, expected, tolerance);
}

// A quaternion off unit length distorts the vectors it turns, so the tests of degenerate
// directions check this as well as where forward ends up.
bool isUnit(Quaternion q) {
    return std::fabs(glm::length(q) - 1.0f) < 1e-5f;
}

// Difference between two angles in degrees, the short way round.
float degreesApart(float a, float b) {
    // For 350 and 10 the difference is 340, and the smaller of 340 and 20 is 20.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::fmin(d, 360.0f - d);
}

// Rounding takes the cosine between this and its multiples by ±3 just past ±1.
const Vector3 kSkew{0.3f, 0.2f, 0.9f};

// The unsigned angle ignores the axis. The signed one is positive when the turn from the first
// vector to the second runs about the axis, as forward to right does about up.
struct AngleCase {
    Vector3 from, to, axis;
    float unsignedDegrees, signedDegrees;
};

// GoogleTest finds this by argument lookup, so a failing row prints its vectors and not its raw
// bytes.
void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << glm::to_string(c.from) << " to " << glm::to_string(c.to) << " about "
        << glm::to_string(c.axis);
}

class VectorAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(VectorAngleTest, MatchesTable) {
    const AngleCase& c = GetParam();
    // The tolerance is wide because a cosine near ±1 is coarse: one float step, about 6e-8,
    // already moves the angle by about 0.02 degrees.
    EXPECT_NEAR(angle(c.from, c.to), c.unsignedDegrees, 0.03f);
    // Opposite vectors have no meaningful cross product: -180 and 180 are the same answer.
    EXPECT_LT(degreesApart(signedAngle(c.from, c.to, c.axis), c.signedDegrees), 0.03f);
    EXPECT_LE(std::fabs(signedAngle(c.from, c.to, c.axis)), 180.0f);
}

// Length must not matter, hence the pair of lengths 100 and 0.5. Vectors of length 1e-8 count as
// having no direction and give 0, while 1e-7 still gives the true 90, so the cut-off lies between
// them.
INSTANTIATE_TEST_SUITE_P(
    Cases, VectorAngleTest,
    ::testing::Values(AngleCase{kForward, kRight, kUp, 90.0f, 90.0f},
                      AngleCase{kRight, kForward, kUp, 90.0f, -90.0f},
                      AngleCase{kForward, -kForward, kUp, 180.0f, 180.0f},
                      AngleCase{kForward, {1.0f, 0.0f, 1.0f}, kUp, 45.0f, 45.0f},
                      AngleCase{{100.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -0.5f}, kUp, 90.0f, 90.0f},
                      AngleCase{{0.0f, 0.0f, 0.0f}, kRight, kUp, 0.0f, 0.0f},
                      AngleCase{{1e-8f, 0.0f, 0.0f}, {0.0f, 1e-8f, 0.0f}, kForward, 0.0f, 0.0f},
                      AngleCase{{1e-7f, 0.0f, 0.0f}, {0.0f, 1e-7f, 0.0f}, kForward, 90.0f, 90.0f},
                      // Rounding pushes these cosines past ±1, where an unclamped acos fails.
                      AngleCase{kSkew, kSkew * 3.0f, kUp, 0.0f, 0.0f},
                      AngleCase{kSkew, kSkew * -3.0f, kUp, 180.0f, 180.0f}));

// In two dimensions there is no axis to pass: +x to +y is +90 and the way back is -90. Zero and
// 1e-8 vectors give 0, as in three dimensions.
TEST(Vector2Angle, SignIsCounterClockwise) {
    struct Case {
        Vector2 from, to;
        float unsignedDegrees, signedDegrees;
    };
    const Case cases[] = {
        {{1.0f, 0.0f}, {0.0f, 1.0f}, 90.0f, 90.0f},  {{0.0f, 1.0f}, {1.0f, 0.0f}, 90.0f, -90.0f},
        {{1.0f, 1.0f}, {-2.0f, 2.0f}, 90.0f, 90.0f}, {{1.0f, 0.0f}, {-1.0f, 0.0f}, 180.0f, 180.0f},
        {{0.0f, 0.0f}, {1.0f, 0.0f}, 0.0f, 0.0f},    {{1e-8f, 0.0f}, {0.0f, 1e-8f}, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(angle(c.from, c.to), c.unsignedDegrees, 1e-3f);
        // Compared directly, not modulo 360, so opposite vectors have to give +180 here and never
        // -180.
        EXPECT_NEAR(signedAngle(c.from, c.to), c.signedDegrees, 1e-3f);
    }
}

// A length of 1e-5 still yields the zero vector and 2e-5 is normalised. Callers therefore get
// either a unit vector or exactly zero.
TEST(VectorLength, NormalizedNeedsMoreThanTheDirectionEpsilon) {
    EXPECT_EQ(normalized({1e-5f, 0.0f, 0.0f}), Vector3(0.0f));
    EXPECT_EQ(normalized({0.0f, 0.0f, 0.0f}), Vector3(0.0f));
    EXPECT_TRUE(near(normalized({2e-5f, 0.0f, 0.0f}), kRight));
    EXPECT_TRUE(near(normalized({0.0f, -2e-5f, 0.0f}), -kUp));
    EXPECT_TRUE(near(normalized({3.0f, 4.0f, 0.0f}), {0.6f, 0.8f, 0.0f}));
    // Exact comparison works because the squares are whole numbers: 9 + 16 + 144 = 169, whose root
    // is 13.
    EXPECT_EQ(magnitude({3.0f, 4.0f, 12.0f}), 13.0f);
    EXPECT_EQ(sqrMagnitude({3.0f, 4.0f, 12.0f}), 169.0f);
    EXPECT_EQ(distance({1.0f, 2.0f, 3.0f}, {4.0f, 6.0f, 3.0f}), 5.0f);
}

// The limit applies to the squared length: 0.9e-5 squares to 0.81e-10 and counts as zero, 1.1e-5
// squares to 1.21e-10 and does not.
TEST(VectorLength, ZeroAndApproximatelyUseTheSquaredLengthThreshold) {
    EXPECT_TRUE(isZero({0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(isZero({0.9e-5f, 0.0f, 0.0f}));
    EXPECT_FALSE(isZero({1.1e-5f, 0.0f, 0.0f}));
    EXPECT_FALSE(isZero({0.0f, 0.0f, -1.1e-5f}));
    // Near 2 a float step is about 2.4e-7, fine enough for both offsets to survive being added to
    // y.
    const Vector3 p{1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(approximately(p, p + Vector3{0.0f, 0.9e-5f, 0.0f}));
    EXPECT_FALSE(approximately(p, p + Vector3{0.0f, 1.1e-5f, 0.0f}));
}

TEST(VectorMotion, LerpClampsItsParameter) {
    const Vector3 a{0.0f, 2.0f, 0.0f};
    const Vector3 b{10.0f, 2.0f, -4.0f};
    EXPECT_TRUE(near(lerp(a, b, 0.25f), {2.5f, 2.0f, -1.0f}));
    // A parameter outside 0 to 1 gives an end point, not a point beyond it. The start has to come
    // back exactly, the end only to rounding.
    EXPECT_EQ(lerp(a, b, -1.0f), a);
    EXPECT_TRUE(near(lerp(a, b, 2.0f), b));
}

TEST(VectorMotion, MoveTowardsStopsAtTheTarget) {
    const Vector3 origin{0.0f, 0.0f, 0.0f};
    const Vector3 target{0.0f, 0.0f, 10.0f};
    EXPECT_TRUE(near(moveTowards(origin, target, 3.0f), {0.0f, 0.0f, 3.0f}));
    EXPECT_EQ(moveTowards(origin, target, 20.0f), target);
    // With no distance left, a step found by dividing by that distance would be NaN.
    EXPECT_EQ(moveTowards(target, target, 1.0f), target);
    // A negative step moves away from the target, and no end point stops it.
    EXPECT_TRUE(near(moveTowards(origin, target, -2.0f), {0.0f, 0.0f, -2.0f}));
}

TEST(VectorMotion, ProjectOnPlaneDropsTheNormalComponent) {
    const Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(near(projectOnPlane(v, {0.0f, 5.0f, 0.0f}), {1.0f, 0.0f, 3.0f}));
    // The normal need not have unit length. Here v · n is 4 and n · n is 2, so twice the normal is
    // taken off: (1, 2, 3) - (2, 0, 2) = (-1, 2, 1).
    EXPECT_TRUE(near(projectOnPlane(v, {1.0f, 0.0f, 1.0f}), {-1.0f, 2.0f, 1.0f}));
    // A normal too short to have a direction defines no plane, so the vector comes back unchanged.
    EXPECT_EQ(projectOnPlane(v, {0.0f, 1e-6f, 0.0f}), v);
    EXPECT_EQ(projectOnPlane(v, {0.0f, 0.0f, 0.0f}), v);
}

// A length of 5 limited to 2.5 is halved, and one under the limit is left exactly as it was. A
// negative limit gives zero, where plain scaling would turn the vector round.
TEST(VectorMotion, ClampMagnitudeOnlyShortens) {
    EXPECT_TRUE(near(clampMagnitude({3.0f, 4.0f, 0.0f}, 2.5f), {1.5f, 2.0f, 0.0f}));
    EXPECT_EQ(clampMagnitude({3.0f, 4.0f, 0.0f}, 10.0f), Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(clampMagnitude({3.0f, 4.0f, 0.0f}, -1.0f), Vector3(0.0f));
}

TEST(Rotation, EulerFollowsTheAxisConventionAndOrder) {
    struct Case {
        Vector3 degrees, input, expected;
    };
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, kForward, kRight},
        {{0.0f, -90.0f, 0.0f}, kForward, -kRight},
        {{90.0f, 0.0f, 0.0f}, kForward, -kUp},
        {{0.0f, 0.0f, 90.0f}, kRight, kUp},
        // Roll then pitch then yaw; any other order sends these elsewhere.
        {{90.0f, 90.0f, 0.0f}, kForward, -kUp},
        {{0.0f, 90.0f, 90.0f}, kRight, kUp},
        {{90.0f, 0.0f, 90.0f}, kRight, kForward},
    };
    // Tracing the last row: a roll of 90 takes right to up, then a pitch of 90 takes up to
    // forward. Pitching first would leave right where it is, and the roll would then end at up.
    for (const Case& c : cases) {
        EXPECT_TRUE(near(euler(c.degrees.x, c.degrees.y, c.degrees.z) * c.input, c.expected))
            << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z;
    }
}

// Pitch stays within ±89 here, so each angle can be recovered by itself. Negative input returns in
// the range from 0 up to but not including 360: a yaw of -90 comes back as 270.
TEST(Rotation, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {
        {0.0f, 0.0f, 0.0f},      {0.0f, 180.0f, 0.0f},    {0.0f, 90.0f, 0.0f},
        {0.0f, 270.0f, 0.0f},    {30.0f, 45.0f, 60.0f},   {89.0f, 0.0f, 0.0f},
        {-89.0f, 0.0f, 0.0f},    {89.0f, 200.0f, 10.0f},  {-89.0f, 300.0f, 350.0f},
        {10.0f, -90.0f, -20.0f}, {-45.0f, 180.0f, 180.0f}};
    for (const Vector3& c : cases) {
        const Vector3 back = eulerAngles(euler(c.x, c.y, c.z));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            EXPECT_LT(degreesApart(back[i], c[i]), 1e-3f)
                << "axis " << i << " of " << c.x << ", " << c.y << ", " << c.z;
        }
    }
}

// Straight up or down only yaw and roll together are defined; the angles must still rebuild
// the same rotation.
TEST(Rotation, EulerAnglesRebuildTheRotationAtTheVertical) {
    // At a pitch of 90 only yaw minus roll counts, so yaw 120 with roll 200 is the same turn as
    // yaw 280 with roll 0. The last row is just short of vertical, where the two are barely
    // separable.
    const Vector3 cases[] = {{90.0f, 30.0f, 0.0f},
                             {-90.0f, 0.0f, 45.0f},
                             {90.0f, 120.0f, 200.0f},
                             {89.999f, 10.0f, 20.0f}};
    for (const Vector3& c : cases) {
        const Quaternion q = euler(c.x, c.y, c.z);
        const Vector3 back = eulerAngles(q);
        // The rotations are compared, not the angles, with a looser tolerance than elsewhere.
        EXPECT_TRUE(sameTurn(euler(back.x, back.y, back.z), q, 1e-4f))
            << c.x << ", " << c.y << ", " << c.z;
    }
}

TEST(Rotation, AngleAxisNormalisesItsAxis) {
    EXPECT_TRUE(near(angleAxis(90.0f, {0.0f, 2.0f, 0.0f}) * kForward, kRight));
    // Without an axis there is nothing to turn about, so the angle is ignored.
    EXPECT_TRUE(sameTurn(angleAxis(37.0f, {0.0f, 0.0f, 0.0f}), kIdentityRotation));
}

TEST(Rotation, LookRotationOfCompassDirectionsIsPureYaw) {
    struct Case {
        Vector3 direction;
        float yaw;
    };
    const Case cases[] = {{{0.0f, 0.0f, 1.0f}, 0.0f},    {{1.0f, 0.0f, 1.0f}, 45.0f},
                          {{1.0f, 0.0f, 0.0f}, 90.0f},   {{1.0f, 0.0f, -1.0f}, 135.0f},
                          {{0.0f, 0.0f, -1.0f}, 180.0f}, {{-1.0f, 0.0f, -1.0f}, 225.0f},
                          {{-1.0f, 0.0f, 0.0f}, 270.0f}, {{-1.0f, 0.0f, 1.0f}, 315.0f}};
    // The factor of 5 shows that the direction's length does not matter. Yaw grows clockwise seen
    // from above, so (1, 0, -1), right and back, is 135.
    for (const Case& c : cases) {
        EXPECT_TRUE(sameTurn(lookRotation(c.direction * 5.0f), euler(0.0f, c.yaw, 0.0f)))
            << "yaw " << c.yaw;
        EXPECT_LT(degreesApart(yawOf(c.direction), c.yaw), 1e-4f) << "yaw " << c.yaw;
    }
}

TEST(Rotation, LookRotationKeepsUpAsCloseAsPossible) {
    // This up is already perpendicular to forward, so the rotation can match it exactly.
    const Quaternion rolled = lookRotation(kForward, {1.0f, 1.0f, 0.0f});
    EXPECT_TRUE(near(rolled * kForward, kForward));
    EXPECT_TRUE(near(rolled * kUp, normalized({1.0f, 1.0f, 0.0f})));

    // The default up is not perpendicular to a climbing direction. Taking off its part along (0,
    // 1, 1) leaves (0, 0.5, -0.5), which normalised is the up expected below.
    const Vector3 climbing = normalized({0.0f, 1.0f, 1.0f});
    const Quaternion pitched = lookRotation(climbing);
    EXPECT_TRUE(near(pitched * kForward, climbing));
    EXPECT_TRUE(near(pitched * kUp, normalized({0.0f, 1.0f, -1.0f})));
}

TEST(Rotation, LookRotationWithoutDirectionIsIdentity) {
    EXPECT_EQ(lookRotation({0.0f, 0.0f, 0.0f}), kIdentityRotation);
    // A length of 1e-6 is below the direction threshold and is treated like zero.
    EXPECT_EQ(lookRotation({1e-6f, 0.0f, 0.0f}), kIdentityRotation);
}

TEST(Rotation, LookRotationAlongUpIsStillAValidRotation) {
    struct Case {
        Vector3 forward, up;
    };
    // In each row the cross product of up and forward is zero, so it gives no right axis and
    // another has to be chosen.
    const Case cases[] = {{kUp, kUp},
                          {{0.0f, -3.0f, 0.0f}, kUp},
                          {{2.0f, 0.0f, 0.0f}, kRight},
                          {{0.0f, 2.0f, 2.0f}, {0.0f, 1.0f, 1.0f}},
                          {kRight, {0.0f, 0.0f, 0.0f}}};
    for (const Case& c : cases) {
        const Quaternion q = lookRotation(c.forward, c.up);
        EXPECT_TRUE(isUnit(q));
        EXPECT_TRUE(near(q * kForward, normalized(c.forward)));
    }
    // Looking straight up or down is a pure pitch: nothing else about the heading changes.
    EXPECT_TRUE(sameTurn(lookRotation(kUp), euler(-90.0f, 0.0f, 0.0f)));
    // Positive pitch tips forward downwards, which is why looking down is +90 and looking up is
    // -90.
    EXPECT_TRUE(sameTurn(lookRotation(-kUp), euler(90.0f, 0.0f, 0.0f)));
}

TEST(Rotation, FromToRotationTakesTheShortestTurn) {
    struct Case {
        Vector3 from, to;
    };
    // The last three rows are opposite vectors: their cross product is zero, and any perpendicular
    // axis would make a valid half turn.
    const Case cases[] = {{kForward, kRight},
                          {kRight, {0.0f, 4.0f, 0.0f}},
                          {{1.0f, 2.0f, 3.0f}, {-2.0f, 0.5f, 1.0f}},
                          {kForward, -kForward},
                          {kUp, -kUp},
                          {{1.0f, 1.0f, 0.0f}, {-1.0f, -1.0f, 0.0f}}};
    for (const Case& c : cases) {
        const Quaternion q = fromToRotation(c.from, c.to);
        EXPECT_TRUE(isUnit(q));
        EXPECT_TRUE(near(q * normalized(c.from), normalized(c.to)));
        // Landing on the target is not enough: the turn must also be no larger than the angle
        // between the vectors, which rules out added twist.
        EXPECT_NEAR(angle(kIdentityRotation, q), angle(c.from, c.to), 1e-3f);
    }
    // Turning a level direction round keeps it level: a half turn of yaw.
    EXPECT_TRUE(sameTurn(fromToRotation(kForward, -kForward), euler(0.0f, 180.0f, 0.0f)));
    EXPECT_EQ(fromToRotation({0.0f, 0.0f, 0.0f}, kRight), kIdentityRotation);
}

TEST(Rotation, AngleBetweenRotations) {
    EXPECT_NEAR(angle(kIdentityRotation, euler(0.0f, 30.0f, 0.0f)), 30.0f, 1e-4f);
    // From 10 to 350 is 20 degrees through zero, not 340.
    EXPECT_NEAR(angle(euler(0.0f, 10.0f, 0.0f), euler(0.0f, 350.0f, 0.0f)), 20.0f, 1e-4f);
    EXPECT_NEAR(angle(euler(0.0f, 0.0f, 0.0f), euler(0.0f, 180.0f, 0.0f)), 180.0f, 1e-4f);
    const Quaternion q = euler(20.0f, 40.0f, 60.0f);
    // A quaternion and its negation are the same rotation, so the sign must not count as a turn.
    EXPECT_NEAR(angle(q, -q), 0.0f, 1e-4f);
    // A dot product and acos would round this to nothing.
    EXPECT_NEAR(angle(kIdentityRotation, euler(0.0f, 0.01f, 0.0f)), 0.01f, 1e-5f);
}

TEST(Rotation, RotateTowardsStepsWithoutOvershooting) {
    const Quaternion target = euler(0.0f, 90.0f, 0.0f);
    EXPECT_TRUE(
        sameTurn(rotateTowards(kIdentityRotation, target, 30.0f), euler(0.0f, 30.0f, 0.0f)));
    // A step larger than the remaining 90 degrees returns the target itself. Zero and negative
    // steps stay put, unlike moveTowards, which backs away.
    EXPECT_EQ(rotateTowards(kIdentityRotation, target, 120.0f), target);
    EXPECT_EQ(rotateTowards(kIdentityRotation, target, 0.0f), kIdentityRotation);
    EXPECT_EQ(rotateTowards(kIdentityRotation, target, -10.0f), kIdentityRotation);
}

TEST(Rotation, SlerpFollowsTheShortArc) {
    const Quaternion a = euler(0.0f, 0.0f, 0.0f);
    const Quaternion b = euler(0.0f, 90.0f, 0.0f);
    EXPECT_TRUE(sameTurn(slerp(a, b, 0.5f), euler(0.0f, 45.0f, 0.0f)));
    // The negated b is the same rotation with the opposite sign. Blending towards it without
    // flipping the sign would take the 270 degree way round and be at yaw -135 halfway.
    EXPECT_TRUE(sameTurn(slerp(a, -b, 0.5f), euler(0.0f, 45.0f, 0.0f)));
    EXPECT_TRUE(sameTurn(slerp(a, b, 2.0f), b));
    EXPECT_TRUE(sameTurn(slerp(a, b, -1.0f), a));
}

TEST(Rotation, InverseUndoesTheRotation) {
    const Quaternion q = euler(15.0f, 100.0f, -40.0f);
    EXPECT_TRUE(sameTurn(q * inverse(q), kIdentityRotation));
    // For a quaternion of length 3 the conjugate alone would leave a factor of 9, so the inverse
    // has to divide by the squared length.
    const Quaternion scaled = q * 3.0f;
    EXPECT_TRUE(sameTurn(inverse(scaled) * scaled, kIdentityRotation));
    EXPECT_EQ(inverse(Quaternion{0.0f, 0.0f, 0.0f, 0.0f}), kIdentityRotation);
}

// Only x and z count, and the result lies from 0 up to but not including 360. A direction with
// next to no horizontal part has no heading and gives 0.
TEST(Rotation, YawOfNeedsAHorizontalDirection) {
    EXPECT_EQ(yawOf(kUp), 0.0f);
    EXPECT_EQ(yawOf({1e-6f, 1.0f, 0.0f}), 0.0f);
    const float slightlyLeft = yawOf({-1e-3f, 0.0f, 1.0f});
    EXPECT_LT(slightlyLeft, 360.0f);
    EXPECT_NEAR(slightlyLeft, 360.0f - 0.0573f, 1e-3f);
    EXPECT_NEAR(yawOf({3.0f, 7.0f, 3.0f}), 45.0f, 1e-4f);
    // A hair left of +z: just under 360 rounds to 360 itself, which is out of range.
    const float hairLeft = yawOf({-1e-4f, 0.0f, 1e3f});
    // The true angle is about 5.7e-6 degrees short of 360, while floats just below 360 are about
    // 3e-5 apart. Either 0 or the last float under 360 is accepted.
    EXPECT_GE(hairLeft, 0.0f);
    EXPECT_LT(hairLeft, 360.0f);
    EXPECT_LT(degreesApart(hairLeft, 0.0f), 1e-4f);
}

}  // namespace
