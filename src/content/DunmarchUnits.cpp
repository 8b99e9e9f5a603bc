// Dunmarch's launchable units. Balance, by the numbers below:
// - Infantry is the cheap all-rounder: 8 damage a second from 9 away, 60 health, so a squad of
//   three takes about 15 s to bring a 500-health factory to zero - long enough for the owner to
//   answer, short enough that an undefended flank falls.
// - The sniper out-ranges every ground unit but the mortar tank (16) and hits hard (22 every
//   2.5 s) on 40 health: deadly behind a screen of infantry, helpless alone.
// - The grenadier lobs 18-damage explosives every 2 s over 11: slower than infantry's rifles, but
//   explosives are what vehicles and structures fear.
// - The chopper is fast (3.5) and flies over walls, with a quick light gun (6 every 0.6 s, 12 away)
//   and 120 health: it raids and captures far off, and falls to massed rifles.
// - The tank is the anchor: 300 health, a 35-damage shell every 2.2 s over 13, and slow (1.4).
// - The mortar tank shells from 22, still short of the long-range 25 that emplacements have, with
//   45 every 4 s; 180 health and the slowest of all, it needs an escort.
// Fire intervals stay well above one frame, so the start-time jitter of ±0.02 s only breaks step.
// Rifles fire tracers at 60 (the sniper's at 90), fast enough that a running target is still
// where it was; grenades and mortar bombs are lobbed slowly (14 and 16), about a second in the
// air, which is what lets them clear walls and hills; the tank's shell flies at 40 with smoke.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "content/DunmarchTemplates.h"
#include "content/ProjectileTemplates.h"
#include "content/UnitParts.h"
#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Vector.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

using parts::place;

constexpr float kPi = std::numbers::pi_v<float>;

constexpr Color kUniform{0.40f, 0.44f, 0.28f};
constexpr Color kScoutUniform{0.55f, 0.52f, 0.38f};
constexpr Color kHeavyUniform{0.34f, 0.36f, 0.30f};
constexpr Color kSkin{0.93f, 0.75f, 0.60f};
constexpr Color kGunMetal{0.22f, 0.22f, 0.24f};
constexpr Color kStock{0.40f, 0.26f, 0.15f};
constexpr Color kOlive{0.42f, 0.48f, 0.28f};
constexpr Color kDarkOlive{0.30f, 0.35f, 0.22f};
constexpr Color kTrack{0.18f, 0.17f, 0.16f};
constexpr Color kGlass{0.55f, 0.75f, 0.85f};

struct Weapon {
    AttackType attack;
    WeaponAnimType flight;
    float range;
    float interval;  // seconds between shots
    float damage;
    float projectileSpeed;
    projectiles::Kit kit;
};

struct Mobility {
    UnitType kind;
    float health;
    float speed;
    float turning;  // degrees per second
};

parts::Unit mobileUnit(GameObject& root, const Mobility& mobility, const Weapon& weapon) {
    parts::Unit unit = parts::addUnit(root);
    parts::setHealthAndFireRate(unit, mobility.health, weapon.interval);
    unit.body.maxMovementSpeed = mobility.speed;
    unit.body.maxTurningSpeed = mobility.turning;
    ShipController& ctrl = unit.ctrl;
    ctrl.unitTypeNew = mobility.kind;
    ctrl.maxLevel = 2;  // heroes
    ctrl.useNewFireMode = true;
    ctrl.attackType = weapon.attack;
    ctrl.weaponAnimType = weapon.flight;
    ctrl.maxFireRange = weapon.range;
    ctrl.damage = weapon.damage;
    ctrl.projectileSpeed = weapon.projectileSpeed;
    projectiles::equip(ctrl, weapon.kit);
    parts::addMoverBody(root);
    return unit;
}

// Clip channels are offsets from the rest pose, so these all start from zero.
std::function<Quaternion(float)> swing(float degrees, float period, float phase = 0.0f) {
    return [=](float t) {
        return euler(degrees * std::sin(2.0f * kPi * t / period + phase), 0.0f, 0.0f);
    };
}

std::function<Vector3(float)> recoil(Vector3 kick, float length) {
    return [=](float t) { return kick * std::max(0.0f, 1.0f - t / length); };
}

AnimationClip clip(const char* name, float length, WrapMode wrap,
                   std::vector<AnimationChannel> channels) {
    return AnimationClip{name, length, wrap, std::move(channels)};
}

