// The manager's vector helpers that unit steering and rotations are checked with.
#include <cmath>

#include "engine/Debug.h"
#include "engine/Vector.h"
#include "game/GameScript.h"

bool GameScript::quatIsValid(Quaternion q) {
    if (!std::isnan(q.x) && !std::isnan(q.y) && !std::isnan(q.z) && !std::isnan(q.w)) return true;
    Debug::LogWarning("Quaternion has NaN value");
    return false;
}

float GameScript::AngleDir(Vector3 fwd, Vector3 targetDir, Vector3 up) {
    const float side = glm::dot(glm::cross(fwd, targetDir), up);
    if (side > 0.0f) return 1.0f;
    if (side < 0.0f) return -1.0f;
    return 0.0f;
}

// A straight-behind direction has no side, so it comes out as 0 rather than 180.
float GameScript::angleBetweenSigned(Vector3 vec1, Vector3 vec2) {
    return angle(vec1, vec2) * AngleDir(vec1, vec2, Vector3(0.0f, 1.0f, 0.0f));
}
