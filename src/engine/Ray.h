// A half-line from an origin along a direction; the direction is kept normalised.
#pragma once

#include "engine/MathTypes.h"
#include "engine/Vector.h"

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(Vector3 from, Vector3 along) : origin(from), direction(normalized(along)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