// Falls over backwards about its feet.
AnimationChannel topple(float degrees, float length) {
    return {"", {}, [=](float t) { return euler(-degrees * std::min(1.0f, t / length), 0, 0); }};
}

Transform& addAnimatable(parts::Unit unit, GameObject& object, std::vector<AnimationClip> clips) {
    auto& animation = object.AddComponent<Animation>();
    for (AnimationClip& c : clips)
        animation.AddClip(std::move(c));
    unit.ctrl.animatable = Ref<Transform>(&object.transform());
    return object.transform();
}

// Soldiers -----------------------------------------------------------------------------------

struct SoldierLook {
    Color uniform;
    float gunLength;
    float gunBore;  // a grenadier's launcher is a fat short tube
};

constexpr float kHip = 0.72f;
// Soldiers are drawn larger than life next to the vehicles, so they read from the high camera.
constexpr float kSoldierScale = 1.4f;

MeshBuilder torsoModel(const SoldierLook& look) {
    MeshBuilder torso;
    torso.add(meshes::capsule(0.21f, 0.62f, 8, look.uniform), Vector3(0.0f, -0.08f, 0.0f));
    // The vest carries the owner's colour: from above it is most of what shows.
    torso.add(meshes::box({0.46f, 0.3f, 0.34f}), Vector3(0.0f, 0.22f, 0.0f), meshes::kTeamColour);
    torso.add(meshes::sphere(0.14f, 5, 8, kSkin), Vector3(0.0f, 0.66f, 0.0f));
    torso.add(meshes::sphere(0.16f, 4, 8, look.uniform),
              place({0.0f, 0.71f, 0.0f}, {}, {1, .6f, 1}));
    return torso;
}

MeshBuilder gunModel(const SoldierLook& look) {
    MeshBuilder gun;
    gun.add(meshes::box({look.gunBore, look.gunBore, look.gunLength}, kGunMetal),
            Vector3(0.0f, 0.0f, look.gunLength * 0.5f - 0.1f));
    gun.add(meshes::box({0.07f, 0.12f, 0.26f}, kStock), Vector3(0.0f, -0.04f, -0.2f));
    return gun;
}

MeshBuilder legModel(Color uniform) {
    MeshBuilder leg;
    leg.add(meshes::capsule(0.09f, kHip, 6, uniform), Vector3(0.0f, -kHip, 0.0f));
    return leg;
}

std::vector<AnimationClip> soldierClips() {
    return {
        clip("aim", 1.0f, WrapMode::loop,
             {{"Torso", {}, [](float) { return euler(6.0f, 0.0f, 0.0f); }},
              {"LegL", {}, [](float) { return euler(-12.0f, 0.0f, 0.0f); }},
              {"LegR", {}, [](float) { return euler(10.0f, 0.0f, 0.0f); }}}),
        clip(
            "run", 0.6f, WrapMode::loop,
            {{"LegL", {}, swing(35.0f, 0.6f)},
             {"LegR", {}, swing(35.0f, 0.6f, kPi)},
             {"Torso",
              [](float t) { return Vector3(0, 0.04f * std::abs(std::sin(2 * kPi * t / 0.6f)), 0); },
              [](float) { return euler(10.0f, 0.0f, 0.0f); }}}),
        clip(
            "singleShot", 0.25f, WrapMode::once,
            {{"Torso/Gun", recoil({0.0f, 0.0f, -0.1f}, 0.25f), {}},
             {"Torso", {}, [](float t) { return euler(6.0f - 8.0f * (1.0f - t / 0.25f), 0, 0); }}}),
        clip("die", 0.8f, WrapMode::once, {topple(85.0f, 0.5f)}),
    };
}

void buildSoldier(GameObject& root, const SoldierLook& look, const Mobility& mobility,
                  const Weapon& weapon) {
    parts::Unit unit = mobileUnit(root, mobility, weapon);
    GameObject& soldier = parts::addChild(root, "Soldier");
    GameObject& torso = parts::addModelChild(soldier, "Torso", torsoModel(look), {0, kHip, 0});
    GameObject& gun = parts::addModelChild(torso, "Gun", gunModel(look), {0.2f, 0.12f, 0.12f});
    GameObject& muzzle = parts::addChild(gun, "Muzzle", {0.0f, 0.0f, look.gunLength - 0.1f});
    unit.ctrl.projectileStartPos = Ref<Transform>(&muzzle.transform());
    parts::addModelChild(soldier, "LegL", legModel(look.uniform), {-0.1f, kHip, 0.0f});
    parts::addModelChild(soldier, "LegR", legModel(look.uniform), {0.1f, kHip, 0.0f});
    soldier.transform().setLocalScale(Vector3(kSoldierScale));
    addAnimatable(unit, soldier, soldierClips());

    auto& body = root.AddComponent<CapsuleCollider>();
    body.radius = 0.3f * kSoldierScale;
    body.height = 1.5f * kSoldierScale;
    body.center = Vector3(0.0f, 0.75f * kSoldierScale, 0.0f);
    parts::addShadow(root, Vector2(0.9f * kSoldierScale));
    parts::addSensors(unit, 0.7f * kSoldierScale, 0.3f * kSoldierScale);
}

