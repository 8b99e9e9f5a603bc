/*
 * Exercises how objects and components end. A Destroy request marks its target, and the removal
 * itself, with OnDisable and OnDestroy, comes at the end of a frame. The tests build small
 * hierarchies, keep Ref handles to the parts, request an end, step frames and then compare the
 * handles, the world's counters and the shared event log. Recorder components feed that log, and
 * its three subclasses here act from inside Update, OnDestroy or OnDisable, where the engine is
 * still walking its own lists. Plain C++ references dangle once the frame has removed their
 * object, so later checks go through Ref.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ObjectLifetimeTest : public EngineTest {};

// Runs the script it is handed in its next Update, once.
class Scripted : public Recorder {
  public:
    std::function<void()> onNextUpdate;

    void Update() override {
        Recorder::Update();
        // The exchange empties the member before the script is called, so it cannot run twice, and
        // a script that sets onNextUpdate itself keeps its new value.
        if (onNextUpdate) std::exchange(onNextUpdate, nullptr)();
    }
};

// On its way out it takes `next` along and asks for its own end once more.
class TakesAlong : public Recorder {
  public:
    Ref<GameObject> next;

    void OnDestroy() override {
        Recorder::OnDestroy();
        // An empty or dead `next` reads as false, so the end of a chain is skipped instead of
        // throwing on use.
        if (next) Destroy(*next);
        // The object is already being torn down here, and the repeated request must not bring a
        // second OnDestroy.
        Destroy(gameObject());
    }
};

// Leaves wrecks behind when switched off, enough of them to make the component list grow.
class LeavesWrecks : public Recorder {
  public:
    void OnDisable() override {
        Recorder::OnDisable();
        // The additions happen while the engine is going through this object's components, so a
        // walk that kept iterators into a growing vector would be left with dangling ones.
        for (int i = 0; i < 4; ++i)
            gameObject().AddComponent<Recorder>("wreck");
    }
};

TEST_F(ObjectLifetimeTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject& victim = GameObject::Create("victim");
    const Ref<GameObject> object(victim);
    const Ref<Recorder> recorder(victim.AddComponent<Recorder>());
    runFrames(1);
    clearEvents();

    bool reachableAfterDestroy = false;
    runFrameCalling([&] {
        Destroy(*object);
        // Read within the frame that made the request: the references still resolve, GetComponent
        // still finds the recorder and the object is still a root. The request shows in
        // destroyRequested alone.
        reachableAfterDestroy = object && recorder && object->destroyRequested() &&
                                object->GetComponent<Recorder>() == recorder.get() &&
                                World::roots().size() == 1;
    });

    EXPECT_TRUE(reachableAfterDestroy);
    EXPECT_FALSE(object);
    EXPECT_FALSE(recorder);
    EXPECT_TRUE(World::roots().empty());
    EXPECT_EQ(World::objectCount(), 0u);
    // Destroyed after its Update, so that frame's LateUpdate is already skipped.
    EXPECT_THAT(eventsFor({"Update", "LateUpdate", "OnDisable", "OnDestroy"}),
                ElementsAre("victim.Update", "victim.OnDisable", "victim.OnDestroy"));
}

TEST_F(ObjectLifetimeTest, FindSkipsObjectsOnTheirWayOut) {
    GameObject& parent = GameObject::Create("base");
    GameObject::Create("turret", &parent.transform());
    GameObject& spare = GameObject::Create("turret");
    Destroy(parent);
    EXPECT_EQ(GameObject::Find("base"), nullptr);
    // No frame has run since the request, so the first turret still exists. The mark it got
    // through its parent is what makes Find go on to the second one.
    EXPECT_EQ(GameObject::Find("turret"), &spare) << "the doomed child is passed over";
    runFrames(1);
}

TEST_F(ObjectLifetimeTest, ReferencesToADestroyedObjectReadAsNullAndThrowOnUse) {
    GameObject& tank = GameObject::Create("tank");
    const Ref<GameObject> object(tank);
    const Ref<Recorder> recorder(tank.AddComponent<Recorder>());
    const Ref<Component> component = recorder;
    const Ref<Transform> transform(tank.transform());
    Destroy(tank);
    runFrames(1);

    EXPECT_EQ(object.get(), nullptr);
    EXPECT_TRUE(object == nullptr);
    // A reference whose target is gone equals one that never had a target, since both read as
    // null.
    EXPECT_TRUE(component == Ref<Component>());
    EXPECT_EQ(recorder.as<Recorder>().get(), nullptr);
    // Reading with get, comparing and casting with `as` tolerate a missing target. Dereferencing
    // throws, for a destroyed target and for a reference that was never set.
    EXPECT_THROW((void)object->name(), MissingReferenceError);
    EXPECT_THROW((void)*recorder, MissingReferenceError);
    EXPECT_THROW((void)component->enabled(), MissingReferenceError);
    EXPECT_THROW((void)transform->position(), MissingReferenceError);
    EXPECT_THROW((void)Ref<GameObject>()->name(), MissingReferenceError);
    try {
        (void)object->name();
    } catch (const MissingReferenceError& error) {
        EXPECT_THAT(error.what(), HasSubstr("GameObject"));
    }
}

TEST_F(ObjectLifetimeTest, AReferenceNeverReachesANewObjectInTheFreedSlot) {
    GameObject& old = GameObject::Create("old");
    const Ref<GameObject> oldObject(old);
    const Ref<Recorder> oldRecorder(old.AddComponent<Recorder>());
    const ObjectHandle oldHandle = old.handle();
    const std::uint64_t oldId = old.instanceId();
    Destroy(old);
    runFrames(1);

    GameObject* heir = nullptr;
    // The order in which slots are reused is not assumed: up to 16 objects are made until one has
    // the old index. Their recorders compete for freed slots too.
    for (int i = 0; i < 16 && !heir; ++i) {
        GameObject& made = GameObject::Create("new");
        made.AddComponent<Recorder>();
        if (made.handle().index == oldHandle.index) heir = &made;
    }
    ASSERT_NE(heir, nullptr) << "no new object took the freed slot";
    // The slot is occupied again, yet the old handle resolves to null, so the index alone does not
    // decide what a handle reaches.
    EXPECT_EQ(Object::resolve(oldHandle), nullptr);
    EXPECT_EQ(oldObject.get(), nullptr);
    EXPECT_FALSE(oldObject == heir);
    // The recorder's slot went to some part of the new objects, of another type.
    EXPECT_EQ(oldRecorder.get(), nullptr);
    EXPECT_NE(heir->instanceId(), oldId);
}

TEST_F(ObjectLifetimeTest, DestroyingAnObjectEndsItsWholeSubtree) {
    GameObject& base = GameObject::Create("base");
    GameObject& turret = GameObject::Create("turret", &base.transform());
    GameObject& barrel = GameObject::Create("barrel", &turret.transform());
    GameObject& bystander = GameObject::Create("bystander");
    const Ref<GameObject> turretRef(turret);
    const Ref<GameObject> barrelRef(barrel);
    const Ref<GameObject> bystanderRef(bystander);

    Destroy(base);
    // The mark reaches two levels down at once, before any frame runs, which is also why `barrel`
    // may still be used directly.
    EXPECT_TRUE(barrel.destroyRequested());
    runFrames(1);

    EXPECT_FALSE(turretRef);
    EXPECT_FALSE(barrelRef);
    ASSERT_TRUE(bystanderRef);
    EXPECT_THAT(World::roots(), ElementsAre(bystanderRef.get()));
    EXPECT_EQ(World::objectCount(), 1u);
}

TEST_F(ObjectLifetimeTest, TeardownRunsChildrenFirstAndDisablesAnObjectBeforeDestroyingIt) {
    // Teardown goes depth first with siblings in creation order: grandchild, first, idle, then
    // parent. Within one object all OnDisable calls come before any OnDestroy, which the two
    // recorders on the parent make visible.
    GameObject& parent = GameObject::Create("parent");
    parent.AddComponent<Recorder>("parent#1");
    parent.AddComponent<Recorder>("parent#2");
    GameObject& first = GameObject::Create("first", &parent.transform());
    first.AddComponent<Recorder>();
    GameObject::Create("grandchild", &first.transform()).AddComponent<Recorder>();
    GameObject& idle = GameObject::Create("idle", &parent.transform());
    idle.AddComponent<Recorder>();
    idle.SetActive(false);
    clearEvents();

    Destroy(parent);
    runFrames(1);

    // The inactive child had its OnDisable already; it gets only OnDestroy.
    EXPECT_THAT(eventsFor({"OnDisable", "OnDestroy"}),
                ElementsAre("grandchild.OnDisable", "grandchild.OnDestroy", "first.OnDisable",
                            "first.OnDestroy", "idle.OnDestroy", "parent#1.OnDisable",
                            "parent#2.OnDisable", "parent#1.OnDestroy", "parent#2.OnDestroy"));
}

TEST_F(ObjectLifetimeTest, AChildMovedOutOfADestroyedTreeStillGoesAtTheEndOfTheFrame) {
    GameObject& convoy = GameObject::Create("convoy");
    GameObject& truck = GameObject::Create("truck", &convoy.transform());
    truck.AddComponent<Recorder>();
    const Ref<GameObject> truckRef(truck);
    runFrames(1);
    clearEvents();

    Destroy(convoy);
    // The truck is a root when the frame ends, so a teardown that walked only the convoy's
    // children would miss it. The mark it received earlier has to be enough.
    truck.transform().SetParent(nullptr);
    runFrames(1);

    EXPECT_FALSE(truckRef) << "left behind marked as destroyed, it would never update again";
    EXPECT_EQ(World::objectCount(), 0u);
    EXPECT_THAT(eventsFor({"Update", "OnDestroy"}), ElementsAre("truck.OnDestroy"));
}

TEST_F(ObjectLifetimeTest, ComponentsAddedWhileAnObjectIsSwitchedOffOrTornDownAreEndedToo) {
    GameObject& tank = GameObject::Create("tank");
    tank.AddComponent<LeavesWrecks>();
    tank.AddComponent<Recorder>("crew");
    clearEvents();

    // Added to an object on its way to inactive, the first wrecks do not wake yet.
    tank.SetActive(false);
    EXPECT_THAT(eventLog(), ElementsAre("tank.OnDisable", "crew.OnDisable"));
    // Waking the tank wakes the first four wrecks as well, so they are owed an OnDisable when it
    // is destroyed.
    tank.SetActive(true);
    clearEvents();

    Destroy(tank);
    runFrames(1);
    std::vector<std::string> expected = {"tank.OnDisable", "crew.OnDisable"};
    // Four wrecks date from SetActive(false) and four more are added by the OnDisable of the
    // teardown itself, which makes 8. The late ones get both callbacks too.
    expected.insert(expected.end(), 8, "wreck.OnDisable");
    expected.insert(expected.end(), {"tank.OnDestroy", "crew.OnDestroy"});
    expected.insert(expected.end(), 8, "wreck.OnDestroy");
    EXPECT_EQ(eventsFor({"OnDisable", "OnDestroy"}), expected);
    EXPECT_EQ(World::objectCount(), 0u);
    runFrames(1);
}

TEST_F(ObjectLifetimeTest, DestroyingAComponentEndsOnlyThatComponent) {
    GameObject& tank = GameObject::Create("tank");
    tank.AddComponent<Recorder>("kept");
    const Ref<Recorder> removed(tank.AddComponent<Recorder>("removed"));
    runFrames(1);
    clearEvents();

    // Requested before the frame starts, so `removed` misses this Update. The Update of `kept` is
    // logged first because teardown waits for the end of the frame.
    Destroy(*removed);
    runFrames(1);
    EXPECT_THAT(eventsFor({"Update", "OnDisable", "OnDestroy"}),
                ElementsAre("kept.Update", "removed.OnDisable", "removed.OnDestroy"));
    EXPECT_FALSE(removed);
    ASSERT_EQ(tank.GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(tank.GetComponent<Recorder>()->label(), "kept");

    clearEvents();
    runFrames(1);
    EXPECT_THAT(eventsFor({"Update"}), ElementsAre("kept.Update"));
}

TEST_F(ObjectLifetimeTest, ATransformCannotBeDestroyedOnItsOwn) {
    GameObject& tank = GameObject::Create("tank");
    const Ref<Transform> transform(tank.transform());
    // The request is refused with a logged error, not an exception, and the object stays whole.
    Destroy(tank.transform());
    runFrames(1);

    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Transform")));
    EXPECT_TRUE(transform);
    EXPECT_EQ(World::objectCount(), 1u);
}

TEST_F(ObjectLifetimeTest, DelayedDestroyCountsScaledTime) {
    const Ref<GameObject> mine(GameObject::Create("mine"));
    GameObject& bunker = GameObject::Create("bunker");
    const Ref<Recorder> fuse(bunker.AddComponent<Recorder>());
    // Real time runs ahead of scaled time before the delays are asked for.
    Time::setTimeScale(0.0f);
    runFrames(60);
    // Sixty frames of 1/60 s have put real time a second ahead. A delay measured in real time
    // would run out during the next sixty frames, where scaled time stands still.
    Destroy(*mine, 0.25f);
    Destroy(*fuse, 0.25f);
    runFrames(60);
    EXPECT_TRUE(mine) << "no scaled time has passed";

    Time::setTimeScale(0.5f);
    runFrames(27);  // 0.225 s of scaled time
    EXPECT_TRUE(mine);
    EXPECT_TRUE(fuse);
    // At half scale a frame adds 1/120 s, so the delay of 0.25 s ends around frame 30. Checking
    // after 27 and 33 frames keeps clear of rounding at the limit.
    runFrames(6);  // 0.275 s
    EXPECT_FALSE(mine);
    EXPECT_FALSE(fuse);
    // The bunker remains, since the delayed request named its component and not the object.
    EXPECT_EQ(World::objectCount(), 1u);
}

TEST_F(ObjectLifetimeTest, WhatOnDestroyDestroysGoesInTheSameFrame) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    GameObject& c = GameObject::Create("c");
    a.AddComponent<TakesAlong>().next = b;
    b.AddComponent<TakesAlong>().next = c;
    c.AddComponent<TakesAlong>().next = a;
    clearEvents();

    // One request starts the ring: a takes b along, b takes c, and c asks for a again. A single
    // frame has to finish the chain, with one OnDisable and one OnDestroy for each object.
    Destroy(a);
    runFrames(1);

    EXPECT_EQ(World::objectCount(), 0u);
    EXPECT_THAT(eventsFor({"OnDisable", "OnDestroy"}),
                ElementsAre("a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy",
                            "c.OnDisable", "c.OnDestroy"));
}

TEST_F(ObjectLifetimeTest, WhatIsDestroyedDuringUpdatesMissesTheRestOfTheFrame) {
    GameObject& shooter = GameObject::Create("shooter");
    GameObject& target = GameObject::Create("target");
    GameObject& crew = GameObject::Create("crew", &target.transform());
    GameObject& radar = GameObject::Create("radar");
    // Components update in creation order, so the shooter's goes first.
    Scripted& script = shooter.AddComponent<Scripted>();
    target.AddComponent<Recorder>();
    crew.AddComponent<Recorder>();
    const Ref<Recorder> dish(radar.AddComponent<Recorder>("dish"));
    radar.AddComponent<Recorder>("screen");
    runFrames(1);
    clearEvents();

    // This runs inside the shooter's Update, before the others have had theirs. The marks keep
    // target, its child crew and dish out of both passes, while screen, on the same object as
    // dish, carries on.
    script.onNextUpdate = [&] {
        Destroy(target);
        Destroy(*dish);
    };
    runFrames(1);

    EXPECT_THAT(
        eventsFor({"Update", "LateUpdate"}),
        ElementsAre("shooter.Update", "screen.Update", "shooter.LateUpdate", "screen.LateUpdate"));
}

}  // namespace
