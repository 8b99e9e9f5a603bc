// Balance. The wave code sets each alien's health and speed as it launches it, so the templates
// set what it leaves alone: size, guns and reload. Launch classes run bug4, bug1, ship1, ship2,
// bug2, bug3, ship3, ship4 from the weakest to the strongest, and the guns grow in that order,
// from one forward gun every 3 s to six every 1.2 s; template health is each kind's lowest launch
// health. The player's pirate ship (100 energy) carries three guns a side every 1.5 s, which the
// first upgrades of the wave shop need to make a match for the early swarm: at wave 1 its reload
// is doubled and its damage halved until the player buys them back. It has 40 health, about
// eight hits from a small bug. A gold generator (100) pays 2.5/s on top of the 3.5/s base and
// pays itself back in 40 s, well inside a wave's two and a half minutes; its upgrades (200, 500)
// pay back in under a minute each, so upgrading early is the greedy line and building ships the
// safe one. Towns of the player's row pay 1/s each and stand 5 apart, so their footprint stays
// inside 2 across. A rock (40) is an immobile hull of 60 health that soaks shots and turns
// attackers aside; it is not a barrier across the field, which would stop a whole wave behind one
// rock. The swarm fights unlike the player: the small bugs spit goo, flat and fast but only 5
// ahead of them, so the pirates' 17-unit broadsides get the first shots; the big bugs lob spiked
// and burning balls over the same range as the pirates; the saucers either fire photon torpedoes,
// flat, unaffected by gravity, from 6 away inside a 40-degree arc, or heavy bomb and fire balls.
// Goo and torpedoes vanish on the first hull they touch, where balls bounce on.
#include "content/ZephraTemplates.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/SeaParts.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "units/GameShip.h"
#include "units/ShipController.h"
#include "weapons/Cannon.h"