// Vehicles -----------------------------------------------------------------------------------

MeshBuilder hullModel(Color paint) {
    MeshBuilder hull;
    hull.add(meshes::box({1.35f, 0.42f, 2.3f}, paint), Vector3(0.0f, 0.42f, 0.0f));
    hull.add(meshes::box({1.1f, 0.2f, 1.7f}, paint), Vector3(0.0f, 0.72f, -0.1f));
    hull.add(meshes::box({1.12f, 0.06f, 0.5f}), Vector3(0.0f, 0.84f, -0.75f), meshes::kTeamColour);
    for (float side : {-0.78f, 0.78f}) {
        hull.add(meshes::box({0.36f, 0.46f, 2.5f}, kTrack), Vector3(side, 0.23f, 0.0f));
        for (float z : {-0.85f, -0.28f, 0.28f, 0.85f})
            hull.add(meshes::cylinder(0.17f, 0.38f, 8, kGunMetal),
                     place({side - 0.19f, 0.2f, z}, {0.0f, 0.0f, -90.0f}));
    }
    return hull;
}

MeshBuilder tankTurretModel() {
    MeshBuilder turret;
    turret.add(meshes::cylinder(0.52f, 0.36f, 8, kOlive), Vector3(0.0f));
    turret.add(meshes::cylinder(0.53f, 0.08f, 8), Vector3(0.0f, 0.16f, 0.0f), meshes::kTeamColour);
    return turret;
}

MeshBuilder barrelModel(float radius, float length) {
    MeshBuilder barrel;
    barrel.add(meshes::cylinder(radius, length, 6, kGunMetal), place({}, {90.0f, 0.0f, 0.0f}));
    return barrel;
}

MeshBuilder mortarMountModel() {
    MeshBuilder mount;
    mount.add(meshes::box({0.9f, 0.25f, 0.8f}, kDarkOlive), Vector3(0.0f, 0.0f, 0.0f));
    mount.add(meshes::box({0.92f, 0.06f, 0.82f}), Vector3(0.0f, 0.25f, 0.0f), meshes::kTeamColour);
    return mount;
}

std::vector<AnimationClip> vehicleClips(const char* gun, Vector3 kick) {
    auto rumble = [](float t) { return Vector3(0.0f, 0.02f * std::sin(2 * kPi * t / 0.3f), 0.0f); };
    return {
        // A vehicle aims with its turret, which the controller turns; the hull holds still.
        clip("aim", 1.0f, WrapMode::loop, {}),
        clip("run", 0.3f, WrapMode::loop, {{"", rumble, {}}}),
        clip("singleShot", 0.3f, WrapMode::once,
             {{gun, recoil(kick, 0.3f), {}},
              {"",
               {},
               [](float t) { return euler(-3.0f * std::max(0.0f, 1.0f - t / 0.3f), 0, 0); }}}),
        clip("die", 0.6f, WrapMode::once,
             {{"", [](float t) { return Vector3(0.0f, -0.3f * std::min(1.0f, t / 0.6f), 0.0f); },
               [](float t) { return euler(-8.0f * std::min(1.0f, t / 0.6f), 0.0f, 6.0f); }}}),
    };
}

void vehicleBody(parts::Unit unit, GameObject& root, Vector3 size) {
    auto& box = root.AddComponent<BoxCollider>();
    box.size = size;
    box.center = Vector3(0.0f, size.y * 0.5f, 0.0f);
    parts::addShadow(root, {size.x + 0.3f, size.z + 0.3f});
    parts::addSensors(unit, size.z * 0.5f + 0.3f, 0.45f);
}

