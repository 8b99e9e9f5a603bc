// Weapons under real physics: ships made of a body, a box hull and a sail trigger, a ball template
// shaped like the game's (sphere, dynamic body, Cannonball and its seven named parts) and the
// pool "main" the cannons take balls from. Ship controllers stay switched off, so only the
// weapons act.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Pool.h"
#include "engine/Prefab.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "support/GameFixture.h"
#include "units/GameShip.h"
#include "units/ShipController.h"
#include "weapons/Cannon.h"
#include "weapons/Cannonball.h"
#include "weapons/ShipHull.h"
#include "weapons/ShipSail.h"

struct BallPart {
    const char* name;
    Ref<GameObject> Cannonball::*ref;
};

// The ball's visual parts, named as the game's template names them.
inline const std::vector<BallPart>& ballParts() {
    static const std::vector<BallPart> parts{
        {"cannonBall", &Cannonball::cannonBall}, {"photonTorpedo", &Cannonball::photonTorpedo},
        {"smoke", &Cannonball::smoke},           {"trail1", &Cannonball::trail1},
        {"spikeyBall", &Cannonball::spikeyBall}, {"fireBall", &Cannonball::fireBall},
        {"bombBall", &Cannonball::bombBall}};
    return parts;
}

struct TestShip {
    GameObject* object = nullptr;
    GameShip* body = nullptr;
    ShipController* ctrl = nullptr;
    BoxCollider* hull = nullptr;
    BoxCollider* sail = nullptr;  // null without a sail
    Cannon* cannon = nullptr;     // null without a cannon
};

struct ShipParts {
    bool sail = false;
    bool cannon = false;
    bool rootBody = true;  // a kinematic body on the unit's object, as the sea templates have
};

class WeaponsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        QualityScript::s_qualityNum = 5;
        ballPrefab = &addBallTemplate("TestBall", true);
        mWarningMark = Debug::lastSequence();
    }

    // The warnings logged since the last call.
    std::vector<std::string> takeWarnings() {
        std::vector<std::string> warnings = loggedSince(mWarningMark, LogLevel::warning);
        mWarningMark = Debug::lastSequence();
        return warnings;
    }

    static Pool& pool() { return PoolManager::Pools("main"); }

    // The game's ball: a sphere of radius 0.5 on the scaled root, a dynamic body, the parts.
    static const Prefab& addBallTemplate(const std::string& name, bool withBody) {
        return PrefabLibrary::add(name, [withBody](GameObject& root) {
            root.AddComponent<SphereCollider>().radius = 0.5f;
            if (withBody) root.AddComponent<Rigidbody>();
            auto& ball = root.AddComponent<Cannonball>();
            for (const BallPart& part : ballParts())
                ball.*part.ref = Ref<GameObject>(GameObject::Create(part.name, &root.transform()));
        });
    }

    // A ship of `team` at `at` facing +z, started and old enough to take damage.
    TestShip addShip(const std::string& name, Vector3 at, int team, ShipParts parts = {}) {
        const Prefab& prefab = PrefabLibrary::add(name, [parts, team, this](GameObject& root) {
            auto& body = root.AddComponent<GameShip>();
            body.team = team;
            root.AddComponent<ShipController>().setEnabled(false);
            if (parts.rootBody) kinematicBody(root);
            GameObject& hull = GameObject::Create("Hull", &root.transform());
            hull.AddComponent<BoxCollider>().size = Vector3(1.5f, 1.0f, 4.0f);
            if (!parts.rootBody) kinematicBody(hull);
            hull.AddComponent<ShipHull>();
            if (parts.sail) addSail(root);
            if (parts.cannon) {
                GameObject& mount = GameObject::Create("Cannon", &root.transform());
                mount.AddComponent<Cannon>().cannonballPrefab = ballPrefab;
            }
        });
        GameObject& object = Instantiate(prefab, at);
        object.setName(name);
        mNewShips.push_back(Ref<GameShip>(object.GetComponent<GameShip>()));
        return shipOf(object);
    }

    // Runs the first frame of everything added, then makes every ship old enough to be hit.
    void startAll() {
        runFrames(1);
        for (const Ref<GameShip>& ship : mNewShips) {
            if (ship) ship->timeSinceSpawn = 10.0f;
        }
        mNewShips.clear();
    }

    // A ball from the pool in flight: fired by `shooter` (may be null), gravity off.
    Cannonball& launchBall(Vector3 at, Vector3 velocity, const TestShip* shooter,
                           CannonTypeVisual visual = CannonTypeVisual::cannonball) {
        GameObject& object = pool().Spawn(*ballPrefab, at);
        auto& ball = *object.GetComponent<Cannonball>();
        ball.projectileTypeVisual = visual;
        ball.damageFactor = 1.0f;
        ball.owner = Ref<GameObject>(shooter ? shooter->object : nullptr);
        ball.gameShip = Ref<GameShip>(shooter ? shooter->body : nullptr);
        ball.init();
        ball.mRb->useGravity = false;
        ball.mRb->velocity = velocity;
        return ball;
    }

    static float healthOf(const TestShip& ship) { return ship.body->health.x; }

    static GameScript& makeManager() { return makeIdleManager(); }

    // Root objects of this name that are alive and not on their way out.
    static int countRoots(const std::string& name) {
        int count = 0;
        for (const GameObject* root : World::roots()) {
            if (root->name() == name && !root->destroyRequested()) ++count;
        }
        return count;
    }

    const Prefab* ballPrefab = nullptr;

  private:
    static void kinematicBody(GameObject& object) {
        auto& body = object.AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
    }

    static void addSail(GameObject& root) {
        GameObject& sail = GameObject::Create("Sail", &root.transform());
        auto& sheet = sail.AddComponent<BoxCollider>();
        sheet.center = Vector3(0.0f, 2.0f, 0.0f);
        sheet.size = Vector3(1.8f, 2.0f, 0.4f);
        sheet.isTrigger = true;
        sail.AddComponent<ShipSail>();
    }

    static TestShip shipOf(GameObject& object) {
        TestShip ship{&object, object.GetComponent<GameShip>(),
                      object.GetComponent<ShipController>()};
        ship.hull = object.transform().find("Hull")->gameObject().GetComponent<BoxCollider>();
        if (Transform* sail = object.transform().find("Sail"))
            ship.sail = sail->gameObject().GetComponent<BoxCollider>();
        if (Transform* mount = object.transform().find("Cannon"))
            ship.cannon = mount->gameObject().GetComponent<Cannon>();
        return ship;
    }

    std::vector<Ref<GameShip>> mNewShips;
    std::uint64_t mWarningMark = 0;
};
