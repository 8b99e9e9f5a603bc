// Gathering a frame: what is drawn, what is culled, the order of opaque and transparent
// surfaces, the camera, light and overlay the back ends are handed.
#include "engine/RenderFrame.h"

#include <memory>
#include <string>
#include <vector>

#include "content/MeshBuilder.h"
#include "engine/Camera.h"
#include "engine/Lighting.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Vector.h"
#include "engine/VectorLine.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Makes a new material at each call, so surfaces share one just when the same pointer is passed to
// both.
MaterialPtr material(const char* name, Color color = Color::white()) {
    return std::make_shared<Material>(name, color);
}

// One mesh shared by the tests, so boxes added without a mesh of their own differ in place and
// material alone.
MeshPtr unitBox() {
    static const MeshPtr box = std::make_shared<const Mesh>(meshes::box(Vector3(1.0f)));
    return box;
}

class RenderFrameTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed size gives a known 16:9 aspect, which decides what lies inside the view
        // sideways.
        Screen::setSize(1280, 720);
        GameObject& view = GameObject::Create("Main Camera");
        camera = &view.AddComponent<Camera>();
        camera->farClipPlane = 100.0f;
    }

    // A null look still gives the renderer a list with one entry, that entry being null. A null
    // mesh has to be passed explicitly, as leaving it out means the unit box.
    MeshRenderer& addBox(const std::string& name, Vector3 at, MaterialPtr look,
                         MeshPtr mesh = unitBox()) {
        GameObject& object = GameObject::Create(name);
        object.transform().setPosition(at);
        return object.AddComponent<MeshRenderer>(std::move(mesh),
                                                 std::vector<MaterialPtr>{std::move(look)});
    }

    // Reads the name of the material, not of the object, so tests that tell boxes apart this way
    // give their materials distinct names.
    static std::vector<std::string> names(const std::vector<MeshDraw>& draws) {
        std::vector<std::string> found;
        for (const MeshDraw& draw : draws)
            found.push_back(draw.material->name);
        return found;
    }

    // The draws hold plain pointers to materials, so the returned frame is good just as long as
    // the renderers or the test keep those materials alive.
    RenderFrame gathered() {
        RenderFrame frame;
        gatherFrame(frame);
        return frame;
    }

    Camera* camera = nullptr;
};

// Farthest first means along the view axis: a box off to the side is farther away than the one
// straight ahead, yet nearer along the axis, so it is drawn after it.
TEST_F(RenderFrameTest, TransparentSurfacesGoFarthestFirstAlongTheViewAxis) {
    // Half of 120 degrees has a tangent of about 1.73, so the box at x 9, z 6, with a ratio of
    // 1.5, stays in view.
    camera->fieldOfView = 120.0f;
    auto glass = [](const char* name) { return material(name, Color(1, 1, 1, 0.5f)); };
    addBox("near", Vector3(0, 0, 4), glass("near"));
    // About 10.8 units from the camera, more than the 8 of "far", but its depth along the axis is
    // 6. The order by depth is therefore 8, 6, 5, 4.
    addBox("wide", Vector3(9, 0, 6), glass("wide"));
    addBox("far", Vector3(0, 0, 8), glass("far"));
    auto flagged = material("flagged");
    // The colour is opaque here, so the flag alone has to send the surface to the transparent
    // list; the glass ones get there by their alpha of 0.5.
    flagged->transparent = true;
    addBox("flagged", Vector3(0, 0, 5), flagged);

    const RenderFrame frame = gathered();
    EXPECT_THAT(frame.opaque, IsEmpty());
    EXPECT_THAT(names(frame.transparent), ElementsAre("far", "wide", "flagged", "near"));
    EXPECT_NEAR(frame.transparent[0].depth, 8.0f, 1e-4f);
}

TEST_F(RenderFrameTest, OpaqueSurfacesAreGroupedByMaterialWithTheTexturedOnesLast) {
    const auto stone = material("stone"), wood = material("wood"), cloth = material("cloth");
    const auto painted = material("painted");
    painted->mainTexture =
        std::make_shared<const Texture>("paint", 1, 1, std::vector<std::uint8_t>(4, 255));
    // The four materials are interleaved so that no two neighbours match. Drawn in this order they
    // would make nine runs, one for each box.
    const MaterialPtr order[] = {stone, painted, wood, cloth, wood, stone, painted, cloth, stone};
    // All boxes stand at z 10, so a sort by depth could not produce the grouping.
    for (std::size_t i = 0; i < std::size(order); ++i)
        addBox("box" + std::to_string(i), Vector3(float(i) - 3.0f, 0, 10), order[i]);

    const RenderFrame frame = gathered();
    ASSERT_EQ(frame.opaque.size(), std::size(order));
    std::vector<const Material*> runs;
    for (const MeshDraw& draw : frame.opaque) {
        // A run starts where the material differs from the one before, so a material drawn in two
        // separate places would be counted twice.
        if (runs.empty() || runs.back() != draw.material) runs.push_back(draw.material);
    }
    EXPECT_EQ(runs.size(), 4u) << "each material in one run";
    EXPECT_EQ(runs.back(), painted.get()) << "the textured shader program once, at the end";
}

