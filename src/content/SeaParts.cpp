#include "content/SeaParts.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Rigidbody.h"
#include "engine/Vector.h"
#include "units/GameShip.h"
#include "units/ShipController.h"
#include "units/ShipForwardPoint.h"
#include "weapons/Cannon.h"
#include "weapons/ShipHull.h"
#include "weapons/ShipSail.h"

namespace sea {

namespace {

constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.3f};
// Just above the sea's swell, so the shadow is never swallowed by it.
constexpr float kShadowHeight = 0.03f;
// The sail shows whole at full health; the controller raises this as the ship is shot up.
constexpr float kSailCutoffAtFullHealth = 0.2f;

MaterialPtr lit(std::string name, Color color = Color::white()) {
    return std::make_shared<Material>(std::move(name), color, Shading::lit);
}

GameObject& childAt(GameObject& root, const char* name, Vector3 at) {
    GameObject& child = GameObject::Create(name, &root.transform());
    child.transform().setLocalPosition(at);
    return child;
}

// Depths along the hull of `perSide` evenly spread mounts, bow first.
std::vector<float> mountDepths(int perSide, float spread) {
    std::vector<float> depths;
    for (int i = 0; i < perSide; ++i) {
        const float t = perSide == 1 ? 0.5f : float(i) / float(perSide - 1);
        depths.push_back(spread * (0.5f - t));
    }
    return depths;
}

std::vector<float> mastDepths(const SailingShip& ship) {
    if (ship.masts <= 1) return {0.2f * ship.scale};
    return mountDepths(ship.masts, 1.6f * ship.scale);
}

MeshBuilder hullModel(const SailingShip& ship) {
    const float s = ship.scale;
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
        for (float z : mountDepths(ship.cannonsPerSide, 2.0f * s)) {
            model.add(meshes::cylinder(0.07f * s, 0.3f * s, 6, kGunMetal),
                      place(Vector3(side * 0.62f * s, 0.45f * s, z), {0.0f, 0.0f, -90.0f * side}));
        }
    }
    for (float z : mastDepths(ship)) {
        model.add(meshes::cylinder(0.07f * s, 3.6f * s, 6, kDarkWood),
                  Vector3(0.0f, 0.5f * s, z + 0.1f * s));
    }
    model.add(meshes::cylinder(0.04f * s, 1.3f * s, 5, kDarkWood),
              place(Vector3(0.0f, 0.62f * s, 2.1f * s), {62.0f, 0.0f, 0.0f}));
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
        const Vector3 at(0.0f, 2.5f * s * (0.85f + 0.15f * size), z + 0.15f * s);
        model.add(meshes::box(Vector3(1.7f * size, 1.6f * size, 0.06f) * s, kCanvas),
                  place(at, {-8.0f, 18.0f, 0.0f}));
        model.add(meshes::box(Vector3(1.72f * size, 0.3f * size, 0.07f) * s),
                  place(at, {-8.0f, 18.0f, 0.0f}), meshes::kTeamColour);
        model.add(meshes::box(Vector3(1.9f * size, 0.07f, 0.07f) * s, kDarkWood),
                  place(at + Vector3(0.0f, 0.8f * size * s, 0.0f), {0.0f, 18.0f, 0.0f}));
        size = 0.8f;
    }
    return model;
}

}  // namespace

Color teamColour(int team) {
    if (team == 1) return kPlayerBlue;
    if (team == 2) return kComputerRed;
    return kNeutralWhite;
}

Matrix4x4 place(Vector3 offset, Vector3 eulerDegrees, Vector3 scale) {
    const Matrix4x4 moved = glm::translate(Matrix4x4(1.0f), offset);
    return glm::scale(moved * glm::mat4_cast(euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z)),
                      scale);
}

void TeamTint::Update() {
    if (!mBody) mBody = Ref<GameShip>(GetComponent<GameShip>());
    if (!mBody || mBody->team == mShown) return;
    mShown = mBody->team;
    for (const Ref<MeshRenderer>& renderer : renderers) {
        if (!renderer) continue;
        if (Material* team = renderer->material(meshes::kTeamColour))
            team->color = teamColour(mShown);
    }
}

Unit addUnit(GameObject& root, int team) {
    auto& body = root.AddComponent<GameShip>();
    body.team = team;
    auto& ctrl = root.AddComponent<ShipController>();
    root.AddComponent<TeamTint>();
    return {body, ctrl};
}

void setHealthAndFireRate(Unit unit, float health, float fireRate) {
    unit.body.health = Vector2(health);
    unit.ctrl.baseHealth = health;
    unit.ctrl.fireRate = fireRate;
    unit.ctrl.baseFireRate = fireRate;
}

