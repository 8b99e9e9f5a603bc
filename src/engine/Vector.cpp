/*
 * Computes the vector and quaternion helpers on top of glm, taking and returning degrees and
 * converting to radians only inside. Directions go through normalized(), which yields zero for
 * anything too short; the rotation builders test that with hasDirection and fall back to the
 * identity or to another axis. Several guards are written negated, as in !(x > limit), so that a
 * NaN takes the fallback branch too.
 */
#include "engine/Vector.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};
constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
// Below this product of lengths two vectors are too short to have an angle between them.
constexpr float kAngleEpsilon = 1e-15f;

// Applied to a result of normalized(), this tells whether the normalising worked, since that
// result has length 1 or 0.
bool hasDirection(Vector3 v) {
    return magnitude(v) > kDirectionEpsilon;
}

float wrapDegrees(float degrees) {
    // fmod keeps the sign of its input: 725 becomes 5, while -90 stays -90 and needs the extra
    // turn to reach 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative angle plus 360 rounds to 360 itself.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

template <typename V>
float unsignedAngle(V from, V to) {
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (!(lengths >= kAngleEpsilon)) return 0.0f;
    // Rounding can push the quotient for parallel vectors just past 1, where acos would return
    // NaN.
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

// Of the axes perpendicular to direction, the one closest to +y, so that turning a level
// direction round stays level.
Vector3 perpendicularNearestUp(Vector3 direction) {
    // Removes from +y its part along direction, which must have unit length. For a direction of +y
    // or -y nothing is left, and +x is used instead.
    const Vector3 axis = normalized(kUp - direction * glm::dot(direction, kUp));
    if (hasDirection(axis)) return axis;
    return normalized(kRight - direction * glm::dot(direction, kRight));
}

Quaternion halfTurnAbout(Vector3 unitAxis) {
    // Components are in the order w, x, y, z. Half of 180 degrees is 90, so w is cos 90 = 0 and
    // the axis is scaled by sin 90 = 1.
    return Quaternion{0.0f, unitAxis.x, unitAxis.y, unitAxis.z};
}

}  // namespace

float magnitude(Vector3 v) {
    return std::sqrt(sqrMagnitude(v));
}

float sqrMagnitude(Vector3 v) {
    return glm::dot(v, v);
}

Vector3 normalized(Vector3 v) {
    const float length = magnitude(v);
    if (!(length > kDirectionEpsilon)) return Vector3{0.0f};
    return v / length;
}

bool isZero(Vector3 v) {
    return sqrMagnitude(v) < kZeroSqrMagnitude;
}

bool approximately(Vector3 a, Vector3 b) {
    return isZero(a - b);
}

float distance(Vector3 a, Vector3 b) {
    return magnitude(a - b);
}

float angle(Vector3 from, Vector3 to) {
    return unsignedAngle(from, to);
}

float signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float unsignedDegrees = unsignedAngle(from, to);
    // A zero dot product keeps the positive sign, so exactly opposite vectors give +180.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -unsignedDegrees : unsignedDegrees;
}

float angle(Vector2 from, Vector2 to) {
    return unsignedAngle(from, to);
}

float signedAngle(Vector2 from, Vector2 to) {
    const float unsignedDegrees = unsignedAngle(from, to);
    // This is the z component of the cross product: from (1, 0) to (0, 1) it is 1, giving +90.
    return from.x * to.y - from.y * to.x < 0.0f ? -unsignedDegrees : unsignedDegrees;
}

Vector3 lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 toTarget = target - current;
    const float remaining = magnitude(toTarget);
    // The test for zero also covers a negative maxDelta, where the division below would otherwise
    // be by zero. From 0 toward 10, a maxDelta of 3 gives 3 and -3 gives -3.
    if (remaining == 0.0f || (maxDelta >= 0.0f && remaining <= maxDelta)) return target;
    return current + toTarget / remaining * maxDelta;
}

Vector3 projectOnPlane(Vector3 v, Vector3 normal) {
    const Vector3 unitNormal = normalized(normal);
    return v - unitNormal * glm::dot(v, unitNormal);
}

Vector3 clampMagnitude(Vector3 v, float maxLength) {
    const float limit = std::max(maxLength, 0.0f);
    if (sqrMagnitude(v) <= limit * limit) return v;
    return normalized(v) * limit;
}

Quaternion euler(float x, float y, float z) {
    // The rightmost factor acts first. eulerAngles() relies on this exact order, so the two must
    // change together.
    return glm::angleAxis(glm::radians(y), kUp) * glm::angleAxis(glm::radians(x), kRight) *
           glm::angleAxis(glm::radians(z), kForward);
}

