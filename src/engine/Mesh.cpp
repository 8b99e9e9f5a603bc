/*
 * Computes a mesh's bounding box by scanning its vertices afresh on each call.
 */
#include "engine/Mesh.h"

#include <glm/common.hpp>

Vector3 Mesh::boundsMin() const {
    if (vertices.empty()) return Vector3(0.0f);
    // Starting from a real vertex keeps the origin out of the box.
    Vector3 low = vertices.front().position;
    for (const Vertex& v : vertices)
        low = glm::min(low, v.position);
    return low;
}

Vector3 Mesh::boundsMax() const {
    if (vertices.empty()) return Vector3(0.0f);
    Vector3 high = vertices.front().position;
    for (const Vertex& v : vertices)
        high = glm::max(high, v.position);
    return high;
}
