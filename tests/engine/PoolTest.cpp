/*
 * Drives a named pool through spawning, despawning, destruction, scene replacement and a manager
 * reset, and checks which object is handed out afterwards. The fixture registers a template with a
 * logging component and a child, an empty second template and a one-object scene. Tests then
 * compare addresses or instance ids to tell a reused object from a new one, and read the event log
 * for the order of callbacks. Warnings are read from a moving log mark, so a check sees just those
 * raised since the one before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Pool.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Logs the lifecycle and the pool's messages as "shell.<callback>".
class PooledProbe : public Recorder {
  public:
    PooledProbe() : Recorder("shell") {}

    static const MessageTable& messageTable() {
        // Built on the first call and then shared by all probes. It is given the Recorder's table
        // to extend, and messages() must be overridden to return this one, or the three messages
        // added here would not be found through the base class.
        static const MessageTable table = MessageTable(&Recorder::messageTable())
                                              .on<&PooledProbe::OnSpawned>("OnSpawned")
                                              .on<&PooledProbe::OnDespawned>("OnDespawned")
                                              .on<&PooledProbe::hit>("hit");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    void OnSpawned() { record("OnSpawned"); }
    void OnDespawned() { record("OnDespawned"); }
    void hit() { record("hit"); }
};

class PoolTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The address is kept while the second template is added and through the whole test, so
        // the library must not move its entries.
        shellPrefab = &PrefabLibrary::add("Shell", [](GameObject& root) {
            root.AddComponent<PooledProbe>();
            GameObject::Create("trail", &root.transform());
        });
        tankPrefab = &PrefabLibrary::add("Tank", [](GameObject&) {});
        SceneManager::registerScene("Field", [] { GameObject::Create("ground"); });
        // Taken last, so that nothing logged during the setup counts as a warning of the test.
        mWarningMark = Debug::lastSequence();
    }

    // The warnings logged since the last call.
    std::vector<std::string> takeWarnings() {
        std::vector<std::string> warnings = loggedSince(mWarningMark, LogLevel::warning);
        // Moving the mark after the read makes a second call return an empty list unless something
        // new was logged.
        mWarningMark = Debug::lastSequence();
        return warnings;
    }

    Pool& pool() { return PoolManager::Pools("main"); }

    const Prefab* shellPrefab = nullptr;
    const Prefab* tankPrefab = nullptr;

  private:
    std::uint64_t mWarningMark = 0;
};

TEST_F(PoolTest, ADespawnedInstanceIsHandedOutAgainAtTheNewPose) {
    GameObject& first = pool().Spawn(*shellPrefab, Vector3(1, 2, 3), yaw(90));
    EXPECT_EQ(first.name(), "Shell(Clone)");
    EXPECT_TRUE(pool().IsSpawned(first));
    // Start waits for a frame, so one has to pass before the despawn for it to appear in the log.
    runFrames(1);
    // The scale is changed to show what reuse leaves alone: the second spawn sets position and
    // rotation, but the scale of 2 is still there.
    first.transform().setLocalScale(Vector3(2.0f));

    pool().Despawn(first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(pool().IsSpawned(first));
    EXPECT_EQ(pool().despawnedCount(), 1u);
    ASSERT_NE(first.transform().parent(), nullptr);
    EXPECT_EQ(first.transform().parent()->name(), "Pool(main)");
    EXPECT_TRUE(nearVector(first.transform().position(), Vector3(1, 2, 3)))
        << "parked where it was";
    // The parked shell still exists under the holder, yet a lookup by name does not return it.
    EXPECT_EQ(GameObject::Find("Shell(Clone)"), nullptr);

    GameObject& again = pool().Spawn(*shellPrefab, Vector3(-5, 0, 7), yaw(-45));
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.activeInHierarchy());
    EXPECT_EQ(again.transform().parent(), nullptr);
    EXPECT_TRUE(nearVector(again.transform().position(), Vector3(-5, 0, 7)));
    EXPECT_TRUE(sameRotation(again.transform().rotation(), yaw(-45)));
    EXPECT_TRUE(nearVector(again.transform().lossyScale(), Vector3(2.0f)));
    EXPECT_EQ(pool().spawnedCount(), 1u);
    EXPECT_EQ(pool().despawnedCount(), 0u);
    runFrames(1);

    // Awake and Start come once in the object's life, OnEnable and OnSpawned at both hand-outs.
    // OnSpawned follows OnEnable and OnDespawned precedes OnDisable, so both pool messages reach
    // an enabled component.
    EXPECT_THAT(
        eventsFor({"Awake", "OnEnable", "Start", "OnSpawned", "OnDespawned", "OnDisable"}),
        ElementsAre("shell.Awake", "shell.OnEnable", "shell.OnSpawned", "shell.Start",
                    "shell.OnDespawned", "shell.OnDisable", "shell.OnEnable", "shell.OnSpawned"));
}

TEST_F(PoolTest, EachTemplateReusesOnlyItsOwnInstances) {
    GameObject& shell = pool().Spawn(*shellPrefab);
    pool().Despawn(shell);
    GameObject& tank = pool().Spawn(*tankPrefab);
    EXPECT_NE(&tank, &shell);
    // The parked shell stays parked while the tank is out, because a spawn looks for instances of
    // its own template.
    EXPECT_EQ(pool().despawnedCount(), 1u);
    EXPECT_EQ(&pool().Spawn(*shellPrefab), &shell);
}

TEST_F(PoolTest, ADestroyedInstanceIsNeverHandedOut) {
    struct Case {
        const char* what;
        bool despawnFirst;
        bool flush;
    };
    // Without the flush the object is marked for destruction but still present at the next spawn;
    // with it, a frame has passed and the object is gone. The pool has to cope with both, whether
    // the object was parked or out.
    const Case cases[] = {
        {"parked, destroyed this frame", true, false},
        {"parked, destroyed and gone", true, true},
        {"destroyed while out, this frame", false, false},
        {"destroyed while out and gone", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& doomed = pool().Spawn(*shellPrefab);
        // Copied before the destroy, since the reference dangles once the object is gone. Ids are
        // compared and not addresses, because a new object may get the memory of the old one.
        const std::uint64_t doomedId = doomed.instanceId();
        if (c.despawnFirst) pool().Despawn(doomed);
        Destroy(doomed);
        if (c.flush) runFrames(1);

        GameObject& fresh = pool().Spawn(*shellPrefab);
        EXPECT_NE(fresh.instanceId(), doomedId);
        EXPECT_FALSE(fresh.destroyRequested());
        EXPECT_EQ(pool().spawnedCount(), 1u) << "the doomed one is not counted";
        runFrames(1);
        EXPECT_TRUE(fresh.activeInHierarchy()) << "the fresh one outlives the frame";
        EXPECT_EQ(pool().despawnedCount(), 0u);
        // Empties the pool for the next case. A shell left out here would make the next round
        // count 2 spawned where 1 is expected.
        pool().Despawn(fresh);
        Destroy(fresh);
        runFrames(1);
    }
    EXPECT_EQ(pool().spawnedCount() + pool().despawnedCount(), 0u);
}

TEST_F(PoolTest, ASceneReplacementTakesEveryInstanceAndThePoolStartsAfresh) {
    SceneManager::loadSceneNow("Field");
    GameObject& a = pool().Spawn(*shellPrefab);
    GameObject& b = pool().Spawn(*shellPrefab);
    // This one stays out, so the scene load meets both a spawned instance and two parked ones.
    pool().Spawn(*shellPrefab);
    pool().Despawn(a);
    pool().Despawn(b);
    // Read before the load, while the two objects still exist.
    const std::uint64_t oldIds[] = {a.instanceId(), b.instanceId()};

    SceneManager::loadSceneNow("Field");
    EXPECT_EQ(pool().spawnedCount() + pool().despawnedCount(), 0u);
    GameObject& fresh = pool().Spawn(*shellPrefab);
    EXPECT_THAT(oldIds, ::testing::Not(::testing::Contains(fresh.instanceId())));
    pool().Despawn(fresh);
    ASSERT_NE(fresh.transform().parent(), nullptr) << "under a new holder";
    runFrames(1);
    EXPECT_EQ(&pool().Spawn(*shellPrefab), &fresh);
}

TEST_F(PoolTest, DespawningWhatThePoolDoesNotHoldOutWarns) {
    GameObject& stranger = GameObject::Create("stranger");
    Ref<GameObject> strangerRef(stranger);
    pool().Despawn(stranger);
    EXPECT_THAT(takeWarnings(), ElementsAre(HasSubstr("not spawned by this pool")));
    runFrames(1);
    EXPECT_FALSE(strangerRef) << "destroyed instead";

    // Same template, different pool: what counts is which pool spawned the object, not what it was
    // made from.
    GameObject& fromOther = PoolManager::Pools("effects").Spawn(*shellPrefab);
    Ref<GameObject> fromOtherRef(fromOther);
    pool().Despawn(fromOther);
    EXPECT_THAT(takeWarnings(), ElementsAre(HasSubstr("not spawned by this pool")));
    runFrames(1);
    EXPECT_FALSE(fromOtherRef);

    GameObject& shell = pool().Spawn(*shellPrefab);
    pool().Despawn(shell);
    // Drops the OnDespawned of the first, valid despawn, so the check below sees just what the
    // repeated one sends.
    clearEvents();
    pool().Despawn(shell);
    EXPECT_THAT(takeWarnings(), ElementsAre(HasSubstr("already despawned")));
    EXPECT_THAT(eventsFor({"OnDespawned"}), IsEmpty());
    EXPECT_EQ(&pool().Spawn(*shellPrefab), &shell);
    EXPECT_NE(&pool().Spawn(*shellPrefab), &shell) << "parked once, handed out once";
}

TEST_F(PoolTest, ADespawnedShellLeavesItsFlightBehind) {
    GameObject& target = GameObject::Create("target");
    // The receiver is a separate object that stays active, so a missing "hit" means the tween was
    // stopped, not that its target was parked.
    target.AddComponent<PooledProbe>();
    GameObject& shell = pool().Spawn(*shellPrefab);
    TweenOptions flight;
    flight.time = 0.5f;
    flight.onComplete = "hit";
    flight.onCompleteTarget = target;
    Tween::MoveTo(shell, Vector3(0, 0, 10), flight);
    runFrames(10);
    pool().Despawn(shell);
    // The tween must end with the despawn. Left running, it would pull the reused shell away from
    // (5, 0, 0) and later send "hit" for a flight that no longer exists.
    EXPECT_FALSE(Tween::isTweening(shell));
    EXPECT_EQ(&pool().Spawn(*shellPrefab, Vector3(5, 0, 0)), &shell);
    runFrames(60);
    EXPECT_THAT(eventsFor({"hit"}), IsEmpty());
    EXPECT_TRUE(nearVector(shell.transform().position(), Vector3(5, 0, 0)));
}

TEST_F(PoolTest, PoolsAreNamedAndResetForgetsThem) {
    Pool& main = PoolManager::Pools("main");
    EXPECT_EQ(&PoolManager::Pools("main"), &main);
    EXPECT_NE(&PoolManager::Pools("effects"), &main);
    EXPECT_EQ(main.name(), "main");

    GameObject& shell = main.Spawn(*shellPrefab);
    PoolManager::reset();
    // The name is looked up again and yields a pool that has no record of the shell, although the
    // shell came from a pool called "main".
    PoolManager::Pools("main").Despawn(shell);
    EXPECT_THAT(takeWarnings(), ElementsAre(HasSubstr("not spawned by this pool")));
}

}  // namespace
