// Dunmarch's structures. Every one is capturable and has three levels; the unit code scales
// health, fire rate and production by level, so these are the level-1 values. Balance:
// - Production: a home base makes 3 a second and a factory 2, so holding one extra factory is
//   worth an infantry squad a minute - enough to fight over, not enough to snowball at once.
// - Health: a factory (500) falls to three riflemen in about 20 s; a bunker (800) and a home base
//   (1500) need vehicles or numbers. Neutral structures start at half of it.
// - Guns: the bunker's rifles (12 every 1.2 s over 12) out-shoot one infantryman but not a squad;
//   the turret's shell (20 every 1.6 s over 15) punishes vehicles; the mortar lobs 40 every 5 s
//   from 30, past any unit's reach, so it must be rushed; a home base defends itself a little
//   (15 every 1.5 s over 14) so a lone raider cannot end a match.
// - Buffs and loot have no gun: their worth is the buff or the 300 paid once on capture.
// - Shots: bunkers and home bases fire rifle tracers, the turret the tank's smoking shell, the
//   mortar the mortar tank's bomb, so a player learns one look per threat.
#include <array>
#include <functional>

#include "content/DunmarchTemplates.h"
#include "content/ProjectileTemplates.h"
#include "content/UnitParts.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Vector.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

using parts::place;

constexpr Color kConcrete{0.70f, 0.68f, 0.64f};
constexpr Color kDarkConcrete{0.48f, 0.47f, 0.45f};
constexpr Color kSandbag{0.78f, 0.70f, 0.50f};
constexpr Color kRoof{0.50f, 0.36f, 0.28f};
constexpr Color kGunMetal{0.22f, 0.22f, 0.24f};
constexpr Color kWood{0.55f, 0.38f, 0.22f};
constexpr Color kGold{0.95f, 0.78f, 0.25f};
constexpr Color kWindow{0.25f, 0.30f, 0.36f};

struct Gun {
    AttackType attack;
    WeaponAnimType flight;
    float range;
    float interval;
    float damage;
    float projectileSpeed;
    projectiles::Kit kit;
};

// The controller's own default: a structure without a gun still needs a sane reload interval,
// since the unit code varies it at start.
constexpr float kUnarmedInterval = 3.0f;

using LevelModel = std::function<MeshBuilder(int level)>;

std::array<MeshBuilder, 3> levels(const LevelModel& model) {
    return {model(1), model(2), model(3)};
}

parts::Unit structure(GameObject& root, Vector3 footprint, float health, const LevelModel& model) {
    parts::Unit unit = parts::addUnit(root);
    parts::makeStructure(unit, footprint);
    parts::setHealthAndFireRate(unit, health, kUnarmedInterval);
    parts::addLevelModels(unit, levels(model));
    return unit;
}

void arm(parts::Unit unit, const Gun& gun) {
    parts::setHealthAndFireRate(unit, unit.ctrl.baseHealth, gun.interval);
    unit.ctrl.useNewFireMode = true;
    unit.ctrl.attackType = gun.attack;
    unit.ctrl.weaponAnimType = gun.flight;
    unit.ctrl.maxFireRange = gun.range;
    unit.ctrl.damage = gun.damage;
    unit.ctrl.projectileSpeed = gun.projectileSpeed;
    projectiles::equip(unit.ctrl, gun.kit);
}

// A gun that turns toward its targets, kept out of the level models so it survives upgrades.
void addTurretGun(parts::Unit unit, Vector3 at, float barrelLength, float pitchDegrees,
                  float bore) {
    GameObject& root = unit.ctrl.gameObject();
    MeshBuilder mount;
    mount.add(meshes::cylinder(0.45f, 0.35f, 8, kDarkConcrete), Vector3(0.0f));
    mount.add(meshes::cylinder(0.46f, 0.08f, 8), Vector3(0.0f, 0.3f, 0.0f), meshes::kTeamColour);
    GameObject& turret = parts::addModelChild(root, "Turret", mount, at);
    GameObject& barrel = parts::addChild(turret, "Barrel", {0.0f, 0.2f, 0.1f});
    barrel.transform().setLocalRotation(euler(-pitchDegrees, 0.0f, 0.0f));
    MeshBuilder tube;
    tube.add(meshes::cylinder(bore, barrelLength, 6, kGunMetal), place({}, {90.0f, 0.0f, 0.0f}));
    parts::addModel(barrel, tube);
    GameObject& muzzle = parts::addChild(barrel, "Muzzle", {0.0f, 0.0f, barrelLength});
    unit.ctrl.turret = Ref<Transform>(&turret.transform());
    unit.ctrl.projectileStartPos = Ref<Transform>(&muzzle.transform());
}