MeshRenderer& addModel(GameObject& unitRoot, GameObject& object, const MeshBuilder& builder) {
    auto mesh = std::make_shared<const Mesh>(builder.build(object.name()));
    std::vector<MaterialPtr> materials{lit("body")};
    if (mesh->subMeshes.size() > 1) materials.push_back(lit("team"));
    auto& renderer = object.AddComponent<MeshRenderer>(std::move(mesh), std::move(materials));
    if (auto* tint = unitRoot.GetComponent<TeamTint>()) tint->renderers.emplace_back(renderer);
    return renderer;
}

GameObject& addModelChild(GameObject& unitRoot, const char* name, const MeshBuilder& builder) {
    GameObject& child = GameObject::Create(name, &unitRoot.transform());
    addModel(unitRoot, child, builder);
    return child;
}

void addHull(GameObject& root, Vector3 center, Vector3 size) {
    GameObject& hull = childAt(root, "Hull", Vector3(0.0f));
    auto& box = hull.AddComponent<BoxCollider>();
    box.center = center;
    box.size = size;
    hull.AddComponent<ShipHull>();
}

void addShadow(GameObject& root, Vector2 size, Vector3 offset) {
    GameObject& shadow = childAt(root, "Shadow", offset + Vector3(0.0f, kShadowHeight, 0.0f));
    auto material = std::make_shared<Material>("shadow", kShadow, Shading::unlit);
    material->transparent = true;
    auto mesh = std::make_shared<const Mesh>(
        MeshBuilder().add(meshes::box({size.x, 0.01f, size.y}), Vector3(0.0f)).build("shadow"));
    shadow.AddComponent<MeshRenderer>(std::move(mesh), std::vector<MaterialPtr>{material});
}

void addSensors(Unit unit, float front, float radius) {
    GameObject& root = unit.ctrl.gameObject();
    auto sensor = [&](const char* name, float z) {
        GameObject& object = childAt(root, name, Vector3(0.0f, 0.5f, z));
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = true;
        return Ref<ShipForwardPoint>(object.AddComponent<ShipForwardPoint>());
    };
    unit.ctrl.forwardPoint = sensor("FrontSensor", front);
    unit.ctrl.centerPoint = sensor("CenterSensor", 0.0f);
}

void addAvoidZone(GameObject& root, float radius) {
    auto& zone =
        childAt(root, "AvoidZone", Vector3(0.0f, 0.5f, 0.0f)).AddComponent<SphereCollider>();
    zone.radius = radius;
    zone.isTrigger = true;
}

void addCannon(GameObject& root, Vector3 at, float yawDegrees) {
    GameObject& mount = childAt(root, "Cannon", at);
    mount.transform().setLocalRotation(euler(0.0f, yawDegrees, 0.0f));
    auto& cannon = mount.AddComponent<Cannon>();
    if (const auto* ctrl = root.GetComponent<ShipController>())
        cannon.rechargeTime = ctrl->fireRate;
}

void addBroadside(GameObject& root, int perSide, float halfBeam, float spread, float y) {
    for (float z : mountDepths(perSide, spread)) {
        addCannon(root, Vector3(-halfBeam, y, z), -90.0f);
        addCannon(root, Vector3(halfBeam, y, z), 90.0f);
    }
}

void addLevelModels(Unit unit, const std::array<MeshBuilder, 3>& models) {
    GameObject& root = unit.ctrl.gameObject();
    const char* names[] = {"Level1", "Level2", "Level3"};
    unit.ctrl.levelModels.clear();
    for (std::size_t i = 0; i < models.size(); ++i) {
        GameObject& model = addModelChild(root, names[i], models[i]);
        model.SetActive(i == 0);
        unit.ctrl.levelModels.emplace_back(model.transform());
    }
}

void buildSailingShip(Unit unit, const SailingShip& ship) {
    GameObject& root = unit.ctrl.gameObject();
    const float s = ship.scale;
    addModelChild(root, "Model", hullModel(ship));
    addHull(root, Vector3(0.0f, 0.25f, 0.25f) * s, Vector3(1.5f, 1.0f, 4.1f) * s);

    GameObject& sail = childAt(root, "Sail", Vector3(0.0f));
    MeshRenderer& sailRenderer = addModel(root, sail, sailModel(ship));
    sailRenderer.sharedMaterials()[meshes::kBody]->SetFloat("_Cutoff", kSailCutoffAtFullHealth);
    unit.ctrl.sailRenderer = Ref<MeshRenderer>(sailRenderer);
    auto& sheet = sail.AddComponent<BoxCollider>();
    sheet.center = Vector3(0.0f, 2.4f, 0.0f) * s;
    sheet.size = Vector3(1.8f, 2.0f, 2.2f) * s;
    sheet.isTrigger = true;
    sail.AddComponent<ShipSail>();

    addSensors(unit, 2.6f * s, 0.6f * s);
    addShadow(root, Vector2(1.7f, 4.4f) * s, Vector3(0.0f, 0.0f, 0.2f * s));
    addBroadside(root, ship.cannonsPerSide, 0.75f * s, 2.0f * s, 0.45f * s);
    auto& body = root.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
}

}  // namespace sea