TEST_F(RenderFrameTest, OnlyWhatTheCameraCanSeeIsDrawn) {
    addBox("ahead", Vector3(0, 0, 10), material("ahead"));
    addBox("behind", Vector3(0, 0, -10), material("behind"));
    addBox("beyondFar", Vector3(0, 0, 102), material("beyondFar"));
    // The centre is past the far plane at 100, but the near side of the box reaches back across
    // it, so it must be kept. At 102 the whole box is beyond the plane.
    addBox("onTheFarPlane", Vector3(0, 0, 100.2f), material("onTheFarPlane"));
    addBox("offToTheSide", Vector3(60, 0, 10), material("offToTheSide"));
    // This box and those after it stand in plain view, so what keeps them out is their state, not
    // their place.
    addBox("inactive", Vector3(0, 0, 12), material("inactive")).gameObject().SetActive(false);
    addBox("disabled", Vector3(0, 0, 12), material("disabled")).setEnabled(false);
    addBox("noMesh", Vector3(0, 0, 12), material("noMesh"), nullptr);
    addBox("noMaterial", Vector3(0, 0, 12), nullptr);
    GameObject& parent = GameObject::Create("parent");
    addBox("child", Vector3(0, 0, 14), material("child"))
        .transform()
        .SetParent(&parent.transform());
    // The child's own active flag is untouched; it drops out because its parent is inactive.
    parent.SetActive(false);

    EXPECT_THAT(names(gathered().opaque),
                ::testing::UnorderedElementsAre("ahead", "onTheFarPlane"));
}

TEST_F(RenderFrameTest, EachSubMeshTakesItsOwnMaterialAndAMissingOneIsNotDrawn) {
    MeshBuilder builder;
    builder.add(meshes::box(Vector3(1.0f)), Vector3(0.0f));
    // The team colour part becomes sub-mesh 1, and the first box is sub-mesh 0. Materials are
    // matched to sub-meshes by that index.
    builder.add(meshes::box(Vector3(0.5f)), Vector3(0, 1, 0), meshes::kTeamColour);
    const auto unit = std::make_shared<const Mesh>(builder.build("unit"));

    MeshRenderer& both = addBox("both", Vector3(-2, 0, 10), material("body"), unit);
    // Replaces the single material given by addBox. The alpha of 0.5 splits the object over both
    // lists: the body is opaque, the team part transparent.
    both.setSharedMaterials({material("body"), material("team", Color(0.2f, 0.4f, 1.0f, 0.5f))});
    // One material for two sub-meshes: the second part is left out, not drawn with the first
    // material.
    addBox("bodyOnly", Vector3(2, 0, 10), material("bodyOnly"), unit);

    const RenderFrame frame = gathered();
    EXPECT_THAT(names(frame.opaque), ::testing::UnorderedElementsAre("body", "bodyOnly"));
    ASSERT_EQ(frame.transparent.size(), 1u);
    EXPECT_EQ(frame.transparent[0].subMesh, 1u);
    EXPECT_EQ(frame.transparent[0].mesh->get(), unit.get());
    // Column 3 of the matrix holds the translation, which is the object's world position.
    EXPECT_TRUE(nearVector(Vector3(frame.transparent[0].localToWorld[3]), Vector3(-2, 0, 10)));
}

