/*
 * Registers three small scenes as builder functions and checks when a load takes effect, what it
 * removes and what a failed request leaves alone. The starting scene is put in place at once with
 * loadSceneNow, while LoadScene and LoadSceneAdditive are asked for and then given a frame to act.
 * Refs taken beforehand tell whether the old objects survived, and the event log gives the order
 * of teardown, building and waking.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Notes in its Awake whether the scene's other object is already there.
class LooksForBase : public Recorder {
  public:
    void Awake() override {
        Recorder::Awake();
        sawBase = GameObject::Find("base") != nullptr;
    }

    bool sawBase = false;
};

class SceneManagerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::registerScene("menu",
                                    [] { GameObject::Create("menu").AddComponent<Recorder>(); });
        SceneManager::registerScene("battle", [] {
            // The order matters: "ground" is created before "base", so its Awake can find "base"
            // just when waking waits for the whole builder.
            GameObject::Create("ground").AddComponent<LooksForBase>();
            GameObject::Create("base").AddComponent<Recorder>();
            recordEvent("battle.built");
        });
        SceneManager::registerScene("hud",
                                    [] { GameObject::Create("hud").AddComponent<Recorder>(); });
    }
};

TEST_F(SceneManagerTest, LoadSceneReplacesEverythingAtTheEndOfTheFrame) {
    EXPECT_EQ(SceneManager::activeSceneName(), "");
    ASSERT_TRUE(SceneManager::loadSceneNow("menu"));
    EXPECT_EQ(SceneManager::activeSceneName(), "menu");
    const Ref<GameObject> menu(GameObject::Find("menu"));
    // Made outside any scene builder, to show that a replacing load also takes objects that no
    // scene created.
    const Ref<GameObject> stray(GameObject::Create("stray"));
    runFrames(1);

    bool oldSceneStillThere = false;
    runFrameCalling([&] {
        SceneManager::LoadScene("battle");
        // Looked at right after the request, inside the same frame: the old objects must still be
        // there and the new ones not yet.
        oldSceneStillThere = menu && stray && GameObject::Find("ground") == nullptr;
    });

    EXPECT_TRUE(oldSceneStillThere);
    EXPECT_FALSE(menu);
    EXPECT_FALSE(stray);
    EXPECT_NE(GameObject::Find("ground"), nullptr);
    EXPECT_NE(GameObject::Find("base"), nullptr);
    // Just "ground" and "base"; nothing is carried over from the old scene.
    EXPECT_EQ(World::objectCount(), 2u);
    EXPECT_EQ(SceneManager::activeSceneName(), "battle");
}

TEST_F(SceneManagerTest, ASceneIsBuiltWholeThenWokenAndStartsOnTheNextFrame) {
    SceneManager::loadSceneNow("menu");
    runFrames(1);
    clearEvents();

    runFrameCalling([] { SceneManager::LoadScene("battle"); });
    // Start is in the filter but not in the expected list, which proves that it does not run in
    // the frame of the load. The old scene is torn down before the builder of the new one runs.
    EXPECT_THAT(eventsFor({"OnDisable", "OnDestroy", "built", "Awake", "OnEnable", "Start"}),
                ElementsAre("menu.OnDisable", "menu.OnDestroy", "battle.built", "ground.Awake",
                            "ground.OnEnable", "base.Awake", "base.OnEnable"));
    EXPECT_TRUE(GameObject::Find("ground")->GetComponent<LooksForBase>()->sawBase);

    clearEvents();
    runFrames(1);
    // Both Starts come before the first Update, so an Update may rely on what another object of
    // the scene set up in its Start.
    EXPECT_THAT(eventsFor({"Start", "Update"}),
                ElementsAre("ground.Start", "base.Start", "ground.Update", "base.Update"));
}

TEST_F(SceneManagerTest, LoadSceneAdditiveKeepsWhatIsLoaded) {
    SceneManager::loadSceneNow("menu");
    const Ref<GameObject> menu(GameObject::Find("menu"));

    runFrameCalling([] { SceneManager::LoadSceneAdditive("hud"); });

    EXPECT_TRUE(menu);
    EXPECT_NE(GameObject::Find("hud"), nullptr);
    EXPECT_EQ(World::objectCount(), 2u);
    // An additive load brings in objects but does not take over as the active scene.
    EXPECT_EQ(SceneManager::activeSceneName(), "menu");
}

TEST_F(SceneManagerTest, AnUnknownSceneLogsAnErrorAndChangesNothing) {
    SceneManager::loadSceneNow("menu");
    const Ref<GameObject> menu(GameObject::Find("menu"));

    struct Request {
        const char* what;
        std::function<void()> ask;
    };
    const Request requests[] = {
        {"LoadScene", [] { SceneManager::LoadScene("nowhere"); }},
        {"LoadSceneAdditive", [] { SceneManager::LoadSceneAdditive("nowhere"); }},
        {"loadSceneNow", [] { EXPECT_FALSE(SceneManager::loadSceneNow("nowhere")); }},
        {"loadSceneNow additive",
         [] { EXPECT_FALSE(SceneManager::loadSceneNow("nowhere", true)); }},
    };
    for (const Request& request : requests) {
        SCOPED_TRACE(request.what);
        request.ask();
        // A request that was wrongly queued would act at the end of a frame, so one has to pass
        // before the state is checked.
        runFrames(1);
        // Exactly one error per request, with the scene name in quotes. An error logged again at
        // the end of the frame would fail the match.
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("\"nowhere\"")));
        EXPECT_TRUE(menu);
        EXPECT_EQ(World::objectCount(), 1u);
        EXPECT_EQ(SceneManager::activeSceneName(), "menu");
    }
}

}  // namespace