// A flag on a pole, the owner's colour on the cloth, `height` tall.
void addFlag(MeshBuilder& model, Vector3 at, float height) {
    model.add(meshes::cylinder(0.05f, height, 5, kGunMetal), at);
    model.add(meshes::box({0.6f, 0.38f, 0.04f}), at + Vector3(0.32f, height - 0.25f, 0.0f),
              meshes::kTeamColour);
}

// Models --------------------------------------------------------------------------------------

MeshBuilder factoryModel(int level) {
    const float grow = 0.2f * float(level - 1);
    MeshBuilder model;
    model.add(meshes::box({2.6f, 1.1f + grow, 2.2f}, kConcrete), Vector3(0.0f, 0.0f, 0.0f));
    model.add(meshes::box({2.7f, 0.12f, 2.3f}), Vector3(0.0f, 1.1f + grow, 0.0f),
              meshes::kTeamColour);
    model.add(meshes::box({1.0f, 0.5f, 0.05f}, kWindow), Vector3(0.0f, 0.15f, -1.11f));
    for (int i = 0; i < level; ++i)
        model.add(meshes::cylinder(0.18f, 1.9f + grow, 6, kDarkConcrete),
                  Vector3(-0.8f + 0.6f * float(i), 0.0f, 0.6f));
    if (level == 3)
        model.add(meshes::box({1.0f, 0.8f, 1.6f}, kConcrete), Vector3(1.7f, 0.0f, 0.2f));
    return model;
}

MeshBuilder homeBaseModel(int level) {
    const float grow = 0.25f * float(level - 1);
    MeshBuilder model;
    model.add(meshes::box({4.2f, 1.3f + grow, 3.2f}, kConcrete), Vector3(0.0f));
    model.add(meshes::box({4.3f, 0.14f, 3.3f}), Vector3(0.0f, 1.3f + grow, 0.0f),
              meshes::kTeamColour);
    model.add(meshes::box({1.4f, 0.9f, 0.05f}, kWindow), Vector3(0.0f, 0.0f, -1.61f));
    model.add(meshes::box({1.6f, 0.6f + grow, 1.4f}, kDarkConcrete),
              Vector3(-1.0f, 1.44f + grow, 0.6f));
    addFlag(model, {1.5f, 1.44f + grow, 1.0f}, 1.6f + grow);
    if (level >= 2) addFlag(model, {-1.9f, 1.44f + grow, 1.3f}, 1.2f + grow);
    return model;
}

MeshBuilder bunkerModel(int level) {
    const std::vector<Vector2> octagon = {{1.2f, 0.5f},  {0.5f, 1.2f},   {-0.5f, 1.2f},
                                          {-1.2f, 0.5f}, {-1.2f, -0.5f}, {-0.5f, -1.2f},
                                          {0.5f, -1.2f}, {1.2f, -0.5f}};
    const float height = 0.7f + 0.15f * float(level - 1);
    MeshBuilder model;
    model.add(meshes::extrude(octagon, height, kDarkConcrete), Vector3(0.0f));
    model.add(meshes::box({1.2f, 0.16f, 0.05f}, kGunMetal), Vector3(0.0f, height * 0.55f, -1.22f));
    model.add(meshes::box({1.6f, 0.1f, 1.6f}), Vector3(0.0f, height, 0.0f), meshes::kTeamColour);
    for (int ring = 1; ring < level; ++ring) {
        const float r = 1.35f + 0.25f * float(ring);
        for (float side : {-1.0f, 1.0f}) {
            model.add(meshes::box({0.5f, 0.35f, 2.0f}, kSandbag), Vector3(side * r, 0.0f, 0.0f));
            model.add(meshes::box({2.0f, 0.35f, 0.5f}, kSandbag), Vector3(0.0f, 0.0f, side * r));
        }
    }
    return model;
}

