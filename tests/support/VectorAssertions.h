// Assertions on vectors and rotations, for the engine's tests and the game's.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/MathTypes.h"

inline ::testing::AssertionResult nearVector(Vector3 actual, Vector3 expected,
                                             float tolerance = 1e-4f) {
    const Vector3 d = actual - expected;
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Two quaternions are the same rotation when they move every axis alike, whatever their sign.
inline ::testing::AssertionResult sameRotation(Quaternion actual, Quaternion expected,
                                               float tolerance = 1e-4f) {
    for (Vector3 axis : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)}) {
        auto result = nearVector(actual * axis, expected * axis, tolerance);
        if (!result) return result << " when rotating an axis";
    }
    return ::testing::AssertionSuccess();
}