// The turret turns toward targets, so no clip may touch it: only the barrel recoils.
void buildTank(GameObject& root, const Mobility& mobility, const Weapon& weapon) {
    parts::Unit unit = mobileUnit(root, mobility, weapon);
    unit.ctrl.deathType = "tank";
    GameObject& tank = parts::addModelChild(root, "Tank", hullModel(kOlive));
    GameObject& turret =
        parts::addModelChild(tank, "Turret", tankTurretModel(), {0.0f, 0.82f, -0.15f});
    GameObject& barrel =
        parts::addModelChild(turret, "Barrel", barrelModel(0.07f, 1.5f), {0.0f, 0.18f, 0.35f});
    GameObject& muzzle = parts::addChild(barrel, "Muzzle", {0.0f, 0.0f, 1.5f});
    unit.ctrl.turret = Ref<Transform>(&turret.transform());
    unit.ctrl.projectileStartPos = Ref<Transform>(&muzzle.transform());
    addAnimatable(unit, tank, vehicleClips("Turret/Barrel", {0.0f, 0.0f, -0.25f}));
    vehicleBody(unit, root, {1.6f, 1.2f, 2.5f});
}

void buildMortarTank(GameObject& root, const Mobility& mobility, const Weapon& weapon) {
    parts::Unit unit = mobileUnit(root, mobility, weapon);
    unit.ctrl.deathType = "tank";
    GameObject& tank = parts::addModelChild(root, "Tank", hullModel(kDarkOlive));
    GameObject& mount =
        parts::addModelChild(tank, "Turret", mortarMountModel(), {0.0f, 0.82f, -0.45f});
    GameObject& tube = parts::addChild(mount, "Tube", {0.0f, 0.2f, 0.1f});
    tube.transform().setLocalRotation(euler(-50.0f, 0.0f, 0.0f));
    GameObject& bore = parts::addModelChild(tube, "Bore", barrelModel(0.16f, 0.9f));
    GameObject& muzzle = parts::addChild(bore, "Muzzle", {0.0f, 0.0f, 0.9f});
    unit.ctrl.turret = Ref<Transform>(&mount.transform());
    unit.ctrl.projectileStartPos = Ref<Transform>(&muzzle.transform());
    addAnimatable(unit, tank, vehicleClips("Turret/Tube/Bore", {0.0f, 0.0f, -0.2f}));
    vehicleBody(unit, root, {1.6f, 1.4f, 2.5f});
}

constexpr float kChopperHeight = 4.0f;

MeshBuilder chopperModel() {
    MeshBuilder body;
    body.add(meshes::capsule(0.45f, 1.9f, 8, kOlive), place({0.0f, 0.55f, -0.6f}, {90, 0, 0}));
    body.add(meshes::sphere(0.42f, 5, 8, kGlass), place({0.0f, 0.62f, 0.75f}, {}, {1, 0.8f, 1.1f}));
    body.add(meshes::box({0.14f, 0.18f, 1.8f}, kOlive), Vector3(0.0f, 0.7f, -1.7f));
    body.add(meshes::box({0.06f, 0.6f, 0.4f}), Vector3(0.0f, 0.95f, -2.5f), meshes::kTeamColour);
    body.add(meshes::box({0.92f, 0.08f, 1.0f}), Vector3(0.0f, 1.0f, -0.3f), meshes::kTeamColour);
    for (float side : {-0.45f, 0.45f})
        body.add(meshes::box({0.06f, 0.06f, 1.6f}, kGunMetal), Vector3(side, 0.0f, 0.0f));
    body.add(meshes::cylinder(0.05f, 0.3f, 6, kGunMetal), Vector3(0.0f, 1.0f, 0.0f));
    return body;
}

MeshBuilder rotorModel(float span) {
    MeshBuilder rotor;
    rotor.add(meshes::box({span, 0.03f, 0.16f}, kGunMetal), Vector3(0.0f));
    rotor.add(meshes::box({0.16f, 0.03f, span}, kGunMetal), Vector3(0.0f));
    return rotor;
}