TEST_F(RenderFrameTest, TheCameraLightAndBackgroundAreHandedOn) {
    camera->transform().setPositionAndRotation(Vector3(1, 8, -6), euler(50, 10, 0));
    camera->backgroundColor = Color(0.1f, 0.2f, 0.3f);
    GameObject& sun = GameObject::Create("Sun");
    // A light shines along its forward axis, so pitching it by 90 degrees turns +z into (0, -1,
    // 0).
    sun.transform().setRotation(euler(90, 0, 0));
    Light& light = sun.AddComponent<Light>();
    light.color = Color(1.0f, 0.5f, 0.25f);
    light.intensity = 2.0f;
    RenderSettings::ambientLight = Color(0.3f, 0.3f, 0.4f);

    const RenderFrame frame = gathered();
    EXPECT_TRUE(frame.hasCamera);
    EXPECT_EQ(frame.size, Vector2(1280, 720));
    EXPECT_EQ(frame.worldToCamera, camera->worldToCameraMatrix());
    EXPECT_EQ(frame.projection, camera->projectionMatrix());
    EXPECT_EQ(frame.background, Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(frame.ambient, Color(0.3f, 0.3f, 0.4f));
    EXPECT_TRUE(frame.hasLight);
    EXPECT_TRUE(nearVector(frame.lightDirection, Vector3(0, -1, 0))) << "straight down";
    // Colour times intensity: (1, 0.5, 0.25) * 2 = (2, 1, 0.5). The alpha stays 1 and is not
    // doubled.
    EXPECT_EQ(frame.lightColor, Color(2.0f, 1.0f, 0.5f, 1.0f));

    light.setEnabled(false);
    EXPECT_FALSE(gathered().hasLight);
    // The ambient light is static and outlives the test, so the value set above is replaced before
    // leaving.
    RenderSettings::ambientLight = Color(0.4f, 0.4f, 0.45f, 1.0f);
}

TEST_F(RenderFrameTest, WithoutACameraOnlyTheOverlayIsFilled) {
    camera->gameObject().SetActive(false);
    addBox("ahead", Vector3(0, 0, 10), material("ahead"));
    VectorLine::Create("box", {{10, 10, 0}, {50, 10, 0}}, 2.0f, LineSpace::screen).Draw();
    VectorLine::Create("capture", {{0, 0, 5}, {1, 0, 5}}, 2.0f, LineSpace::world).Draw();

    const RenderFrame frame = gathered();
    EXPECT_FALSE(frame.hasCamera);
    EXPECT_THAT(frame.opaque, IsEmpty());
    // A line of two points is one quad of two triangles, hence 6 indices. The world line needs a
    // camera to be projected and adds nothing.
    EXPECT_EQ(frame.overlay.indices().size(), 6u) << "the screen line alone";
}

TEST_F(RenderFrameTest, ParticlesAndLinesJoinTheFrameAndAReusedFrameStartsEmpty) {
    ParticleSystem& smoke = GameObject::Create("smoke").AddComponent<ParticleSystem>();
    smoke.transform().setPosition(Vector3(0, 0, 10));
    smoke.Emit(3);
    VectorLine::Create("capture", {{0, 0, 5}, {1, 0, 5}}, 2.0f, LineSpace::world).Draw();
    addBox("ahead", Vector3(0, 0, 10), material("ahead"));

    RenderFrame frame;
    gatherFrame(frame);
    // Gathers into the same frame on purpose. Without clearing first, the counts below would
    // double to 24, 12 and 2.
    gatherFrame(frame);
    // Three particles with four corners each make 12 vertices.
    EXPECT_EQ(frame.particles.vertices.size(), 12u);
    EXPECT_EQ(frame.overlay.indices().size(), 6u);
    EXPECT_EQ(frame.opaque.size(), 1u);
}

// The headless back end keeps what a screen would cut away, so a torn sail shows in a test.
TEST_F(RenderFrameTest, TheNullRendererRecordsTheCutOffAndSymbolOfEachCutOutSurface) {
    auto mask = std::make_shared<const Texture>("tears", 1, 1, std::vector<std::uint8_t>(4, 255));
    auto emblem = std::make_shared<const Texture>("emblem", 1, 1, std::vector<std::uint8_t>(4, 9));
    auto torn = material("torn");
    torn->mainTexture = mask;
    torn->SetFloat("_Cutoff", 0.375f);
    torn->SetTexture("_SymbolMap", emblem);
    auto plainMask = material("plainMask");
    plainMask->mainTexture = mask;
    plainMask->SetFloat("_Cutoff", 0.2f);
    auto untextured = material("untextured");
    // A cut-off works on the texture, so the value alone does not make this surface a cut-out, and
    // two entries are expected for three boxes.
    untextured->SetFloat("_Cutoff", 0.5f);  // nothing to cut by: drawn whole
    addBox("torn", Vector3(0, 0, 5), torn);
    addBox("plainMask", Vector3(2, 0, 5), plainMask);
    addBox("untextured", Vector3(-2, 0, 5), untextured);

    NullRenderer renderer;
    renderer.draw(gathered());
    ASSERT_EQ(renderer.cutouts().size(), 2u);
    std::vector<std::string> seen;
    for (const CutoutDraw& draw : renderer.cutouts()) {
        seen.push_back(draw.material);
        // Entries are matched by material name, so the test does not depend on the order in which
        // the surfaces are drawn.
        if (draw.material == "torn") {
            EXPECT_FLOAT_EQ(draw.cutoff, 0.375f);
            EXPECT_EQ(draw.symbol, "emblem");
        } else {
            EXPECT_FLOAT_EQ(draw.cutoff, 0.2f);
            EXPECT_EQ(draw.symbol, "");
        }
    }
    EXPECT_THAT(seen, ::testing::UnorderedElementsAre("torn", "plainMask"));
    // Drawing an empty frame must clear the record; entries that piled up over frames would still
    // show the two from before.
    renderer.draw(RenderFrame{});
    EXPECT_THAT(renderer.cutouts(), IsEmpty()) << "only the last frame's";
}

}  // namespace
