/*
 * Assembles units piece by piece on a root GameObject. addUnit comes first, because the other unit
 * helpers work through the body and controller references it returns, hanging models, colliders
 * and sensors from the root as children. Team colour rests on one shared set of textures: addModel
 * gives a model with a team sub-mesh its own material and a SetTeamTexture, and TeamTextureFollow
 * then points that material at the texture of the body's current team every frame.
 */
#include "content/UnitParts.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Vector.h"
#include "units/GameShip.h"
#include "units/SetTeamTexture.h"
#include "units/ShipController.h"
#include "units/ShipForwardPoint.h"

namespace parts {

namespace {

constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.35f};
// Just above the ground and the sea's swell, so neither swallows the shadow.
constexpr float kShadowHeight = 0.04f;
constexpr int kTextureSize = 4;
// The alternate texels of a team texture are this much darker, a faint weave that keeps large
// team-coloured faces from looking like flat paint.
constexpr float kWeaveShade = 0.85f;

// Adding 0.5 before the cast rounds to the nearest step: 0.85 gives 216.75, stored as 217 where
// plain truncation would give 216. Expects 0 to 1, since a larger value would not fit the byte.
std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(value * 255.0f + 0.5f);
}

// Texel (0, 0), which untextured parts sample, carries the full tint.
TexturePtr makeTeamTexture(std::string name, Color tint) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            // An even x + y keeps the full tint, so (0, 0) does, while its neighbours (1, 0) and
            // (0, 1) are darkened.
            const float shade = (x + y) % 2 == 0 ? 1.0f : kWeaveShade;
            rgba.insert(rgba.end(), {channel(tint.r * shade), channel(tint.g * shade),
                                     channel(tint.b * shade), 255});
        }
    }
    return std::make_shared<const Texture>(std::move(name), kTextureSize, kTextureSize,
                                           std::move(rgba));
}

// Null when there is no renderer or the index is negative; the sign is tested before the cast,
// which would turn -1 into a huge index.
Material* teamMaterial(SetTeamTexture& switcher) {
    auto* renderer = switcher.GetComponent<MeshRenderer>();
    if (!renderer || switcher.materialIndex < 0) return nullptr;
    return renderer->material(static_cast<std::size_t>(switcher.materialIndex));
}

constexpr int kTapTargetLayer = 10;

// Sets the layer up on first use. The name doubles as the mark that this is done, so later calls
// return before the collision loop.
int tapTargetLayer() {
    if (LayerMask::NameToLayer("tapTarget") == kTapTargetLayer) return kTapTargetLayer;
    LayerMask::SetLayerName(kTapTargetLayer, "tapTarget");
    // The loop takes in the layer itself, so tap targets ignore one another too.
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
        Physics::IgnoreLayerCollision(kTapTargetLayer, layer);
    return kTapTargetLayer;
}

}  // namespace

// The matrix product applies to a point from the right: scale first, then turn, then move, so the
// offset itself is never scaled. With offset x 3 and scale 2, a point at x 1 lands at 5, not 8.
Matrix4x4 place(Vector3 offset, Vector3 eulerDegrees, Vector3 scale) {
    const Matrix4x4 moved = glm::translate(Matrix4x4(1.0f), offset);
    return glm::scale(moved * glm::mat4_cast(euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z)),
                      scale);
}

MaterialPtr litMaterial(std::string name, Color color) {
    return std::make_shared<Material>(std::move(name), color, Shading::lit);
}

// Built on the first call and kept, so every caller gets the same texture objects;
// TeamTextureFollow relies on that when it compares pointers. The order matters: player is team 1,
// computer team 2.
const std::vector<TexturePtr>& teamTextures() {
    static const std::vector<TexturePtr> textures{makeTeamTexture("teamPlayer", kPlayerBlue),
                                                  makeTeamTexture("teamComputer", kComputerRed)};
    return textures;
}