MeshBuilder platformModel(int level, Color stone) {
    const float height = 0.5f + 0.25f * float(level - 1);
    MeshBuilder model;
    model.add(meshes::box({1.8f + 0.2f * float(level), height, 1.8f + 0.2f * float(level)}, stone),
              Vector3(0.0f));
    model.add(meshes::box({1.0f, 0.06f, 1.0f}), Vector3(0.0f, height, 0.0f), meshes::kTeamColour);
    return model;
}

MeshBuilder mortarPitModel(int level) {
    MeshBuilder model = platformModel(level, kDarkConcrete);
    const float r = 1.3f + 0.15f * float(level);
    for (float side : {-1.0f, 1.0f}) {
        model.add(meshes::box({0.4f, 0.45f, 2.2f}, kSandbag), Vector3(side * r, 0.0f, 0.0f));
        model.add(meshes::box({2.2f, 0.45f, 0.4f}, kSandbag), Vector3(0.0f, 0.0f, side * r));
    }
    return model;
}

MeshBuilder attackBufModel(int level) {
    const float height = 2.2f + 0.5f * float(level - 1);
    MeshBuilder model;
    model.add(meshes::box({1.6f, 0.3f, 1.6f}, kDarkConcrete), Vector3(0.0f));
    model.add(meshes::cylinder(0.35f, height, 4, kConcrete), Vector3(0.0f, 0.3f, 0.0f));
    model.add(meshes::cone(0.45f, 0.6f, 4, kGunMetal), Vector3(0.0f, 0.3f + height, 0.0f));
    for (int i = 0; i < level; ++i)
        model.add(meshes::box({0.74f, 0.18f, 0.74f}), Vector3(0.0f, 0.8f + 0.5f * float(i), 0.0f),
                  meshes::kTeamColour);
    return model;
}

MeshBuilder productionBufModel(int level) {
    const float height = 1.4f + 0.4f * float(level - 1);
    MeshBuilder model;
    model.add(meshes::cylinder(0.8f, height, 10, kConcrete), Vector3(0.0f));
    model.add(meshes::sphere(0.8f, 4, 10, kGold), place({0.0f, height, 0.0f}, {}, {1, 0.5f, 1}));
    model.add(meshes::cylinder(0.82f, 0.15f, 10), Vector3(0.0f, height * 0.5f, 0.0f),
              meshes::kTeamColour);
    for (int i = 1; i < level; ++i)
        model.add(meshes::cylinder(0.5f, height * 0.7f, 8, kConcrete),
                  Vector3(i == 1 ? 1.2f : -1.2f, 0.0f, 0.4f));
    return model;
}

MeshBuilder lootModel(int level) {
    MeshBuilder model;
    const Vector3 spots[] = {{-0.5f, 0.0f, -0.3f}, {0.55f, 0.0f, 0.2f}, {0.0f, 0.0f, 0.6f}};
    for (int i = 0; i < 1 + level && i < 3; ++i) {
        model.add(meshes::box({0.8f, 0.6f, 0.8f}, kWood), spots[i]);
        model.add(meshes::box({0.82f, 0.1f, 0.82f}), spots[i] + Vector3(0.0f, 0.3f, 0.0f),
                  meshes::kTeamColour);
    }
    model.add(meshes::box({0.5f, 0.35f, 0.5f}, kGold), Vector3(-0.5f, 0.6f, -0.3f));
    return model;
}

// A checkpoint hut; the barrier line itself is drawn by barrierLine.
MeshBuilder checkpointModel(int level) {
    const float height = 1.0f + 0.2f * float(level - 1);
    MeshBuilder model;
    model.add(meshes::box({1.4f, height, 1.4f}, kConcrete), Vector3(0.0f));
    model.add(meshes::box({1.6f, 0.12f, 1.6f}, kRoof), Vector3(0.0f, height, 0.0f));
    model.add(meshes::box({1.0f, 0.25f, 0.05f}, kWindow), Vector3(0.0f, height * 0.6f, -0.72f));
    addFlag(model, Vector3(0.5f, height, 0.5f), 1.0f);
    return model;
}