Vector3 eulerAngles(Quaternion rotation) {
    const float length = glm::length(rotation);
    if (!(length > 0.0f)) return Vector3{0.0f};
    // The matrix formulas below hold only for a unit quaternion.
    const Quaternion q = rotation / length;
    // Entries m<row><col> of the rotation matrix of q.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m01 = 2.0f * (q.x * q.y - q.w * q.z);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m21 = 2.0f * (q.y * q.z + q.w * q.x);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float yaw = std::atan2(m02, m22);
    // The hypot is never negative, so pitch stays within -90 to 90 before wrapping; a pitch of -30
    // is returned as 330.
    const float pitch = std::atan2(-m12, std::hypot(m02, m22));
    // Roll comes from undoing the yaw found, not from its own pair of entries: near straight
    // up or down those are noise, and this way yaw and roll still add up to the rotation.
    const float cosYaw = std::cos(yaw);
    const float sinYaw = std::sin(yaw);
    const float roll = std::atan2(sinYaw * m21 - cosYaw * m01, cosYaw * m00 - sinYaw * m20);
    return Vector3{wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)),
                   wrapDegrees(glm::degrees(roll))};
}

Quaternion angleAxis(float degrees, Vector3 axis) {
    const Vector3 unitAxis = normalized(axis);
    if (!hasDirection(unitAxis)) return kIdentityRotation;
    return glm::angleAxis(glm::radians(degrees), unitAxis);
}

Quaternion lookRotation(Vector3 forward, Vector3 up) {
    const Vector3 unitForward = normalized(forward);
    if (!hasDirection(unitForward)) return kIdentityRotation;
    // Up cross forward gives right: +y cross +z is +x. It vanishes when the two are parallel or up
    // has no direction, and the shortest turn takes over.
    const Vector3 right = normalized(glm::cross(normalized(up), unitForward));
    if (!hasDirection(right)) return fromToRotation(kForward, unitForward);
    const Vector3 trueUp = glm::cross(unitForward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, unitForward)));
}

Quaternion fromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = normalized(from);
    const Vector3 b = normalized(to);
    if (!hasDirection(a) || !hasDirection(b)) return kIdentityRotation;
    const float cosine = glm::dot(a, b);
    // Nearly opposite, the cross product is too short to give a trustworthy axis.
    if (cosine < -1.0f + 1e-6f) return halfTurnAbout(perpendicularNearestUp(a));
    const Vector3 axis = glm::cross(a, b);
    // With t the angle between a and b, 1 + cos t and sin t are both 2 cos(t/2) times the w and
    // axis length wanted, so normalising halves the angle without trigonometry. For 90 degrees, w
    // = 1 and an axis of length 1 become 0.707 each.
    return glm::normalize(Quaternion{1.0f + cosine, axis.x, axis.y, axis.z});
}

float angle(Quaternion a, Quaternion b) {
    // atan2 of the difference stays accurate for tiny angles, where acos of a dot product
    // does not, and needs neither input normalised.
    const Quaternion difference = glm::conjugate(a) * b;
    const float sine = glm::length(Vector3{difference.x, difference.y, difference.z});
    // q and -q are the same rotation; taking |w| picks the shorter way round, so the result stays
    // at or below 180.
    return glm::degrees(2.0f * std::atan2(sine, std::fabs(difference.w)));
}

Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    if (!(maxDegrees > 0.0f)) return from;
    const float total = angle(from, to);
    if (total <= maxDegrees) return to;
    // Here total is greater than maxDegrees, which is positive, so the fraction lies between 0 and
    // 1: a 90 degree gap with a limit of 30 gives a third.
    return slerp(from, to, maxDegrees / total);
}

Quaternion slerp(Quaternion a, Quaternion b, float t) {
    return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

Quaternion inverse(Quaternion q) {
    const float sqrLength = glm::dot(q, q);
    if (!(sqrLength > 0.0f)) return kIdentityRotation;
    // Dividing by the squared length makes this right for quaternions that are not of unit length
    // as well.
    return glm::conjugate(q) / sqrLength;
}

float yawOf(Vector3 direction) {
    const Vector3 horizontal{direction.x, 0.0f, direction.z};
    if (!hasDirection(horizontal)) return 0.0f;
    // x comes first so that the angle is measured from +z toward +x; -x gives -90, which wraps to
    // 270.
    return wrapDegrees(glm::degrees(std::atan2(direction.x, direction.z)));
}