const TexturePtr& neutralTexture() {
    static const TexturePtr texture = makeTeamTexture("teamNeutral", kNeutralWhite);
    return texture;
}

// Team 1 maps to entry 0 and team 2 to entry 1; zero, negative and higher teams get the neutral
// texture.
const TexturePtr& textureForTeam(int team) {
    const auto& textures = teamTextures();
    if (team < 1 || static_cast<std::size_t>(team) > textures.size()) return neutralTexture();
    return textures[static_cast<std::size_t>(team - 1)];
}

// Gathers the switchers once, so a model added later is not followed. Passing true includes
// inactive objects, without which the hidden Level2 and Level3 models would be missed.
void TeamTextureFollow::Start() {
    mBody = Ref<GameShip>(GetComponent<GameShip>());
    for (SetTeamTexture* switcher : gameObject().GetComponentsInChildren<SetTeamTexture>(true))
        mSwitchers.emplace_back(switcher);
}

void TeamTextureFollow::Update() {
    if (!mBody) return;
    const int team = mBody->team;
    for (const Ref<SetTeamTexture>& switcher : mSwitchers) {
        if (!switcher || switcher->setTo >= 0) continue;
        // Team 0 wraps to a huge value here; the team >= 1 test below keeps it from being used as
        // an index.
        const std::size_t entry = static_cast<std::size_t>(team - 1);
        const TexturePtr& wanted =
            team >= 1 && entry < switcher->teamTextures.size() && switcher->teamTextures[entry]
                ? switcher->teamTextures[entry]
                : neutralTexture();
        Material* material = teamMaterial(*switcher);
        // Compares texture pointers, not pixels, and writes only after a change of owner.
        if (material && material->mainTexture != wanted) material->mainTexture = wanted;
    }
}

// The Unit returned holds plain references to components on `root`, so it must not be used after
// they are gone.
Unit addUnit(GameObject& root, int team) {
    auto& body = root.AddComponent<GameShip>();
    body.team = team;
    auto& ctrl = root.AddComponent<ShipController>();
    root.AddComponent<TeamTextureFollow>();
    return {body, ctrl};
}

void setHealthAndFireRate(Unit unit, float health, float fireRate) {
    unit.body.health = Vector2(health);
    unit.ctrl.baseHealth = health;
    unit.ctrl.fireRate = fireRate;
    unit.ctrl.baseFireRate = fireRate;
}

void addMoverBody(GameObject& root) {
    auto& body = root.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
}

GameObject& addChild(GameObject& parent, const char* name, Vector3 at) {
    GameObject& child = GameObject::Create(name, &parent.transform());
    // The parent is given at creation, so this position is relative to it.
    child.transform().setLocalPosition(at);
    return child;
}

// Each call makes new materials, so one unit can change colour without repainting others, while
// the textures stay shared.
MeshRenderer& addModel(GameObject& object, const MeshBuilder& builder) {
    auto mesh = std::make_shared<const Mesh>(builder.build(object.name()));
    std::vector<MaterialPtr> materials{litMaterial("body")};
    // Must be worked out before the mesh is moved into the renderer below, as the pointer is empty
    // afterwards.
    const bool teamColoured = mesh->subMeshes.size() > std::size_t(meshes::kTeamColour);
    if (teamColoured) {
        materials.push_back(litMaterial("team"));
        materials.back()->mainTexture = neutralTexture();
    }
    auto& renderer = object.AddComponent<MeshRenderer>(std::move(mesh), std::move(materials));
    if (teamColoured) {
        auto& switcher = object.AddComponent<SetTeamTexture>();
        switcher.teamTextures = teamTextures();
        // The material list follows sub-mesh order, so the sub-mesh number also finds the team
        // material.
        switcher.materialIndex = meshes::kTeamColour;
    }
    return renderer;
}

GameObject& addModelChild(GameObject& parent, const char* name, const MeshBuilder& builder,
                          Vector3 at) {
    GameObject& child = addChild(parent, name, at);
    addModel(child, builder);
    return child;
}