// Sandbags with a stripe of the owner's colour, a few paces either side of the hut.
MeshBuilder barrierLine(Color colour) {
    MeshBuilder line;
    for (int i = 1; i <= 5; ++i) {
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 at(side * (0.4f + 1.4f * float(i)), 0.0f, 0.0f);
            line.add(meshes::box({1.2f, 0.45f, 0.6f}, kSandbag), at);
            line.add(meshes::box({1.22f, 0.08f, 0.62f}, colour), at + Vector3(0.0f, 0.45f, 0.0f));
        }
    }
    return line;
}

}  // namespace

void registerDunmarchStructures() {
    PrefabLibrary::add("HomeBase", [](GameObject& root) {
        parts::Unit unit = structure(root, {4.2f, 1.6f, 3.2f}, 1500.0f, homeBaseModel);
        unit.ctrl.spawnPoint = true;
        unit.ctrl.baseEnergyGenRate = 3.0f;
        arm(unit, {AttackType::bullet, WeaponAnimType::direct, 14.0f, 1.5f, 15.0f, 60.0f,
                   projectiles::kRifle});
        addTurretGun(unit, {1.2f, 1.45f, -0.6f}, 0.8f, 0.0f, 0.06f);
    });
    PrefabLibrary::add("StructureFactory", [](GameObject& root) {
        parts::Unit unit = structure(root, {2.6f, 1.3f, 2.2f}, 500.0f, factoryModel);
        unit.ctrl.spawnPoint = true;
        unit.ctrl.baseEnergyGenRate = 2.0f;
    });
    PrefabLibrary::add("StructureBunker", [](GameObject& root) {
        parts::Unit unit = structure(root, {2.4f, 0.9f, 2.4f}, 800.0f, bunkerModel);
        arm(unit, {AttackType::bullet, WeaponAnimType::direct, 12.0f, 1.2f, 12.0f, 60.0f,
                   projectiles::kRifle});
        GameObject& slit = parts::addChild(root, "Muzzle", {0.0f, 0.45f, -1.3f});
        unit.ctrl.projectileStartPos = Ref<Transform>(&slit.transform());
    });
    PrefabLibrary::add("StructureTurret", [](GameObject& root) {
        parts::Unit unit = structure(root, {2.2f, 1.0f, 2.2f}, 600.0f,
                                     [](int level) { return platformModel(level, kConcrete); });
        arm(unit, {AttackType::shell, WeaponAnimType::direct, 15.0f, 1.6f, 20.0f, 40.0f,
                   projectiles::kTankGun});
        addTurretGun(unit, {0.0f, 1.0f, 0.0f}, 1.3f, 0.0f, 0.09f);
    });
    PrefabLibrary::add("StructureMortar", [](GameObject& root) {
        parts::Unit unit = structure(root, {2.4f, 1.0f, 2.4f}, 500.0f, mortarPitModel);
        arm(unit, {AttackType::explosive, WeaponAnimType::lob, 30.0f, 5.0f, 40.0f, 16.0f,
                   projectiles::kMortar});
        addTurretGun(unit, {0.0f, 1.0f, 0.0f}, 0.9f, 50.0f, 0.18f);
    });
    PrefabLibrary::add("StructureAttackBuf", [](GameObject& root) {
        parts::Unit unit = structure(root, {1.6f, 2.5f, 1.6f}, 400.0f, attackBufModel);
        unit.ctrl.attackBuff = true;
    });
    PrefabLibrary::add("StructureProductionBuf", [](GameObject& root) {
        parts::Unit unit = structure(root, {1.8f, 1.8f, 1.8f}, 400.0f, productionBufModel);
        unit.ctrl.goldBuff = true;
    });
    // Its line holds the other side's units at its depth right across the field, however far
    // from the hut they cross, so only a level that leaves every crossing within reach of the
    // hut should use one.
    PrefabLibrary::add("Barricade", [](GameObject& root) {
        const parts::Unit unit = structure(root, {1.6f, 1.2f, 1.6f}, 600.0f, checkpointModel);
        parts::addBarrier(unit, barrierLine);
    });
    PrefabLibrary::add("StructureLoot", [](GameObject& root) {
        parts::Unit unit = structure(root, {1.8f, 0.9f, 1.8f}, 200.0f, lootModel);
        unit.ctrl.rewardForCapture = 300.0f;
    });
}
