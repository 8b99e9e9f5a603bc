// The vector and rotation types every folder uses. Axes: x right, y up, z forward; a positive
// yaw turns +z toward +x. Helpers with the game's thresholds live in Vector.h.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// glm's quaternion constructor takes w first; spelling it out avoids that trap.
inline constexpr Quaternion kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};
