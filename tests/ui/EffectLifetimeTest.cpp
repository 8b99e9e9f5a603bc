// The lifetimes of effect objects: the launch column's fade and removal, and removal after a
// fixed time.
#include <memory>
#include <vector>

#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "ui/DestroyAfterTimeout.h"
#include "ui/LaunchLine.h"

namespace {

// Runs effect objects through simulated frames and checks how opaque they are and whether they
// still exist. launchLine puts a renderer on a material that the test also holds, and alphaOf
// reads the colour back through the renderer, so a test can tell the object's own fading from a
// change to the shared material. Removal is watched through a Ref, which tests false once its
// object is gone.
class EffectLifetimeTest : public EngineTest {
  protected:
    // A launch line drawn with `shared`, as every copy of one template is.
    static GameObject& launchLine(const MaterialPtr& shared) {
        GameObject& object = GameObject::Create("line");
        object.AddComponent<MeshRenderer>(nullptr, std::vector<MaterialPtr>{shared});
        object.AddComponent<LaunchLine>();
        return object;
    }
    static float alphaOf(GameObject& object) {
        return object.GetComponent<MeshRenderer>()->material()->color.a;
    }
};

TEST_F(EffectLifetimeTest, ALaunchLineFadesInHoldsFadesOutAndGoesAfterOneSecond) {
    struct Case {
        int frames;   // since it was made, at 60 frames a second
        float alpha;  // of its material
    };
    // Frame 6 is 0.1 s at half alpha, so fading in takes 0.2 s. From frame 36 to 48 alpha drops
    // 0.4 in 0.2 s, which puts the fade out between 0.5 s and 1 s.
    const std::vector<Case> cases = {{0, 0.0f},  {6, 0.5f},  {12, 1.0f}, {30, 1.0f},
                                     {36, 0.8f}, {48, 0.4f}, {57, 0.1f}};
    auto shared = std::make_shared<Material>("column", Color(0.2f, 0.4f, 1.0f));
    GameObject& line = launchLine(shared);
    const Ref<GameObject> alive(&line);
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // Only the difference is run, 18 frames from 12 to 30, so the cases must stay in rising
        // order.
        runFrames(c.frames - done);
        done = c.frames;
        EXPECT_NEAR(alphaOf(line), c.alpha, 1e-3f);
        EXPECT_NEAR(line.GetComponent<MeshRenderer>()->material()->color.b, 1.0f, 1e-6f)
            << "the colour stays";
    }
    EXPECT_FLOAT_EQ(shared->color.a, 1.0f) << "the template's material is never faded";
    runFrames(61 - done);
    EXPECT_FALSE(alive) << "gone once its second is up";
}

TEST_F(EffectLifetimeTest, LinesFromOneTemplateFadeEachOnItsOwnClock) {
    auto shared = std::make_shared<Material>("column", Color(1.0f, 0.0f, 0.0f));
    GameObject& first = launchLine(shared);
    runFrames(30);
    GameObject& second = launchLine(shared);
    runFrames(6);
    EXPECT_NEAR(alphaOf(first), 0.8f, 1e-3f);
    EXPECT_NEAR(alphaOf(second), 0.5f, 1e-3f);
}

TEST_F(EffectLifetimeTest, ATimedEffectGoesInTheFrameItsTimeIsUp) {
    GameObject& effect = GameObject::Create("effect");
    auto& timed = effect.AddComponent<DestroyAfterTimeout>();
    EXPECT_FLOAT_EQ(timed.timeout, 5.0f);
    // Falls between frame 30 (0.5 s) and frame 31 (about 0.517 s).
    timed.timeout = 0.51f;
    const Ref<GameObject> alive(&effect);
    runFrames(30);  // 0.5 s
    EXPECT_TRUE(alive);
    runFrames(1);
    EXPECT_FALSE(alive);
}

}  // namespace
