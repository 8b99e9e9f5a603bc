// Launch tests: a battle level past its start with the computer opponent held back, and unit
// templates built in the test that carry their team the way the scene's do.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioDevice.h"
#include "engine/Debug.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "support/AudioAssertions.h"
#include "support/GameFixture.h"
#include "units/GameShip.h"
#include "units/ShipController.h"
#include "weapons/Cannon.h"

// What a test template holds beside its body and controller.
struct UnitSpec {
    int team = 0;
    std::string unitType = "ship";
    float health = 100.0f;
    int maxLevel = 1;
    bool withCannon = false;  // a child mount, so cannon set-up can be seen
    bool withController = true;
};

// A unit template registered under `name`, replacing any earlier one of that name.
inline const Prefab& unitTemplate(const std::string& name, const UnitSpec& spec = {}) {
    return PrefabLibrary::add(name, [spec](GameObject& root) {
        GameShip& body = root.AddComponent<GameShip>();
        body.team = spec.team;
        body.health = Vector2(spec.health, spec.health);
        if (spec.withCannon) GameObject::Create("Cannon", &root.transform()).AddComponent<Cannon>();
        if (!spec.withController) return;
        auto& ctrl = root.AddComponent<ShipController>();
        ctrl.unitType = spec.unitType;
        ctrl.maxLevel = spec.maxLevel;
    });
}

inline const Prefab& markerTemplate(const std::string& name) {
    return PrefabLibrary::add(name, [](GameObject&) {});
}

class SpawningTest : public GameTest {
  protected:
    // A battle level whose manager has run its first frame, with time running, the panels
    // closed, the computer opponent kept from launching, no resources and no launch effects.
    GameScript& startLevel(WhichGame variant) {
        level = startBattle(variant);
        GameScript& game = *level.game;
        game.lastAITime = 1e9f;
        game.energy = {0.0f, 0.0f};
        game.maxShipsPerTeam = 18.0f;
        game.xMin = -20.0f;
        game.xMax = 20.0f;
        game.zMin = 1.5f;
        game.zMax = 70.0f;
        game.LaunchIndicator = &markerTemplate("LaunchIndicator");
        game.LaunchIndicator2 = &markerTemplate("LaunchIndicator2");
        game.splashBigFX = &markerTemplate("splashBigFX");
        QualityScript::s_qualityNum = 1;
        return game;
    }

    // The root objects made from `templateName` that are not on their way out.
    static std::vector<GameObject*> copiesOf(const std::string& templateName) {
        std::vector<GameObject*> found;
        for (GameObject* root : World::roots()) {
            if (root->name() == templateName + "(Clone)" && !root->destroyRequested())
                found.push_back(root);
        }
        return found;
    }

    // A unit already on the field, registered at once.
    static GameShip& addUnit(int team, Vector3 at, const std::string& unitType = "ship",
                             const std::string& name = "unit") {
        GameObject& object = GameObject::Create(name);
        object.transform().setPosition(at);
        GameShip& body = object.AddComponent<GameShip>();
        body.team = team;
        auto& ctrl = object.AddComponent<ShipController>();
        ctrl.unitType = unitType;
        ctrl.stop = true;
        return body;
    }

    static std::vector<std::string> warningsSince(std::uint64_t mark) {
        return loggedSince(mark, LogLevel::warning);
    }

    NullAudioDevice& recordSounds() {
        auto device = std::make_unique<NullAudioDevice>();
        NullAudioDevice& record = *device;
        Audio::installDevice(std::move(device));
        return record;
    }

    const UILabel& notification() const { return *level.game->notificationLabel; }
    bool notificationShown() const { return notification().gameObject().activeSelf(); }

    TestLevel level;
};
