// Combat on its own: a Dunmarch manager that never runs, a listener for the damage messages a
// unit gets, and the parts a tweened weapon fires with.
#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "support/StartedUnits.h"
#include "weapons/NewProjectile.h"

// Keeps the damage messages its object receives, in order, and the last attacker named.
class DamageListener : public Component {
  public:
    static const MessageTable& messageTable() {
        static const MessageTable table = MessageTable(&Component::messageTable())
                                              .on<&DamageListener::damaged>("Damaged")
                                              .on<&DamageListener::damagedBy>("DamagedBy")
                                              .on<&DamageListener::destroyedBy>("OnDestroyedBy");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    std::vector<std::string> heard;
    Ref<GameObject> attacker;

  private:
    void damaged() { heard.push_back("Damaged"); }
    void damagedBy(GameObject* by) {
        heard.push_back("DamagedBy");
        attacker = Ref<GameObject>(by);
    }
    void destroyedBy(GameObject* by) {
        heard.push_back("OnDestroyedBy");
        attacker = Ref<GameObject>(by);
    }
};

// Counts the "init" messages of its projectile instance.
class InitCounter : public Component {
  public:
    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&InitCounter::init>("init");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    int inits = 0;

  private:
    void init() { ++inits; }
};

class CombatTest : public StartedUnitsTest {
  protected:
    void SetUp() override {
        StartedUnitsTest::SetUp();
        makeManager(WhichGame::Dunmarch);
    }

    // A projectile template with a NewProjectile and an InitCounter; "core" and "core/core2"
    // children unless `withCore` is false. Made once: replacing it would leave earlier units
    // holding a dead template.
    static const Prefab& shellPrefab(bool withCore = true) {
        const char* name = withCore ? "shell" : "bareShell";
        if (const Prefab* made = PrefabLibrary::find(name)) return *made;
        return PrefabLibrary::add(name, [withCore](GameObject& root) {
            root.AddComponent<NewProjectile>();
            root.AddComponent<InitCounter>();
            if (!withCore) return;
            GameObject& core = GameObject::Create("core", &root.transform());
            GameObject::Create("core2", &core.transform());
        });
    }

    // Gives the unit a muzzle child at `local` and the shell template to fire.
    static void arm(GameObject& root, ShipController& ctrl, Vector3 local = Vector3(0, 1, 0),
                    bool withCore = true) {
        GameObject& muzzle = GameObject::Create("muzzle", &root.transform());
        muzzle.transform().setLocalPosition(local);
        ctrl.projectileStartPos = Ref<Transform>(muzzle.transform());
        ctrl.cannonballPrefab = &shellPrefab(withCore);
    }
};
