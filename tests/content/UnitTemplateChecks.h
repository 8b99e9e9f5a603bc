// Checks of the parts the unit code reads from a sea template: the hull the cannonballs and taps
// hit, the sail, the sensors, the shadow, the broadside and the level models. Each check adds
// gtest failures and returns nothing, so a table test reports every missing part of a template.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/MeshBuilder.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Prefab.h"
#include "engine/Rigidbody.h"
#include "units/GameShip.h"
#include "units/SetTeamTexture.h"
#include "units/ShipController.h"
#include "units/ShipForwardPoint.h"
#include "weapons/Cannon.h"
#include "weapons/ShipHull.h"
#include "weapons/ShipSail.h"

namespace checks {

inline GameObject& instantiate(const char* name, Vector3 at = Vector3(0.0f)) {
    const Prefab* prefab = PrefabLibrary::find(name);
    if (!prefab) throw std::runtime_error(std::string("no template named ") + name);
    return Instantiate(*prefab, at);
}

// A solid collider with a ShipHull on a direct child, found from above by a tap's ray.
inline void expectHull(GameObject& unit) {
    std::vector<ShipHull*> hulls = unit.GetComponentsInChildren<ShipHull>(true);
    ASSERT_EQ(hulls.size(), 1u);
    EXPECT_EQ(hulls[0]->transform().parent(), &unit.transform()) << "taps look one level up";
    const Collider* solid = hulls[0]->GetComponent<Collider>();
    ASSERT_NE(solid, nullptr);
    EXPECT_FALSE(solid->isTrigger);
    Physics::SyncTransforms();
    RaycastHit hit;
    const Vector3 above = unit.transform().position() + Vector3(0.0f, 30.0f, 0.0f);
    ASSERT_TRUE(Physics::Raycast(above, Vector3(0.0f, -1.0f, 0.0f), hit));
    EXPECT_EQ(GameShip::Find(hit.transform()), unit.GetComponent<GameShip>());
}

// A flat dark "Shadow" with a renderer, low over the water.
inline void expectShadow(GameObject& unit) {
    Transform* shadow = unit.transform().find("Shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_NE(shadow->gameObject().GetComponent<MeshRenderer>(), nullptr);
    EXPECT_LT(shadow->position().y - unit.transform().position().y, 0.1f);
}

// The trigger sail with its cut-off material and emblem, the two sensors and the kinematic body
// that lets their triggers fire against avoid zones.
inline void expectSailAndSensors(GameObject& unit) {
    const auto* ctrl = unit.GetComponent<ShipController>();
    ASSERT_NE(ctrl->sailRenderer.get(), nullptr);
    const Material& cloth = *ctrl->sailRenderer->sharedMaterials()[0];
    EXPECT_TRUE(cloth.HasFloat("_Cutoff"));
    EXPECT_TRUE(cutoutOf(cloth)) << "a tear mask to cut by";
    EXPECT_TRUE(ctrl->sailDecalTexture);
    std::vector<ShipSail*> sails = unit.GetComponentsInChildren<ShipSail>();
    ASSERT_EQ(sails.size(), 1u);
    ASSERT_NE(sails[0]->GetComponent<Collider>(), nullptr);
    EXPECT_TRUE(sails[0]->GetComponent<Collider>()->isTrigger);
    EXPECT_EQ(&ctrl->sailRenderer->gameObject(), &sails[0]->gameObject());
}

inline void expectSensors(GameObject& unit) {
    const auto* ctrl = unit.GetComponent<ShipController>();
    for (const Ref<ShipForwardPoint>& sensor : {ctrl->forwardPoint, ctrl->centerPoint}) {
        ASSERT_TRUE(sensor);
        const auto* sphere = sensor->GetComponent<SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        EXPECT_TRUE(sphere->isTrigger);
    }
    EXPECT_GT(ctrl->forwardPoint->transform().localPosition().z, 0.5f) << "at the bow";
    EXPECT_NEAR(ctrl->centerPoint->transform().localPosition().z, 0.0f, 0.01f);
    const auto* body = unit.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
}

// Mounts whose forward points out of each beam, `perSide` of them, reloading at the fire rate.
inline void expectBroadside(GameObject& unit, int perSide) {
    const auto* ctrl = unit.GetComponent<ShipController>();
    int left = 0, right = 0;
    for (const Cannon* cannon : unit.GetComponentsInChildren<Cannon>()) {
        const Vector3 out = cannon->transform().forward();
        if (out.x < -0.99f) ++left;
        if (out.x > 0.99f) ++right;
        EXPECT_FLOAT_EQ(cannon->rechargeTime, ctrl->fireRate);
    }
    EXPECT_EQ(left, perSide);
    EXPECT_EQ(right, perSide);
}

// "Level1" to "Level3" as the level models, in order, only the first showing, each with the
// team-colour sub-mesh.
inline void expectLevelModels(GameObject& unit) {
    const auto* ctrl = unit.GetComponent<ShipController>();
    ASSERT_EQ(ctrl->levelModels.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Ref<Transform>& model = ctrl->levelModels[static_cast<std::size_t>(i)];
        ASSERT_TRUE(model);
        EXPECT_EQ(model->name(), "Level" + std::to_string(i + 1));
        EXPECT_EQ(model->gameObject().activeSelf(), i == 0);
        const auto* renderer = model->gameObject().GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sharedMaterials().size(), 2u) << "team colour on its own material";
    }
}

// The texture on the team material of every renderer that has one, inactive level models too:
// each must carry the switcher that keeps it on the owner's side.
inline std::vector<TexturePtr> teamTextures(GameObject& unit) {
    std::vector<TexturePtr> textures;
    for (MeshRenderer* renderer : unit.GetComponentsInChildren<MeshRenderer>(true)) {
        if (renderer->sharedMaterials().size() <= std::size_t(meshes::kTeamColour)) continue;
        EXPECT_NE(renderer->GetComponent<SetTeamTexture>(), nullptr)
            << renderer->gameObject().name();
        textures.push_back(renderer->material(meshes::kTeamColour)->mainTexture);
    }
    return textures;
}

}  // namespace checks
