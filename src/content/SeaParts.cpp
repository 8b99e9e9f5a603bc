/*
 * Assembles a sailing ship from meshes, colliders and components, and offers the smaller pieces
 * for other sea units. The mast depths place both the masts and their sails, and the mount depths
 * place both the modelled barrels and the firing mounts, so picture and behaviour agree. A ship's
 * dimensions are multiplied by its scale. The controller needs its fire rate before cannons are
 * added, because each cannon copies it then, and cannon types can only be applied once the mounts
 * exist.
 */
#include "content/SeaParts.h"

#include <vector>

#include "content/ProjectileTemplates.h"
#include "content/SailCloth.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Prefab.h"
#include "engine/Vector.h"
#include "units/ShipController.h"
#include "weapons/Cannon.h"
#include "weapons/ShipHull.h"
#include "weapons/ShipSail.h"

namespace sea {

namespace {

using parts::place;

// The sail shows whole at full health; the controller raises this as the ship is shot up.
constexpr float kSailCutoffAtFullHealth = 0.2f;

// Depths along the hull of `perSide` evenly spread mounts, bow first.
std::vector<float> mountDepths(int perSide, float spread) {
    std::vector<float> depths;
    for (int i = 0; i < perSide; ++i) {
        // Runs from 0 at the bow to 1 at the stern, so three mounts over a spread of 2 lie at 1, 0
        // and -1. A single mount takes the middle, which also avoids dividing zero by zero.
        const float t = perSide == 1 ? 0.5f : float(i) / float(perSide - 1);
        depths.push_back(spread * (0.5f - t));
    }
    return depths;
}

std::vector<float> mastDepths(const SailingShip& ship) {
    // A count of zero or less still gives one mast, slightly forward of the middle, so the list is
    // never empty. Two masts at scale 1 stand at 0.8 and -0.8.
    if (ship.masts <= 1) return {0.2f * ship.scale};
    return mountDepths(ship.masts, 1.6f * ship.scale);
}

MeshBuilder hullModel(const SailingShip& ship) {
    const float s = ship.scale;
    // Half-width and depth at scale 1, bow first: 2.3 ahead to 1.8 behind, and 1.5 across at the
    // widest. The hull collider in buildSailingShip repeats these extents, so change them
    // together.
    const std::vector<Vector2> outline = {{0.0f, 2.3f},    {-0.55f, 1.4f},  {-0.75f, 0.2f},
                                          {-0.65f, -1.3f}, {-0.45f, -1.8f}, {0.45f, -1.8f},
                                          {0.65f, -1.3f},  {0.75f, 0.2f},   {0.55f, 1.4f}};
    std::vector<Vector2> hull, deck;
    for (Vector2 p : outline) {
        hull.push_back(p * s);
        deck.push_back(p * (0.86f * s));
    }
    MeshBuilder model;
    model.add(meshes::extrude(hull, 0.7f * s, kHullWood), Vector3(0.0f, -0.2f * s, 0.0f));
    model.add(meshes::extrude(deck, 0.08f * s, kDeckWood), Vector3(0.0f, 0.45f * s, 0.0f));
    // The stern cabin's roof and a band along each rail carry the owner's colour, so a ship's
    // side reads from high above even with its sails in the way.
    model.add(meshes::box(Vector3(1.0f, 0.35f, 0.7f) * s, kHullWood),
              Vector3(0.0f, 0.68f * s, -1.35f * s));
    model.add(meshes::box(Vector3(1.04f, 0.06f, 0.74f) * s), Vector3(0.0f, 0.88f * s, -1.35f * s),
              meshes::kTeamColour);
    for (float side : {-1.0f, 1.0f}) {
        model.add(meshes::box(Vector3(0.06f, 0.1f, 2.6f) * s),
                  Vector3(side * 0.68f * s, 0.5f * s, 0.0f), meshes::kTeamColour);
        // Depth spread and height match the addBroadside call in buildSailingShip; if one changes
        // alone, shots leave from beside the visible barrels. The roll lays the upright cylinder
        // over to point outward on its own side.
        for (float z : mountDepths(ship.cannonsPerSide, 2.0f * s)) {
            model.add(meshes::cylinder(0.07f * s, 0.3f * s, 6, kGunMetal),
                      place(Vector3(side * 0.62f * s, 0.45f * s, z), {0.0f, 0.0f, -90.0f * side}));
        }
    }
    for (float z : mastDepths(ship)) {
        model.add(meshes::cylinder(0.07f * s, 3.6f * s, 6, kDarkWood),
                  Vector3(0.0f, 0.5f * s, z + 0.1f * s));
    }
    // The pitch tips this spar forward over the bow.
    model.add(meshes::cylinder(0.04f * s, 1.3f * s, 5, kDarkWood),
              place(Vector3(0.0f, 0.62f * s, 2.1f * s), {62.0f, 0.0f, 0.0f}));
    // The first depth is the foremost mast, which carries the owner's flag.
    const float mainMast = mastDepths(ship).front();
    model.add(meshes::box(Vector3(0.7f, 0.42f, 0.04f) * s), Vector3(0.38f * s, 3.8f * s, mainMast),
              meshes::kTeamColour);
    return model;
}

// Square sails trimmed a little across the wind, each with a band of the owner's colour.
MeshBuilder sailModel(const SailingShip& ship) {
    const float s = ship.scale;
    MeshBuilder model;
    float size = 1.0f;
    for (float z : mastDepths(ship)) {
        // The first sail is centred at 2.5 times the scale; the smaller ones sit slightly lower,
        // at 2.425.
        const Vector3 at(0.0f, 2.5f * s * (0.85f + 0.15f * size), z + 0.15f * s);
        model.add(sailSheet(Vector3(1.7f * size, 1.6f * size, 0.06f) * s, kCanvas),
                  place(at, {-8.0f, 18.0f, 0.0f}));
        // Slightly wider and thicker than the sheet's own dimensions, so the band stands proud of
        // the cloth.
        model.add(meshes::box(Vector3(1.72f * size, 0.3f * size, 0.07f) * s),
                  place(at, {-8.0f, 18.0f, 0.0f}), meshes::kTeamColour);
        // The offset is half the sail's height of 1.6, which puts the yard at its top edge.
        model.add(meshes::box(Vector3(1.9f * size, 0.07f, 0.07f) * s, kDarkWood),
                  place(at + Vector3(0.0f, 0.8f * size * s, 0.0f), {0.0f, 18.0f, 0.0f}));
        // Assigned, not multiplied: a third sail is also 0.8 of the first, not 0.64.
        size = 0.8f;
    }
    return model;
}

}  // namespace

void addHull(GameObject& root, Vector3 center, Vector3 size) {
    GameObject& hull = parts::addChild(root, "Hull");
    auto& box = hull.AddComponent<BoxCollider>();
    box.center = center;
    box.size = size;
    hull.AddComponent<ShipHull>();
}

void addAvoidZone(GameObject& root, float radius) {
    auto& zone = parts::addChild(root, "AvoidZone", Vector3(0.0f, 0.5f, 0.0f))
                     .AddComponent<SphereCollider>();
    zone.radius = radius;
    zone.isTrigger = true;
}

void addAvoidLane(GameObject& root, float halfWidth, float lead) {
    auto& zone =
        parts::addChild(root, "AvoidZone", Vector3(0.0f, 0.5f, 0.0f)).AddComponent<BoxCollider>();
    // The lead counts at both ends: half-width 2 and lead 3 give a box 4 wide and 10 long.
    zone.size = Vector3(2.0f * halfWidth, 1.0f, 2.0f * (halfWidth + lead));
    zone.isTrigger = true;
}

void addCannon(GameObject& root, Vector3 at, float yawDegrees) {
    GameObject& mount = parts::addChild(root, "Cannon", at);
    mount.transform().setLocalRotation(euler(0.0f, yawDegrees, 0.0f));
    auto& cannon = mount.AddComponent<Cannon>();
    cannon.cannonballPrefab = PrefabLibrary::find(projectiles::kCannonball);
    // Copied once, so the fire rate must be set before the cannon is added. A root without a
    // controller leaves the cannon's own recharge time in place.
    if (const auto* ctrl = root.GetComponent<ShipController>())
        cannon.rechargeTime = ctrl->fireRate;
}

void applyCannonTypes(const ShipController& ctrl) {
    // Reaches only the mounts the unit has at this moment; cannons added later need another call.
    for (Cannon* cannon : ctrl.gameObject().GetComponentsInChildren<Cannon>(true)) {
        cannon->cannonTypeAiming = ctrl.cannonTypeAiming;
        cannon->cannonTypeVisual = ctrl.cannonTypeVisual;
    }
}

void addBroadside(GameObject& root, int perSide, float halfBeam, float spread, float y) {
    // Each depth gets one cannon per beam, so two per side over a spread of 2 make four, at z = 1
    // and z = -1.
    for (float z : mountDepths(perSide, spread)) {
        addCannon(root, Vector3(-halfBeam, y, z), -90.0f);
        addCannon(root, Vector3(halfBeam, y, z), 90.0f);
    }
}

void buildSailingShip(parts::Unit unit, const SailingShip& ship) {
    GameObject& root = unit.ctrl.gameObject();
    const float s = ship.scale;
    parts::addModelChild(root, "Model", hullModel(ship));
    // Centred at 0.25 with length 4.1, the box spans -1.8 to 2.3 at scale 1, the same as the hull
    // outline.
    addHull(root, Vector3(0.0f, 0.25f, 0.25f) * s, Vector3(1.5f, 1.0f, 4.1f) * s);

    GameObject& sail = parts::addChild(root, "Sail");
    MeshRenderer& sailRenderer = parts::addModel(sail, sailModel(ship));
    // Only the body slot gets the tear mask and cutoff; the slot with the owner's colour is left
    // as it is.
    Material& cloth = *sailRenderer.sharedMaterials()[meshes::kBody];
    cloth.mainTexture = sailTearMask();
    cloth.SetFloat("_Cutoff", kSailCutoffAtFullHealth);
    unit.ctrl.sailRenderer = Ref<MeshRenderer>(sailRenderer);
    unit.ctrl.sailDecalTexture = sailEmblem();
    auto& sheet = sail.AddComponent<BoxCollider>();
    sheet.center = Vector3(0.0f, 2.4f, 0.0f) * s;
    sheet.size = Vector3(1.8f, 2.0f, 2.2f) * s;
    // A trigger spanning heights 1.4 to 3.4 at scale 1, so the sail registers contact without
    // being solid like the hull.
    sheet.isTrigger = true;
    sail.AddComponent<ShipSail>();

    parts::addSensors(unit, 2.6f * s, 0.6f * s);
    parts::addShadow(root, Vector2(1.7f, 4.4f) * s, Vector3(0.0f, 0.0f, 0.2f * s));
    addBroadside(root, ship.cannonsPerSide, 0.75f * s, 2.0f * s, 0.45f * s);
    parts::addMoverBody(root);
}

}  // namespace sea
