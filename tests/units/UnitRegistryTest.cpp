// The registry keeps the bodies of enabled units in enabling order, and the lookups walk up the
// transform tree to the unit that owns a part.
#include <gtest/gtest.h>

#include "support/UnitFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// These tests drive the list of enabled unit bodies through the life of a unit: placing it,
// switching its object or its body off and on, and destroying it. After a step, registryNames() is
// compared with the exact expected order, so a wrong position fails as well as a missing name. The
// last test leaves the list aside and checks the static lookups and IsParentOf on a small tree of
// parts.
class UnitRegistryTest : public UnitTest {};

TEST_F(UnitRegistryTest, ListsBodiesInEnablingOrderAndKeepsOrderOnRemoval) {
    TestUnit a = placeUnit("A", Vector3(0.0f));
    TestUnit b = placeUnit("B", Vector3(1.0f));
    placeUnit("C", Vector3(2.0f));
    EXPECT_THAT(registryNames(), ElementsAre("A", "B", "C"));

    b.object->SetActive(false);
    EXPECT_THAT(registryNames(), ElementsAre("A", "C"));
    // Enabling again appends at the end and does not restore the old place: A, C becomes A, C, B.
    b.object->SetActive(true);
    EXPECT_THAT(registryNames(), ElementsAre("A", "C", "B"));

    // Here the object stays active and just the body component is switched off, which must have
    // the same effect on the list.
    b.body->setEnabled(false);
    EXPECT_THAT(registryNames(), ElementsAre("A", "C"));
    b.body->setEnabled(true);

    // Destroy is deferred to the end of the frame, so A must still be listed inside the callback
    // and be gone once the frame has run.
    runFrameCalling([&] {
        Destroy(*a.object);
        EXPECT_THAT(registryNames(), ElementsAre("A", "C", "B")) << "gone only at frame end";
    });
    EXPECT_THAT(registryNames(), ElementsAre("C", "B"));
}

TEST_F(UnitRegistryTest, OnlyBodiesAreListed) {
    // A bare GameUnit component is not a ship body, so it must leave the list empty although the
    // component is enabled.
    GameObject::Create("plain").AddComponent<GameUnit>();
    EXPECT_THAT(GameUnit::GetAll(), IsEmpty());
    placeUnit("ship", Vector3(0.0f));
    EXPECT_THAT(registryNames(), ElementsAre("ship"));
}

TEST_F(UnitRegistryTest, DestroyMeRemovesTheUnitAndItsLabel) {
    TestUnit a = placeUnit("A", Vector3(0.0f));
    placeUnit("B", Vector3(0.0f));
    // The label is created without a parent. Destroying the unit's tree would not take it along,
    // so it has to be removed through labelHp.
    GameObject& label = GameObject::Create("label");
    a.ctrl->labelHp = Ref<GameObject>(label);
    a.object->BroadcastMessage("destroyMe");
    runFrames(1);
    EXPECT_THAT(registryNames(), ElementsAre("B"));
    EXPECT_EQ(GameObject::Find("label"), nullptr);
}

TEST_F(UnitRegistryTest, FindWalksUpToTheOwningUnit) {
    TestUnit unit =
        placeUnit("unit", Vector3(0.0f), [](GameObject& root, GameShip&, ShipController&) {
            GameObject& hull = GameObject::Create("hull", &root.transform());
            GameObject::Create("plank", &hull.transform());
        });
    // The plank sits two levels below the unit, so a lookup that tried just the direct parent
    // would miss the owner.
    Transform* plank = unit.object->transform().find("hull/plank");
    ASSERT_NE(plank, nullptr);
    const Transform& stray = GameObject::Create("stray").transform();

    EXPECT_EQ(GameUnit::Find(plank), unit.body);
    EXPECT_EQ(GameShip::Find(plank), unit.body);
    EXPECT_EQ(ShipController::Find(plank), unit.ctrl);
    EXPECT_EQ(GameShip::Find(&unit.object->transform()), unit.body);
    EXPECT_EQ(GameShip::Find(&stray), nullptr);
    EXPECT_EQ(ShipController::Find(&stray), nullptr);
    EXPECT_EQ(GameUnit::Find(nullptr), nullptr);

    EXPECT_TRUE(unit.body->IsParentOf(*plank));
    // A unit counts as the parent of its own root transform too, not just of the parts below it.
    EXPECT_TRUE(unit.body->IsParentOf(unit.object->transform()));
    EXPECT_FALSE(unit.body->IsParentOf(stray));
}

}  // namespace
