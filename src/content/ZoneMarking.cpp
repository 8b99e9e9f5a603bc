/*
 * Builds the visible shape of a zone from simple meshes, once, when the component starts. The size
 * comes from the colliders on the same object: a sphere's radius shapes a pond, a box's size a
 * marsh. Each shape is gathered in one MeshBuilder and added to the object as a child model.
 */
#include "content/ZoneMarking.h"

#include <cmath>

#include "content/MeshBuilder.h"
#include "content/UnitParts.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"

namespace {

constexpr Color kMud{0.36f, 0.30f, 0.20f};
constexpr Color kWater{0.28f, 0.46f, 0.58f};
constexpr Color kMarsh{0.27f, 0.33f, 0.20f};
constexpr Color kReed{0.52f, 0.56f, 0.30f};
// Just above the ground's folds, so the ground never shows through.
constexpr float kRimHeight = 0.12f;
// Higher than the rim, so the water covers the middle and leaves the outer fifth of the radius as
// mud.
constexpr float kWaterHeight = 0.14f;
constexpr float kReedSpacing = 1.3f;

void addPond(GameObject& object, float radius) {
    MeshBuilder pond;
    pond.add(meshes::cylinder(radius, kRimHeight, 16, kMud), Vector3(0.0f));
    pond.add(meshes::cylinder(radius * 0.8f, kWaterHeight, 16, kWater), Vector3(0.0f));
    parts::addModelChild(object, "Pond", pond);
}

// Reeds in a fixed pattern over the patch, so the same level always looks the same.
void addMarsh(GameObject& object, Vector3 size) {
    MeshBuilder marsh;
    marsh.add(meshes::box({size.x, kRimHeight, size.z}, kMarsh), Vector3(0.0f));
    int i = 0;
    // Keeps clear of the edges to leave room for the jitter: a side of 4 gets rows at -1.4, -0.1
    // and 1.2, a side below 1 gets none.
    for (float x = -0.5f * size.x + 0.6f; x < 0.5f * size.x - 0.4f; x += kReedSpacing) {
        for (float z = -0.5f * size.z + 0.6f; z < 0.5f * size.z - 0.4f; z += kReedSpacing, ++i) {
            const float jitter = 0.35f * std::sin(float(i) * 2.3f);
            const Vector3 at(x + jitter, kRimHeight, z - jitter);
            if (i % 3 == 1) {
                marsh.add(meshes::cylinder(0.5f, 0.03f, 8, kWater), at);
                // The loop step still advances i, so the pattern moves on.
                continue;
            }
            marsh.add(meshes::cone(0.16f, 1.0f + 0.35f * std::cos(float(i) * 1.7f), 4, kReed), at);
        }
    }
    parts::addModelChild(object, "Marsh", marsh);
}

}  // namespace

void ZoneMarking::Start() {
    if (const auto* sphere = GetComponent<SphereCollider>()) addPond(gameObject(), sphere->radius);
    if (const auto* box = GetComponent<BoxCollider>()) addMarsh(gameObject(), box->size);
}
