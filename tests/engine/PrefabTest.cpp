/*
 * Checks how a template becomes live objects: the name and world pose of the copy, and the moment
 * its components wake. Hull looks around in its Awake, so its fields tell how much of the copy was
 * in place by then. The builders write their own "built" events into the log that also holds the
 * callbacks, which lets a test compare building with waking.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;

class PrefabTest : public EngineTest {};

class Weapon : public Recorder {
  public:
    using Recorder::Recorder;
};

// Notes in its Awake what of its template it can already see.
class Hull : public Recorder {
  public:
    void Awake() override {
        Recorder::Awake();
        sawWeapon = GetComponent<Weapon>() != nullptr;
        Transform* turret = transform().find("turret");
        // The turret is tested for null first, so a copy woken too early leaves the flag false and
        // fails the check without crashing.
        sawTurretWeapon = turret && turret->gameObject().GetComponent<Weapon>();
        nameAtAwake = gameObject().name();
        positionAtAwake = transform().position();
    }

    bool sawWeapon = false;
    bool sawTurretWeapon = false;
    std::string nameAtAwake;
    Vector3 positionAtAwake{0.0f};
};

const Prefab& addTankPrefab() {
    return PrefabLibrary::add("Tank", [](GameObject& root) {
        root.AddComponent<Hull>();
        // The label keeps this weapon's events apart from those of the hull on the same object,
        // which are logged under the object's name.
        root.AddComponent<Weapon>("tank weapon");
        GameObject& turret = GameObject::Create("turret", &root.transform());
        turret.transform().setLocalPosition(Vector3(0, 0, 1));
        turret.AddComponent<Weapon>();
        // The name is read while the builder runs, when the root is still called "Tank"; by the
        // time of Awake it is "Tank(Clone)".
        recordEvent(root.name() + ".built");
    });
}

TEST_F(PrefabTest, InstantiateNamesTheCopyAndPlacesItAtTheWorldPose) {
    addTankPrefab();
    const Prefab& prefab = *PrefabLibrary::find("Tank");
    Transform& carrier = GameObject::Create("carrier").transform();
    // The carrier is moved and turned so that a pose wrongly taken as local to the parent would
    // miss (3, 0, 4) in the second case.
    carrier.setLocalPosition(Vector3(100, 0, 0));
    carrier.setLocalRotation(yaw(-90));

    struct Case {
        const char* what;
        Transform* parent;
    };
    for (const Case& c : {Case{"at the roots", nullptr}, Case{"under a parent", &carrier}}) {
        SCOPED_TRACE(c.what);
        GameObject& tank = Instantiate(prefab, Vector3(3, 0, 4), yaw(90), c.parent);
        EXPECT_EQ(tank.name(), "Tank(Clone)");
        EXPECT_EQ(tank.transform().parent(), c.parent);
        EXPECT_TRUE(nearVector(tank.transform().position(), Vector3(3, 0, 4)));
        EXPECT_TRUE(sameRotation(tank.transform().rotation(), yaw(90)));
        Transform* turret = tank.transform().find("turret");
        ASSERT_NE(turret, nullptr);
        // A yaw of 90 turns the turret's local (0, 0, 1) into (1, 0, 0), and (3, 0, 4) plus that
        // is (4, 0, 4).
        EXPECT_TRUE(nearVector(turret->position(), Vector3(4, 0, 4)));
    }
    EXPECT_EQ(prefab.name(), "Tank");
    // The carrier plus two tanks of two objects each: 1 + 2 * 2 = 5. The template itself adds no
    // object.
    EXPECT_EQ(World::objectCount(), 5u);
}

TEST_F(PrefabTest, TheWholeCopyWakesTogetherAfterTheBuilderReturns) {
    GameObject& tank = Instantiate(addTankPrefab(), Vector3(7, 0, 0));

    EXPECT_THAT(eventLog(), ElementsAre("Tank.built", "Tank(Clone).Awake", "Tank(Clone).OnEnable",
                                        "tank weapon.Awake", "tank weapon.OnEnable", "turret.Awake",
                                        "turret.OnEnable"));
    const Hull& hull = *tank.GetComponent<Hull>();
    EXPECT_TRUE(hull.sawWeapon);
    EXPECT_TRUE(hull.sawTurretWeapon);
    EXPECT_EQ(hull.nameAtAwake, "Tank(Clone)");
    EXPECT_TRUE(nearVector(hull.positionAtAwake, Vector3(7, 0, 0)));
}

TEST_F(PrefabTest, ATemplateInstantiatedInsideABuilderWakesWithTheOuterCopy) {
    addTankPrefab();
    const Prefab& convoy = PrefabLibrary::add("Convoy", [](GameObject& root) {
        root.AddComponent<Recorder>("escort");
        Instantiate(*PrefabLibrary::find("Tank"), Vector3(0, 0, 5), kIdentityRotation,
                    &root.transform());
        recordEvent("Convoy.built");
    });

    Instantiate(convoy);

    // Waking is held back until the outermost builder has returned. If the inner Instantiate woke
    // its own copy, "Tank(Clone).Awake" would come before "Convoy.built".
    EXPECT_THAT(eventLog(),
                ElementsAre("Tank.built", "Convoy.built", "escort.Awake", "escort.OnEnable",
                            "Tank(Clone).Awake", "Tank(Clone).OnEnable", "tank weapon.Awake",
                            "tank weapon.OnEnable", "turret.Awake", "turret.OnEnable"));
}

}  // namespace
