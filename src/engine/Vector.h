// Unity-style helpers for Vector2, Vector3 and Quaternion. Angles are in degrees. The
// thresholds are shared so every system agrees on when a vector stops having a direction.
// Rotations follow the axes of MathTypes.h: a positive yaw turns +z toward +x, a positive
// pitch turns +z toward -y, a positive roll turns +x toward +y.
#pragma once

#include <cmath>

#include "engine/MathTypes.h"

// A vector no longer than this has no direction: normalized() gives zero for it.
inline constexpr float kDirectionEpsilon = 1e-5f;
// Squared length below which isZero and approximately call a vector nothing.
inline constexpr float kZeroSqrMagnitude = 1e-10f;

float magnitude(Vector3 v);
float sqrMagnitude(Vector3 v);
// v scaled to length 1, or the zero vector when v is no longer than kDirectionEpsilon.
Vector3 normalized(Vector3 v);
// True when the squared length is below kZeroSqrMagnitude.
bool isZero(Vector3 v);
// True when no component is infinite or not a number. Inline: the physics asks it per shape.
inline bool isFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Unity's ==: true when the squared length of a - b is below kZeroSqrMagnitude.
bool approximately(Vector3 a, Vector3 b);
float distance(Vector3 a, Vector3 b);

// Unsigned angle between the two directions, in [0, 180]; 0 when either is (nearly) zero.
float angle(Vector3 from, Vector3 to);
// angle(from, to), negative when cross(from, to) points against axis.
float signedAngle(Vector3 from, Vector3 to, Vector3 axis);
// Unsigned angle between the two directions, in [0, 180]; 0 when either is (nearly) zero.
float angle(Vector2 from, Vector2 to);
// angle(from, to), positive when from turns counter-clockwise onto to.
float signedAngle(Vector2 from, Vector2 to);

// From a at t = 0 to b at t = 1; t is clamped to [0, 1].
Vector3 lerp(Vector3 a, Vector3 b, float t);
// current moved toward target by at most maxDelta, never past it; a negative maxDelta moves
// away.
Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta);
// v without its component along normal; v itself when normal has no direction.
Vector3 projectOnPlane(Vector3 v, Vector3 normal);
// v shortened to maxLength when longer; a negative maxLength counts as 0.
Vector3 clampMagnitude(Vector3 v, float maxLength);

// Rotation by z degrees about z, then x about x, then y about y.
Quaternion euler(float x, float y, float z);
// The angles euler() takes back, each in [0, 360). Near straight up or down the roll comes
// back as whatever the yaw leaves over.
Vector3 eulerAngles(Quaternion rotation);
// Rotation by degrees about axis (right-handed); identity when axis has no direction.
Quaternion angleAxis(float degrees, Vector3 axis);
// Rotation taking +z to forward with +y as close to up as possible; identity when forward has
// no direction. When forward is parallel to up, the shortest turn from +z onto forward.
Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3{0.0f, 1.0f, 0.0f});
// Shortest rotation taking the direction from onto the direction to; identity when either has
// no direction. Opposite directions make a half turn about the axis closest to +y.
Quaternion fromToRotation(Vector3 from, Vector3 to);
// Angle of the rotation between a and b, in [0, 180].
float angle(Quaternion a, Quaternion b);
// from turned toward to by at most maxDegrees, never past it; from when maxDegrees <= 0.
Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);
// Along the shortest arc from a at t = 0 to b at t = 1; t is clamped to [0, 1].
Quaternion slerp(Quaternion a, Quaternion b, float t);
// The rotation undoing q; identity for a zero quaternion.
Quaternion inverse(Quaternion q);
// Heading of direction about y, in [0, 360): 0 for +z, 90 for +x; 0 when its horizontal part
// has no direction.
float yawOf(Vector3 direction);