namespace {

using namespace sea;
using parts::place;

constexpr float kFireRange = 20.0f;
constexpr float kTwoPi = 6.2831853f;
constexpr Color kChitin{0.30f, 0.42f, 0.22f};
constexpr Color kBelly{0.62f, 0.70f, 0.36f};
constexpr Color kAlienMetal{0.48f, 0.50f, 0.58f};
constexpr Color kGlow{0.55f, 1.0f, 0.85f};
constexpr Color kCopper{0.78f, 0.48f, 0.25f};
constexpr Color kRock{0.50f, 0.48f, 0.46f};

void registerPirateShip() {
    PrefabLibrary::add("ShipPrefab1", [](GameObject& root) {
        const parts::Unit unit = parts::addUnit(root, 1);
        parts::setHealthAndFireRate(unit, 40.0f, 1.5f);
        unit.ctrl.maxFireRange = kFireRange;
        buildSailingShip(unit, {1.0f, 2, 3});
        // Players tap the sails as often as the low hull; both turn the ship.
        parts::addTapTarget(root, Vector3(0.0f, 1.6f, 0.2f), Vector3(2.0f, 3.6f, 4.4f));
    });
}

// `points` corners of a circle about the y axis, counter-clockwise seen from above.
std::vector<Vector2> ring(float radius, int points) {
    std::vector<Vector2> outline;
    for (int i = 0; i < points; ++i) {
        const float a = kTwoPi * float(i) / float(points);
        outline.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return outline;
}

// A raft with a copper mill whose vanes grow with the level.
MeshBuilder generatorModel(int level) {
    MeshBuilder model;
    model.add(meshes::extrude(ring(1.6f, 8), 0.4f, kDeckWood), Vector3(0.0f, -0.2f, 0.0f));
    model.add(meshes::extrude(ring(1.65f, 8), 0.08f), Vector3(0.0f, 0.2f, 0.0f),
              meshes::kTeamColour);
    const float height = 1.4f + 0.5f * float(level);
    model.add(meshes::cylinder(0.45f, height, 8, kCopper), Vector3(0.0f, 0.2f, 0.0f));
    model.add(meshes::cone(0.6f, 0.6f, 8), Vector3(0.0f, 0.2f + height, 0.0f), meshes::kTeamColour);
    for (int i = 0; i < 2 + level; ++i) {
        model.add(
            meshes::box({0.16f, 0.5f + 0.3f * float(level), 0.05f}, kCanvas),
            place({0.0f, 0.1f + height, 0.5f}, {0.0f, 0.0f, 360.0f * float(i) / float(2 + level)}));
    }
    return model;
}

// A cluster of huts on a small raft; at most 2 across, as the row stands 5 apart.
MeshBuilder townModel(int level) {
    MeshBuilder model;
    model.add(meshes::box({2.0f, 0.35f, 1.8f}, kDeckWood), Vector3(0.0f, 0.0f, 0.0f));
    const Vector3 spots[] = {{-0.5f, 0.18f, 0.4f}, {0.5f, 0.18f, -0.3f}, {-0.4f, 0.18f, -0.5f}};
    for (int i = 0; i < level; ++i) {
        const Vector3 at = spots[i];
        model.add(meshes::box({0.6f, 0.5f, 0.6f}, kWall), at + Vector3(0.0f, 0.25f, 0.0f));
        model.add(meshes::cone(0.5f, 0.4f, 4), place(at + Vector3(0.0f, 0.5f, 0.0f), {0, 45, 0}),
                  meshes::kTeamColour);
    }
    return model;
}

void registerStructure(const char* name, float health, float production, float footprint,
                       MeshBuilder (*model)(int)) {
    PrefabLibrary::add(name, [=](GameObject& root) {
        const parts::Unit unit = parts::addUnit(root, 1);
        parts::makeBuilding(unit, 3);
        unit.ctrl.baseEnergyGenRate = production;
        parts::setHealthAndFireRate(unit, health, 3.0f);
        parts::addLevelModels(unit, {model(1), model(2), model(3)});
        addHull(root, Vector3(0.0f, 1.0f, 0.0f), Vector3(1.4f * footprint, 2.0f, 1.4f * footprint));
        parts::addShadow(root, Vector2(2.2f * footprint));
        addAvoidZone(root, footprint + 0.5f);
    });
}

void registerRock() {
    PrefabLibrary::add("blocking", [](GameObject& root) {
        const parts::Unit unit = parts::addUnit(root, 1);
        unit.ctrl.canMove = false;
        parts::setHealthAndFireRate(unit, 60.0f, 3.0f);
        MeshBuilder rock;
        rock.add(meshes::sphere(1.2f, 3, 6, kRock),
                 place({0.0f, 0.0f, 0.0f}, {}, {1.0f, 0.8f, 0.9f}));
        rock.add(meshes::sphere(0.7f, 3, 5, kRock),
                 place({0.8f, 0.0f, 0.4f}, {0.0f, 30.0f, 0.0f}, {1.0f, 0.7f, 1.0f}));
        // A ring of the owner's colour at the waterline says whose rock it is.
        rock.add(meshes::extrude(ring(1.35f, 7), 0.08f), Vector3(0.0f, 0.02f, 0.0f),
                 meshes::kTeamColour);
        parts::addModelChild(root, "Model", rock);
        addHull(root, Vector3(0.0f, 0.6f, 0.0f), Vector3(2.2f, 1.4f, 2.0f));
        parts::addShadow(root, Vector2(2.8f));
        addAvoidZone(root, 2.0f);
    });
}

struct Alien {
    const char* name;
    float scale;
    int guns;
    float fireRate;
    float health;
    CannonTypeAiming aiming;
    CannonTypeVisual shot;
};

// A torpedo mount keeps the arc it was built with, so the saucers' is narrowed here.
constexpr float kTorpedoArc = 40.0f;

void armGuns(parts::Unit unit, const Alien& alien) {
    unit.ctrl.cannonTypeAiming = alien.aiming;
    unit.ctrl.cannonTypeVisual = alien.shot;
    applyCannonTypes(unit.ctrl);
    if (alien.aiming != CannonTypeAiming::photonTorpedo) return;
    for (Cannon* cannon : unit.ctrl.gameObject().GetComponentsInChildren<Cannon>(true))
        cannon->maxYaw = kTorpedoArc;
}

// Guns across the bow, all facing ahead: the swarm fires at what it sails toward.
void addBowGuns(GameObject& root, int guns, float halfWidth, float front, float y) {
    for (int i = 0; i < guns; ++i) {
        const float t = guns == 1 ? 0.5f : float(i) / float(guns - 1);
        addCannon(root, Vector3(halfWidth * (2.0f * t - 1.0f), y, front), 0.0f);
    }
}

void addAlienBody(const parts::Unit unit, const Alien& alien, float length, float width) {
    GameObject& root = unit.ctrl.gameObject();
    parts::setHealthAndFireRate(unit, alien.health, alien.fireRate);
    unit.body.maxMovementSpeed = 1.0f;
    unit.ctrl.maxFireRange = kFireRange;
    addHull(root, Vector3(0.0f, 0.4f * alien.scale, 0.0f),
            Vector3(width, 1.0f * alien.scale, length));
    parts::addSensors(unit, 0.6f * length, 0.5f * alien.scale);
    parts::addShadow(root, Vector2(width * 1.1f, length * 1.1f));
    addBowGuns(root, alien.guns, 0.3f * width, 0.45f * length, 0.4f * alien.scale);
    armGuns(unit, alien);
    parts::addMoverBody(root);
}

// A water strider: three body segments over six splayed legs, its back in the owner's colour.
MeshBuilder bugModel(float s) {
    MeshBuilder model;
    model.add(meshes::sphere(0.55f * s, 4, 8, kChitin),
              place({0.0f, 0.4f * s, -0.7f * s}, {}, {1, 0.6f, 1.3f}));
    model.add(meshes::sphere(0.58f * s, 4, 8),
              place({0.0f, 0.52f * s, -0.7f * s}, {}, {0.8f, 0.35f, 1.1f}), meshes::kTeamColour);
    model.add(meshes::sphere(0.38f * s, 4, 8, kBelly), Vector3(0.0f, 0.45f * s, 0.15f * s));
    model.add(meshes::sphere(0.28f * s, 4, 8, kChitin), Vector3(0.0f, 0.5f * s, 0.7f * s));
    for (float side : {-1.0f, 1.0f}) {
        model.add(meshes::sphere(0.08f * s, 2, 5, kGlow),
                  Vector3(side * 0.14f * s, 0.62f * s, 0.92f * s));
        for (float z : {-0.35f, 0.1f, 0.55f}) {
            model.add(meshes::box(Vector3(1.1f, 0.07f, 0.07f) * s, kChitin),
                      place(Vector3(side * 0.6f * s, 0.35f * s, z * s),
                            {0.0f, 25.0f * z * side, -25.0f * side}));
        }
    }
    return model;
}

// A flying-saucer hull with a glowing dome and twin fins, the rim in the owner's colour.
MeshBuilder saucerModel(float s) {
    MeshBuilder model;
    model.add(meshes::sphere(1.3f * s, 4, 12, kAlienMetal),
              place({0.0f, 0.35f * s, 0.0f}, {}, {1, 0.3f, 1.2f}));
    model.add(meshes::extrude(ring(1.32f * s, 12), 0.1f * s),
              place({0.0f, 0.3f * s, 0.0f}, {}, {1, 1, 1.2f}), meshes::kTeamColour);
    model.add(meshes::sphere(0.5f * s, 4, 10, kGlow), Vector3(0.0f, 0.65f * s, -0.1f * s));
    for (float side : {-1.0f, 1.0f}) {
        model.add(meshes::box(Vector3(0.08f, 0.6f, 0.7f) * s, kAlienMetal),
                  place(Vector3(side * 0.7f * s, 0.7f * s, -1.0f * s), {0.0f, 0.0f, 20.0f * side}));
    }
    return model;
}

void registerAlien(const Alien& alien, MeshBuilder (*model)(float), float length, float width) {
    PrefabLibrary::add(alien.name, [=](GameObject& root) {
        const parts::Unit unit = parts::addUnit(root, 2);
        parts::addModelChild(root, "Model", model(alien.scale));
        addAlienBody(unit, alien, length * alien.scale, width * alien.scale);
    });
}

void registerAliens() {
    using Aim = CannonTypeAiming;
    using Shot = CannonTypeVisual;
    for (const Alien& bug :
         {Alien{"bug4", 0.7f, 1, 3.0f, 10.0f, Aim::gooSmall, Shot::gooSmall},
          Alien{"bug1", 1.0f, 2, 2.5f, 250.0f, Aim::gooSmall, Shot::gooSmall},
          Alien{"bug2", 1.3f, 3, 2.0f, 750.0f, Aim::cannonball, Shot::spikey},
          Alien{"bug3", 1.7f, 4, 1.8f, 100000.0f, Aim::cannonball, Shot::fireCannonBall}})
        registerAlien(bug, bugModel, 2.0f, 1.6f);
    for (const Alien& ship :
         {Alien{"ship1", 1.0f, 2, 2.0f, 1250.0f, Aim::photonTorpedo, Shot::photonTorpedo},
          Alien{"ship2", 1.2f, 3, 2.4f, 4000.0f, Aim::cannonball, Shot::fireCannonBall},
          Alien{"ship3", 1.5f, 4, 1.4f, 500000.0f, Aim::photonTorpedo, Shot::photonTorpedo},
          Alien{"ship4", 1.9f, 6, 1.2f, 1500000.0f, Aim::cannonball, Shot::bombBall}})
        registerAlien(ship, saucerModel, 3.1f, 2.6f);
}

}  // namespace

void registerZephraTemplates() {
    registerPirateShip();
    registerStructure("goldGen", 60.0f, 2.5f, 1.6f, generatorModel);
    registerStructure("town", 50.0f, 1.0f, 1.0f, townModel);
    registerRock();
    registerAliens();
}
