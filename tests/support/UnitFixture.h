// Units on their own: a manager that never starts (so its start-up and frame loop stay out of
// the way) and unit templates built in the test, placed or launched the way the game does it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "support/GameFixture.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

struct TestUnit {
    GameObject* object = nullptr;
    GameShip* body = nullptr;
    ShipController* ctrl = nullptr;
};

// A renderer at `path` ("a/b/c") below `root`, creating the objects on the way.
inline MeshRenderer& addRendererAt(const std::string& path, Transform& root) {
    Transform* parent = &root;
    std::string rest = path;
    for (std::size_t slash; (slash = rest.find('/')) != std::string::npos;) {
        parent = &GameObject::Create(rest.substr(0, slash), parent).transform();
        rest = rest.substr(slash + 1);
    }
    return GameObject::Create(rest, parent).AddComponent<MeshRenderer>();
}

// Sets template fields; may add child parts under `root`.
using UnitTemplate = std::function<void(GameObject& root, GameShip& body, ShipController& ctrl)>;

class UnitTest : public GameTest {
  protected:
    // "_Game" with a manager for `variant` that units find but that never runs itself.
    GameScript& makeManager(WhichGame variant) {
        GameScript::whichGame = variant;
        return makeIdleManager();
    }

    // A unit built from its template as the level file places one: no messages.
    static TestUnit placeUnit(const std::string& name, Vector3 position,
                              const UnitTemplate& configure = {}) {
        const Prefab& prefab = PrefabLibrary::add(name, [configure](GameObject& root) {
            GameShip& body = root.AddComponent<GameShip>();
            ShipController& ctrl = root.AddComponent<ShipController>();
            if (configure) configure(root, body, ctrl);
        });
        GameObject& object = Instantiate(prefab, position);
        object.setName(name);
        return {&object, object.GetComponent<GameShip>(), object.GetComponent<ShipController>()};
    }

    // A unit launched for `team`: setTeam, then preStart, then setLevel when `level` is given.
    static TestUnit launchUnit(const std::string& name, Vector3 position, int team, int level = 0,
                               const UnitTemplate& configure = {}) {
        TestUnit unit = placeUnit(name, position, configure);
        unit.object->BroadcastMessage("setTeam", team);
        unit.object->SendMessage("preStart");
        if (level > 0) unit.object->BroadcastMessage("setLevel", level);
        return unit;
    }

    static std::vector<std::string> registryNames() {
        std::vector<std::string> names;
        for (const GameShip* ship : GameUnit::GetAll())
            names.push_back(ship->name());
        return names;
    }
};