std::vector<AnimationClip> chopperClips() {
    auto spin = [](float t) { return euler(0.0f, 1440.0f * t, 0.0f); };
    auto tailSpin = [](float t) { return euler(2160.0f * t, 0.0f, 0.0f); };
    return {
        clip("aim", 1.0f, WrapMode::loop,
             {{"Rotor", {}, spin},
              {"TailRotor", {}, tailSpin},
              {"", [](float t) { return Vector3(0, 0.08f * std::sin(2 * kPi * t), 0); }, {}}}),
        clip("run", 1.0f, WrapMode::loop,
             {{"Rotor", {}, spin},
              {"TailRotor", {}, tailSpin},
              {"", {}, [](float) { return euler(10.0f, 0.0f, 0.0f); }}}),
        clip("singleShot", 0.2f, WrapMode::once,
             {{"Rotor", {}, spin},
              {"", {}, [](float t) { return euler(-3.0f * (1 - t / 0.2f), 0, 0); }}}),
        clip("die", 1.0f, WrapMode::once,
             {{"Rotor",
               {},
               [](float t) { return euler(0.0f, 720.0f * t * (1.0f - 0.5f * t), 0.0f); }},
              {"", {}, [](float t) { return euler(15.0f * t, 200.0f * t, 25.0f * t); }}}),
    };
}

void buildChopper(GameObject& root, const Mobility& mobility, const Weapon& weapon) {
    parts::Unit unit = mobileUnit(root, mobility, weapon);
    unit.ctrl.deathType = "chopper";
    unit.ctrl.height = kChopperHeight;
    GameObject& chopper = parts::addModelChild(root, "Chopper", chopperModel());
    parts::addModelChild(chopper, "Rotor", rotorModel(3.2f), {0.0f, 1.16f, 0.0f});
    GameObject& tail =
        parts::addModelChild(chopper, "TailRotor", rotorModel(0.7f), {0.1f, 0.95f, -2.5f});
    tail.transform().setLocalRotation(euler(0.0f, 0.0f, 90.0f));
    GameObject& muzzle = parts::addChild(chopper, "Muzzle", {0.0f, 0.05f, 1.0f});
    unit.ctrl.projectileStartPos = Ref<Transform>(&muzzle.transform());
    addAnimatable(unit, chopper, chopperClips());

    auto& box = root.AddComponent<BoxCollider>();
    box.size = Vector3(1.2f, 1.2f, 3.2f);
    box.center = Vector3(0.0f, 0.6f, -0.4f);
    // The shadow lies on the ground the chopper cruises above.
    parts::addShadow(root, {1.6f, 3.2f}, {0.0f, -kChopperHeight, -0.4f});
    parts::addSensors(unit, 1.4f, 0.5f);
}

}  // namespace

void registerDunmarchUnits() {
    PrefabLibrary::add("unitGuy", [](GameObject& root) {
        buildSoldier(root, {kUniform, 0.75f, 0.06f}, {UnitType::person, 60.0f, 2.0f, 180.0f},
                     {AttackType::bullet, WeaponAnimType::direct, 9.0f, 1.0f, 8.0f, 60.0f,
                      projectiles::kRifle});
    });
    PrefabLibrary::add("unitGirl", [](GameObject& root) {
        buildSoldier(root, {kScoutUniform, 1.1f, 0.05f}, {UnitType::person, 40.0f, 1.8f, 180.0f},
                     {AttackType::bullet, WeaponAnimType::direct, 16.0f, 2.5f, 22.0f, 90.0f,
                      projectiles::kSniperRifle});
    });
    PrefabLibrary::add("unitGrenadier", [](GameObject& root) {
        buildSoldier(root, {kHeavyUniform, 0.55f, 0.14f}, {UnitType::person, 70.0f, 1.7f, 160.0f},
                     {AttackType::explosive, WeaponAnimType::lob, 11.0f, 2.0f, 18.0f, 14.0f,
                      projectiles::kGrenadeLauncher});
    });
    PrefabLibrary::add("unitChopper", [](GameObject& root) {
        buildChopper(root, {UnitType::vehicle, 120.0f, 3.5f, 120.0f},
                     {AttackType::bullet, WeaponAnimType::direct, 12.0f, 0.6f, 6.0f, 60.0f,
                      projectiles::kRifle});
    });
    PrefabLibrary::add("unitTank", [](GameObject& root) {
        buildTank(root, {UnitType::vehicle, 300.0f, 1.4f, 60.0f},
                  {AttackType::shell, WeaponAnimType::direct, 13.0f, 2.2f, 35.0f, 40.0f,
                   projectiles::kTankGun});
    });
    PrefabLibrary::add("unitMortarTank", [](GameObject& root) {
        buildMortarTank(root, {UnitType::vehicle, 180.0f, 1.2f, 50.0f},
                        {AttackType::explosive, WeaponAnimType::lob, 22.0f, 4.0f, 45.0f, 16.0f,
                         projectiles::kMortar});
    });
}
