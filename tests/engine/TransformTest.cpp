/*
 * Checks how local positions, rotations and scales combine into world poses along a chain of three
 * objects, and how reparenting changes or keeps them. The fixture builds base, turret and barrel
 * from the root down, and the tests move one of them and read another. World poses are cached, so
 * a change to any ancestor has to reach descendants that were read before it. Expected values
 * follow from scaling a local offset first, then turning it, then adding the parent's position.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class TransformTest : public EngineTest {
  protected:
    // base at (10, 0, 0) turned 90 degrees and scaled 2; turret one unit ahead of it, turned
    // another 90; barrel one unit ahead of the turret.
    void SetUp() override {
        EngineTest::SetUp();
        base = &GameObject::Create("base").transform();
        base->setLocalPosition(Vector3(10, 0, 0));
        base->setLocalRotation(yaw(90));
        base->setLocalScale(Vector3(2.0f));
        turret = &GameObject::Create("turret", base).transform();
        turret->setLocalPosition(Vector3(0, 0, 1));
        turret->setLocalRotation(yaw(90));
        barrel = &GameObject::Create("barrel", turret).transform();
        barrel->setLocalPosition(Vector3(0, 0, 1));
    }

    Transform* base = nullptr;
    Transform* turret = nullptr;
    Transform* barrel = nullptr;
};

TEST_F(TransformTest, WorldPoseComposesThroughTheParentChain) {
    // The turret's offset (0, 0, 1) is doubled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and
    // added to (10, 0, 0). The barrel does the same under a total turn of 180 degrees, which gives
    // (12, 0, -2).
    EXPECT_TRUE(nearVector(turret->position(), Vector3(12, 0, 0)));
    EXPECT_TRUE(nearVector(barrel->position(), Vector3(12, 0, -2)));
    EXPECT_TRUE(sameRotation(barrel->rotation(), yaw(180)));
    EXPECT_TRUE(nearVector(barrel->forward(), Vector3(0, 0, -1)));
    EXPECT_TRUE(nearVector(barrel->lossyScale(), Vector3(2.0f)));
    EXPECT_TRUE(nearVector(turret->TransformPoint(Vector3(0, 0, 1)), Vector3(12, 0, -2)));
    EXPECT_TRUE(nearVector(turret->InverseTransformPoint(Vector3(12, 0, -2)), Vector3(0, 0, 1)));

    // World setters on a child have to be converted through the parents' pose, so reading the
    // value back checks that conversion in both directions.
    barrel->setPosition(Vector3(0, 5, 0));
    EXPECT_TRUE(nearVector(barrel->position(), Vector3(0, 5, 0)));
    barrel->setRotation(yaw(30));
    EXPECT_TRUE(sameRotation(barrel->rotation(), yaw(30)));
}

TEST_F(TransformTest, CachedWorldPoseFollowsEveryAncestorChange) {
    // This read fills the barrel's cache; without it the next change would have nothing stale to
    // expose.
    EXPECT_TRUE(nearVector(barrel->position(), Vector3(12, 0, -2)));

    base->setLocalPosition(Vector3(0.0f));
    EXPECT_TRUE(nearVector(barrel->position(), Vector3(2, 0, -2)));

    // The turret is read on its own between two changes, leaving the barrel's cache stale.
    turret->setLocalRotation(kIdentityRotation);
    EXPECT_TRUE(nearVector(turret->position(), Vector3(2, 0, 0)));
    // The turret is fresh here and the barrel is already stale, so the change must pass through
    // both. The turret moves to (1, 0, 0) and the barrel one unit further along x.
    base->setLocalScale(Vector3(1.0f));
    EXPECT_TRUE(nearVector(barrel->position(), Vector3(2, 0, 0)));
    EXPECT_TRUE(sameRotation(barrel->rotation(), yaw(90)));

    // With false the local offset (0, 0, 1) is kept, and under the base, now at the origin with
    // scale 1 and a 90 degree turn, it lands on (1, 0, 0).
    barrel->SetParent(base, false);
    EXPECT_TRUE(nearVector(barrel->position(), Vector3(1, 0, 0)));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    Transform& scout = GameObject::Create("scout").transform();
    scout.setLocalPosition(Vector3(5, 0, 0));
    scout.setLocalRotation(yaw(45));

    scout.SetParent(base);
    EXPECT_EQ(scout.parent(), base);
    EXPECT_TRUE(nearVector(scout.position(), Vector3(5, 0, 0)));
    EXPECT_TRUE(sameRotation(scout.rotation(), yaw(45)));
    EXPECT_TRUE(nearVector(scout.lossyScale(), Vector3(1.0f)));
    // The scout is 5 units behind the base along x. Undoing the 90 degree turn makes that -5 on z,
    // and undoing the scale of 2 makes it -2.5.
    EXPECT_TRUE(nearVector(scout.localPosition(), Vector3(0, 0, -2.5f)));

    // Detaching keeps the world pose, so the local values are (5, 0, 0) and 45 degrees again
    // before the second attachment keeps them as they are.
    scout.SetParent(nullptr);
    scout.SetParent(base, false);
    EXPECT_TRUE(nearVector(scout.localPosition(), Vector3(5, 0, 0)));
    EXPECT_TRUE(sameRotation(scout.localRotation(), yaw(45)));
    // (5, 0, 0) doubled and turned by 90 degrees is (0, 0, -10), added to the base at (10, 0, 0).
    EXPECT_TRUE(nearVector(scout.position(), Vector3(10, 0, -10)));
    EXPECT_TRUE(sameRotation(scout.rotation(), yaw(135)));
}

TEST_F(TransformTest, FindFollowsAPathOfChildNames) {
    GameObject::Create("hatch", turret);

    EXPECT_EQ(base->find("turret"), turret);
    EXPECT_EQ(base->find("turret/barrel"), barrel);
    EXPECT_EQ(&base->find("turret/hatch")->gameObject(), GameObject::Find("hatch"));
    EXPECT_EQ(base->find("barrel"), nullptr) << "only direct children match a segment";
    EXPECT_EQ(base->find("turret/missing"), nullptr);
    EXPECT_EQ(base->find("turret/barrel/deeper"), nullptr);
}

TEST_F(TransformTest, SetParentRefusesToMakeACycle) {
    base->SetParent(barrel);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("descendant")));
    // An object counts as its own descendant here, so the same error covers both the long loop and
    // the shortest one.
    base->SetParent(base);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("descendant")));

    // Both refusals must leave every link as it was. In a loop, a walk up the parents would never
    // reach a root.
    EXPECT_EQ(base->parent(), nullptr);
    EXPECT_EQ(barrel->childCount(), 0);
    EXPECT_EQ(barrel->parent(), turret);
    EXPECT_THAT(World::roots(), ElementsAre(&base->gameObject()));
    EXPECT_TRUE(nearVector(barrel->position(), Vector3(12, 0, -2)));
}

}  // namespace