GameObject& addShadow(GameObject& root, Vector2 size, Vector3 offset) {
    // The lift is added to the caller's offset: an offset of y -3 puts the shadow at -2.96.
    GameObject& shadow = addChild(root, "Shadow", offset + Vector3(0.0f, kShadowHeight, 0.0f));
    auto material = std::make_shared<Material>("shadow", kShadow, Shading::unlit);
    material->transparent = true;
    auto mesh = std::make_shared<const Mesh>(
        MeshBuilder().add(meshes::box({size.x, 0.01f, size.y}), Vector3(0.0f)).build("shadow"));
    shadow.AddComponent<MeshRenderer>(std::move(mesh), std::vector<MaterialPtr>{material});
    return shadow;
}

void addSensors(Unit unit, float front, float radius, float height) {
    GameObject& root = unit.ctrl.gameObject();
    auto sensor = [&](const char* name, float z) {
        GameObject& object = addChild(root, name, Vector3(0.0f, height, z));
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = true;
        return Ref<ShipForwardPoint>(object.AddComponent<ShipForwardPoint>());
    };
    unit.ctrl.forwardPoint = sensor("FrontSensor", front);
    unit.ctrl.centerPoint = sensor("CenterSensor", 0.0f);
}

void addTapTarget(GameObject& root, Vector3 center, Vector3 size) {
    GameObject& target = addChild(root, "TapTarget");
    target.setLayer(tapTargetLayer());
    auto& box = target.AddComponent<BoxCollider>();
    // The child sits at the root's origin, so `center` can be given in the root's own space.
    box.center = center;
    box.size = size;
}

void addLevelModels(Unit unit, const std::array<MeshBuilder, 3>& models) {
    GameObject& root = unit.ctrl.gameObject();
    static constexpr std::array<const char*, 3> kNames{"Level1", "Level2", "Level3"};
    // Entry 0 must be level 1, so the list starts empty and is filled in level order.
    unit.ctrl.levelModels.clear();
    for (std::size_t i = 0; i < models.size(); ++i) {
        GameObject& model = addModelChild(root, kNames[i], models[i]);
        model.SetActive(i == 0);
        unit.ctrl.levelModels.emplace_back(&model.transform());
    }
}

void makeBuilding(Unit unit, int maxLevel) {
    // The type is kept both as text and as an enum; change the two together so they agree.
    unit.ctrl.unitType = "building";
    unit.ctrl.unitTypeNew = UnitType::building;
    unit.ctrl.canMove = false;
    unit.ctrl.maxLevel = maxLevel;
    unit.body.capturable = true;
}

void makeStructure(Unit unit, Vector3 footprint) {
    makeBuilding(unit, 3);
    GameObject& root = unit.ctrl.gameObject();
    auto& box = root.AddComponent<BoxCollider>();
    // Half the height lifts the box to stand on the ground: a footprint 2 high is centred at 1 and
    // spans 0 to 2.
    box.center = Vector3(0.0f, footprint.y * 0.5f, 0.0f);
    box.size = footprint;
    addShadow(root, Vector2(footprint.x, footprint.z) * 1.15f);
}

// Calls `shape` once per colour, so it must return a complete model each time. The neutral piece
// starts out shown whatever team the body has, since the team is not read here.
void addBarrier(Unit unit, const std::function<MeshBuilder(Color)>& shape) {
    GameObject& root = unit.ctrl.gameObject();
    auto piece = [&](const char* name, Color colour, bool shown) {
        GameObject& object = addModelChild(root, name, shape(colour));
        object.SetActive(shown);
        return Ref<Transform>(&object.transform());
    };
    unit.ctrl.trans1 = piece("trans1", kPlayerBlue, false);
    unit.ctrl.trans2 = piece("trans2", kComputerRed, false);
    unit.ctrl.trans3 = piece("trans3", kNeutralWhite, true);
    unit.ctrl.blockShips = true;
}

}  // namespace parts
