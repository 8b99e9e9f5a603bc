/*
 * Checks the order in which components hear Awake, OnEnable, Start, the update calls and OnDisable
 * as objects are created, switched, moved and destroyed. Recorder components write "name.Call"
 * entries to a shared log, runFrames advances the engine, and each expectation compares the log
 * with an exact sequence. The log keeps growing through a test, so clearEvents is called before a
 * step whose effects are to be seen alone. eventsFor narrows the log to the named calls where the
 * others don't matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ComponentLifecycleTest : public EngineTest {};

// Reaches for a target that is gone, as game code does when a unit dies under it.
class Careless : public Recorder {
  public:
    // The test below leaves this unset, which makes the dereference in Update throw.
    Ref<GameObject> target;

    void Update() override {
        // Recorded before the dereference, so the log shows that Update was entered even though it
        // then throws.
        Recorder::Update();
        (void)target->name();
    }
};

TEST_F(ComponentLifecycleTest, InstantiateWakesAtOnceAndStartsAfterMessagesSentRightAway) {
    const Prefab& prefab =
        PrefabLibrary::add("Tank", [](GameObject& root) { root.AddComponent<Recorder>(); });

    GameObject& tank = Instantiate(prefab);
    EXPECT_THAT(eventLog(), ElementsAre("Tank(Clone).Awake", "Tank(Clone).OnEnable"));

    // Sent before any frame has run, so it reaches a component that is awake but not yet started.
    // A message handler therefore can't rely on what Start sets up.
    tank.SendMessage("ping");
    runFrames(2);
    // Start precedes the first FixedUpdate as well as the first Update, and comes only once.
    EXPECT_THAT(
        eventLog(),
        ElementsAre("Tank(Clone).Awake", "Tank(Clone).OnEnable", "Tank(Clone).ping",
                    "Tank(Clone).Start", "Tank(Clone).Update", "Tank(Clone).LateUpdate",
                    "Tank(Clone).FixedUpdate", "Tank(Clone).Update", "Tank(Clone).LateUpdate"));
}

TEST_F(ComponentLifecycleTest, ADisabledComponentGetsNoStartOrUpdateUntilEnabled) {
    GameObject& tank = GameObject::Create("tank");
    Recorder& recorder = tank.AddComponent<Recorder>();
    recorder.setEnabled(false);
    runFrames(3);
    // AddComponent on an active object wakes and enables it at once, so the first two entries come
    // before setEnabled(false). The three frames add nothing.
    EXPECT_THAT(eventLog(), ElementsAre("tank.Awake", "tank.OnEnable", "tank.OnDisable"));

    clearEvents();
    recorder.setEnabled(true);
    // OnEnable stands alone here: Awake is not repeated, and the Start still owed waits for the
    // next frame.
    EXPECT_THAT(eventLog(), ElementsAre("tank.OnEnable"));
    runFrames(1);
    EXPECT_THAT(eventsFor({"OnEnable", "Start", "Update"}),
                ElementsAre("tank.OnEnable", "tank.Start", "tank.Update"));
}

// The builder disables the component before the clone is woken, so there is no OnEnable and
// OnDisable pair as in the test above. Awake still comes, because it depends on the object being
// active and not on the component being enabled.
TEST_F(ComponentLifecycleTest, AComponentDisabledWhileBuiltAwakesWithoutBeingEnabled) {
    const Prefab& prefab = PrefabLibrary::add(
        "Mine", [](GameObject& root) { root.AddComponent<Recorder>().setEnabled(false); });
    Recorder& recorder = *Instantiate(prefab).GetComponent<Recorder>();
    runFrames(3);
    EXPECT_THAT(eventLog(), ElementsAre("Mine(Clone).Awake"));

    clearEvents();
    recorder.setEnabled(true);
    runFrames(1);
    EXPECT_THAT(eventsFor({"Awake", "OnEnable", "Start", "Update"}),
                ElementsAre("Mine(Clone).OnEnable", "Mine(Clone).Start", "Mine(Clone).Update"));
}

TEST_F(ComponentLifecycleTest, DeactivatingAParentSilencesItsSubtreeUntilReactivated) {
    GameObject& parent = GameObject::Create("parent");
    parent.AddComponent<Recorder>();
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>();
    GameObject& parked = GameObject::Create("parked", &child.transform());
    parked.AddComponent<Recorder>();
    // Switched off on its own, before its parent is. That separates an object's own flag from the
    // activity it inherits.
    parked.SetActive(false);
    runFrames(1);
    clearEvents();

    parent.SetActive(false);
    // The parent hears it before the child. The parked object was inactive already, so nothing
    // changes for it and it logs nothing.
    EXPECT_THAT(eventLog(), ElementsAre("parent.OnDisable", "child.OnDisable"));
    // Deactivating the parent leaves the child's own flag set, and that is what lets the child
    // come back when the parent does.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    runFrames(2);
    EXPECT_THAT(eventsFor({"FixedUpdate", "Update", "LateUpdate"}), IsEmpty());

    clearEvents();
    parent.SetActive(true);
    EXPECT_THAT(eventLog(), ElementsAre("parent.OnEnable", "child.OnEnable"));
    runFrames(1);
    // Neither wakes nor starts a second time; the object parked on its own stays quiet.
    EXPECT_THAT(eventsFor({"Awake", "OnEnable", "Start", "Update"}),
                ElementsAre("parent.OnEnable", "child.OnEnable", "parent.Update", "child.Update"));
}

TEST_F(ComponentLifecycleTest, MovingASubtreeIntoAndOutOfAnInactiveTreeFollowsItsActivity) {
    GameObject& hold = GameObject::Create("hold");
    GameObject& crate = GameObject::Create("crate");
    GameObject& lid = GameObject::Create("lid", &crate.transform());
    lid.AddComponent<Recorder>();
    hold.SetActive(false);
    runFrames(1);
    clearEvents();

    // The lid is two levels below its new inactive ancestor, so the change must travel through the
    // whole moved subtree, not just to the object that was moved.
    crate.transform().SetParent(&hold.transform());
    EXPECT_THAT(eventLog(), ElementsAre("lid.OnDisable"));
    EXPECT_FALSE(lid.activeInHierarchy());
    runFrames(1);
    EXPECT_THAT(eventsFor({"Update"}), IsEmpty());

    // Switching the new ancestor on and off shows that the lid now follows it. The events this
    // causes are cleared before the move back out.
    hold.SetActive(true);
    EXPECT_TRUE(lid.activeInHierarchy());
    hold.SetActive(false);
    clearEvents();
    crate.transform().SetParent(nullptr);
    EXPECT_TRUE(lid.activeInHierarchy());
    runFrames(1);
    EXPECT_THAT(eventsFor({"OnEnable", "Update"}), ElementsAre("lid.OnEnable", "lid.Update"));
}

TEST_F(ComponentLifecycleTest, AnInactiveObjectWakesWhenItFirstBecomesActive) {
    const Prefab& prefab = PrefabLibrary::add("Reserve", [](GameObject& root) {
        // Deactivated before the components are added, so neither they nor the crew below wake
        // while the prefab is built or cloned.
        root.SetActive(false);
        root.AddComponent<Recorder>();
        GameObject::Create("crew", &root.transform()).AddComponent<Recorder>();
    });
    GameObject& reserve = Instantiate(prefab);
    GameObject& depot = GameObject::Create("depot");
    depot.SetActive(false);
    depot.AddComponent<Recorder>();
    runFrames(2);
    EXPECT_THAT(eventLog(), IsEmpty());

    reserve.SetActive(true);
    depot.SetActive(true);
    // Waking goes object by object, parent first, with Awake and OnEnable together for each; the
    // Awakes are not all gathered in front.
    EXPECT_THAT(eventLog(),
                ElementsAre("Reserve(Clone).Awake", "Reserve(Clone).OnEnable", "crew.Awake",
                            "crew.OnEnable", "depot.Awake", "depot.OnEnable"));
    clearEvents();
    runFrames(1);
    // Starts are gathered: every new component has started before the first of them updates.
    EXPECT_THAT(eventsFor({"Start", "Update"}),
                ElementsAre("Reserve(Clone).Start", "crew.Start", "depot.Start",
                            "Reserve(Clone).Update", "crew.Update", "depot.Update"));
}

TEST_F(ComponentLifecycleTest, ComponentsUpdateInCreationOrderAcrossObjects) {
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Recorder>();
    GameObject& b = GameObject::Create("b");
    b.AddComponent<Recorder>();
    GameObject::Create("c").AddComponent<Recorder>();
    // Added to the first object but after c's component, so it must update last. The order is that
    // of the components' creation, not of their objects.
    a.AddComponent<Recorder>("a-late");
    runFrames(1);
    EXPECT_THAT(eventsFor({"Start", "Update"}),
                ElementsAre("a.Start", "b.Start", "c.Start", "a-late.Start", "a.Update", "b.Update",
                            "c.Update", "a-late.Update"));

    // The order must survive the engine closing the gap a destroyed object leaves.
    Destroy(b);
    // Gives the destruction a frame to finish, so that d is added to a list already closed up. It
    // must join at the end and not take b's old place.
    runFrames(1);
    GameObject::Create("d").AddComponent<Recorder>();
    clearEvents();
    runFrames(1);
    EXPECT_THAT(eventsFor({"Update"}),
                ElementsAre("a.Update", "c.Update", "a-late.Update", "d.Update"));
}

TEST_F(ComponentLifecycleTest, AnUpdateThatThrowsIsLoggedAndTheOthersStillUpdate) {
    GameObject::Create("before").AddComponent<Recorder>();
    GameObject::Create("careless").AddComponent<Careless>();
    GameObject::Create("after").AddComponent<Recorder>();
    runFrames(2);

    EXPECT_THAT(eventsFor({"Update", "LateUpdate"}),
                ElementsAre("before.Update", "careless.Update", "after.Update", "before.LateUpdate",
                            "careless.LateUpdate", "after.LateUpdate", "before.Update",
                            "careless.Update", "after.Update", "before.LateUpdate",
                            "careless.LateUpdate", "after.LateUpdate"));
    const auto errors = takeErrors();
    // One error for each of the two frames: a component that throws is not switched off, and it
    // also keeps getting LateUpdate.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("Careless.Update"));
    EXPECT_THAT(errors[0], HasSubstr("destroyed or was never set"));
}

TEST_F(ComponentLifecycleTest, SetActiveRecursivelyReachesEveryDescendantsOwnFlag) {
    GameObject& panel = GameObject::Create("panel");
    GameObject& row = GameObject::Create("row", &panel.transform());
    GameObject& button = GameObject::Create("button", &row.transform());
    button.SetActive(false);

    // SetActive changes one object's own flag, while this writes the flag of each object below as
    // well. The button's earlier hidden state is overwritten, not remembered.
    panel.SetActiveRecursively(true);
    EXPECT_TRUE(button.activeSelf()) << "a child hidden on its own is shown too";

    panel.SetActiveRecursively(false);
    for (const GameObject* object : {&panel, &row, &button})
        EXPECT_FALSE(object->activeSelf()) << object->name();
}

}  // namespace
