// The showcase scene, built headless in every variant: the strategy camera and the sun, the
// ground on its layer, one of each model with its team colour, the capture line, the swell, and
// all of it inside the camera's view.
#include "content/ShowcaseScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/Lighting.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderFrame.h"
#include "engine/Screen.h"
#include "engine/Vector.h"
#include "engine/VectorLine.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;

// Each test gets a freshly loaded Dunmarch showcase. If the load fails, the fatal check in SetUp()
// makes GoogleTest skip the test body, while TearDown() still runs.
class ShowcaseSceneTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The size is fixed before the scene loads so that the camera's 16:9 view, and with it
        // what counts as in view, is the same on every machine.
        Screen::setSize(1280, 720);
        registerContent(WhichGame::Dunmarch);
        ASSERT_TRUE(SceneManager::loadSceneNow(kShowcaseScene));
    }
    void TearDown() override {
        // The ambient light is static and would outlive the scene, so it is put back for the tests
        // that follow.
        RenderSettings::ambientLight = Color(0.4f, 0.4f, 0.45f, 1.0f);
        EngineTest::TearDown();
    }

    // Throws instead of returning null, so callers can chain on the reference; GoogleTest reports
    // the exception as a failure of the running test.
    static GameObject& find(const char* name) {
        GameObject* object = GameObject::Find(name);
        if (!object) throw std::runtime_error(std::string("no object named ") + name);
        return *object;
    }
};

TEST_F(ShowcaseSceneTest, EveryVariantRegistersTheShowcase) {
    for (WhichGame variant : {WhichGame::Saltreign, WhichGame::Zephra, WhichGame::Dunmarch}) {
        // SetUp() has already registered one variant, so the scenes are cleared each time round.
        // Otherwise a showcase left by an earlier registration could satisfy the check.
        SceneManager::reset();
        registerContent(variant);
        EXPECT_TRUE(SceneManager::hasScene("Showcase")) << int(variant);
    }
}

TEST_F(ShowcaseSceneTest, TheCameraLooksDownAtTheFieldAtAboutFiftyDegreesUnderTheSun) {
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vector3 forward = camera->transform().forward();
    // The forward vector has length 1, so its downward part is the sine of the pitch: a forward.y
    // of -0.766 gives about 50 degrees.
    const float pitch = glm::degrees(std::asin(-forward.y));
    EXPECT_NEAR(pitch, 50.0f, 5.0f);
    ASSERT_NE(Light::main(), nullptr);
    // By the same sine, -0.5 means the light falls at more than 30 degrees below the horizontal.
    EXPECT_LT(Light::main()->transform().forward().y, -0.5f) << "the sun shines down";
}

TEST_F(ShowcaseSceneTest, TheSeaAndTheLandLieOnTheGroundLayer) {
    const int ground = LayerMask::NameToLayer("renderFirst");
    for (const char* name : {"Sea", "Island"}) {
        EXPECT_EQ(find(name).layer(), ground) << name;
        EXPECT_NE(find(name).GetComponent<MeshRenderer>(), nullptr) << name;
    }
}

TEST_F(ShowcaseSceneTest, TheModelsCarryTheirTeamColourOnASubMeshOfItsOwn) {
    for (const char* name : {"Ship", "Town", "Soldier", "Tank"}) {
        SCOPED_TRACE(name);
        const MeshRenderer* renderer = find(name).GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->mesh, nullptr);
        // Sub-mesh and material share an index: 0 is the body and 1 the team colour. Both lists
        // need two entries, and sub-mesh 1 needs indices, or the colour would have nothing to show
        // on.
        EXPECT_EQ(renderer->mesh->subMeshes.size(), 2u);
        ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
        EXPECT_GT(renderer->mesh->subMeshes[1].indexCount, 0u);
    }
    EXPECT_EQ(find("Ship").GetComponent<MeshRenderer>()->sharedMaterials()[1]->color,
              kShowcaseTeamBlue);
}

TEST_F(ShowcaseSceneTest, ABlueCaptureLineRunsFromTheSoldierToTheTown) {
    const VectorLine* capture = find("CaptureLine").GetComponent<VectorLine>();
    ASSERT_NE(capture, nullptr);
    const VectorLine& line = *capture;
    EXPECT_TRUE(line.visible());
    EXPECT_EQ(line.space(), LineSpace::world);
    EXPECT_EQ(line.color, kShowcaseTeamBlue);
    ASSERT_EQ(line.points.size(), 2u);
    // Heights are dropped before comparing, so the line may float above the ground as long as its
    // ends lie over the soldier and the town.
    const auto flat = [](Vector3 v) { return Vector3(v.x, 0.0f, v.z); };
    EXPECT_TRUE(nearVector(flat(line.points[0]), flat(find("Soldier").transform().position())));
    EXPECT_TRUE(nearVector(flat(line.points[1]), flat(find("Town").transform().position())));
}

TEST_F(ShowcaseSceneTest, TheShipRidesTheSwell) {
    Transform& ship = find("Ship").transform();
    const Vector3 start = ship.position();
    // Both extremes start at the first height, so their difference is the full travel from trough
    // to crest. A ship moving between -0.1 and 0.15 travels 0.25, which lies inside the limits
    // below.
    float lowest = start.y, highest = start.y;
    for (int frame = 0; frame < 240; ++frame) {
        runFrames(1);
        lowest = std::min(lowest, ship.position().y);
        highest = std::max(highest, ship.position().y);
    }
    EXPECT_GT(highest - lowest, 0.1f);
    EXPECT_LT(highest - lowest, 0.5f) << "gentle";
    EXPECT_NEAR(ship.position().x, start.x, 1e-3f) << "bobbing in place";
}

TEST_F(ShowcaseSceneTest, EverythingIsInViewAndTheChimneySmokes) {
    // The smoke needs time to emit, so a second's worth of frames at 60 per second runs before the
    // frame is gathered.
    runFrames(60);
    RenderFrame frame;
    gatherFrame(frame);
    std::vector<std::string> drawn;
    for (const MeshDraw& draw : frame.opaque)
        drawn.push_back((*draw.mesh)->name);
    for (const char* name : {"sea", "Island", "Ship", "Town", "Soldier", "Tank", "Trees"})
        EXPECT_THAT(drawn, ::testing::Contains(name));
    EXPECT_FALSE(frame.particles.vertices.empty());
    EXPECT_FALSE(frame.overlay.indices().empty()) << "the capture line at least";
    // Every mesh here is expected in the opaque list; one whose material turned transparent would
    // land in this list and fail.
    EXPECT_TRUE(frame.transparent.empty());
}

}  // namespace
