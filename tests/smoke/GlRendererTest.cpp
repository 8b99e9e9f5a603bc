// The GL renderer on a real (virtual) display: tiny scenes drawn offscreen and read back, each
// checking one thing a player would see wrong if it broke: faces culled the wrong way, the far
// plane not clipping, light, blending order, the overlay, particles, mesh updates, screenshots.
#include "engine/GlRenderer.h"

#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/MeshBuilder.h"
#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Lighting.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Screen.h"
#include "engine/ScreenCapture.h"
#include "engine/SdlWindow.h"
#include "engine/Vector.h"
#include "engine/VectorLine.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::HasSubstr;

// Channels are ints, so subtracting two of them in nearRgb can go below zero without wrapping.
struct Rgb {
    int r, g, b;
};

// Lets a failed nearRgb print both colours as numbers.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

::testing::AssertionResult nearRgb(Rgb actual, Rgb expected, int tolerance = 6) {
    // Each channel is judged alone, leaving room for rounding in the driver: with the default of
    // 6, an expected 204 accepts 198 to 210.
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

// x from the left, y from the top, as the image's rows run.
Rgb pixelAt(const Image& image, int x, int y) {
    // Pixels are three bytes each with no padding between rows: (2, 2) in a 160 wide image starts
    // at (2 * 160 + 2) * 3 = 966.
    const std::size_t at = (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

Rgb centre(const Image& image) {
    return pixelAt(image, image.width / 2, image.height / 2);
}

constexpr Color kBackground{0.0f, 0.0f, 0.0f};

// One window and one renderer serve the whole suite, while each test gets a fresh camera and fixed
// screen and light settings. Tests place objects, call render() and compare single pixels.
class GlRendererTest : public EngineTest {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        // The window comes first because the renderer loads its GL functions through it.
        window() = SdlWindow::open({"gl renderer test", 160, 90, false, false, true}, error);
        ASSERT_TRUE(window()) << error;
        auto renderer = GlRenderer::create(SdlWindow::procLoader(), error);
        ASSERT_TRUE(renderer) << error;
        Graphics::setRenderer(std::move(renderer));
    }
    static void TearDownTestSuite() {
        // The renderer goes before the window, since its GL objects need the window's context to
        // be released.
        Graphics::setRenderer(nullptr);
        window().reset();
    }

    void SetUp() override {
        EngineTest::SetUp();
        // A failed suite set-up leaves no renderer; stopping here keeps the test body from
        // dereferencing null.
        ASSERT_NE(Graphics::renderer(), nullptr) << "no GL renderer: see the suite's set-up";
        // Pixel positions in the tests assume this size, which is also the window's.
        Screen::setSize(160, 90);
        // Gives a white lit face that no light reaches 0.2 * 255 = 51.
        RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f);
        GameObject& view = GameObject::Create("Main Camera");
        camera = &view.AddComponent<Camera>();
        camera->backgroundColor = kBackground;
    }
    void TearDown() override {
        // Screen size and ambient light are global, so they are put back for tests that run after
        // this one.
        Screen::setSize(1280, 720);
        RenderSettings::ambientLight = Color(0.4f, 0.4f, 0.45f, 1.0f);
        EngineTest::TearDown();
    }

    // A static inside a function gives the suite its shared window without a separate definition
    // outside the class.
    static std::unique_ptr<SdlWindow>& window() {
        static std::unique_ptr<SdlWindow> opened;
        return opened;
    }

    // `size` is the full edge length, centred on `at`: depth 10 at z = 60 puts the front face at
    // 55. Each call makes its own mesh and material, so boxes share neither.
    static MeshRenderer& addBox(const char* name, Vector3 at, Vector3 size, Color color,
                                Shading shading = Shading::unlit) {
        GameObject& object = GameObject::Create(name);
        object.transform().setPosition(at);
        auto mesh = std::make_shared<const Mesh>(meshes::box(size));
        auto look = std::make_shared<Material>(name, color, shading);
        return object.AddComponent<MeshRenderer>(std::move(mesh), std::vector<MaterialPtr>{look});
    }

    // Gathers the scene anew on each call, so changes made since the last picture are seen.
    static Image render() {
        RenderFrame frame;
        gatherFrame(frame);
        return Graphics::renderer()->drawToImage(frame, 1);
    }

    // Points into this test's scene; SetUp sets it again for each test.
    Camera* camera = nullptr;
};

TEST_F(GlRendererTest, ABoxShowsFromOutsideAndItsBackFacesAreCulledFromInside) {
    addBox("box", Vector3(0, 0, 5), Vector3(1.0f), Color::red());
    const Image outside = render();
    ASSERT_EQ(outside.width, 160);
    ASSERT_EQ(outside.height, 90);
    EXPECT_TRUE(nearRgb(centre(outside), {255, 0, 0})) << "the face towards the camera";
    EXPECT_TRUE(nearRgb(pixelAt(outside, 2, 2), {0, 0, 0})) << "the background";

    // Moves the camera to the box's centre, where only the inner sides of its faces could be seen.
    camera->transform().setPosition(Vector3(0, 0, 5));
    EXPECT_TRUE(nearRgb(centre(render()), {0, 0, 0})) << "inside, every face turns away";
}

// Renderers sharing a mesh and a material go out as one instanced draw; each keeps its place.
TEST_F(GlRendererTest, CopiesOfOneMeshEachDrawWhereTheirObjectIs) {
    auto mesh = std::make_shared<const Mesh>(meshes::box(Vector3(1.0f)));
    auto look = std::make_shared<Material>("shared", Color::white(), Shading::unlit);
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        GameObject& copy = GameObject::Create("copy");
        copy.transform().setPosition(Vector3(x, 0, 10));
        copy.AddComponent<MeshRenderer>(mesh, std::vector<MaterialPtr>{look});
    }
    // Gathered by hand rather than through render(), so the list of opaque items can be checked
    // before drawing.
    RenderFrame frame;
    gatherFrame(frame);
    ASSERT_EQ(frame.opaque.size(), 3u);
    const Image image = Graphics::renderer()->drawToImage(frame, 1);
    // 3 units at 10 ahead is about 23 pixels on this 160x90 view.
    for (int x : {80 - 23, 80, 80 + 23})
        EXPECT_TRUE(nearRgb(pixelAt(image, x, 45), {255, 255, 255})) << x;
    // Twelve pixels are about 1.5 units, midway between the middle box, which ends at 0.5, and its
    // neighbour, which starts at 2.5.
    EXPECT_TRUE(nearRgb(pixelAt(image, 80 - 12, 45), {0, 0, 0})) << "the gap between two";
}

TEST_F(GlRendererTest, TheFarPlaneCutsAwayWhatLiesBeyondIt) {
    camera->farClipPlane = 50.0f;
    addBox("wall", Vector3(0, 0, 60), Vector3(30, 30, 10), Color::green());
    EXPECT_TRUE(nearRgb(centre(render()), {0, 0, 0})) << "its front face is at 55";
    // Now beyond the front face at 55 but still short of the back at 65, so a wall only partly in
    // range must still show.
    camera->farClipPlane = 58.0f;
    EXPECT_TRUE(nearRgb(centre(render()), {0, 255, 0}));
}

TEST_F(GlRendererTest, LitFacesAddTheLightTheyTurnTowardsToTheAmbient) {
    GameObject& sun = GameObject::Create("Sun");
    // Turned to shine straight down, so the top of the box takes the full light and its sides take
    // none.
    sun.transform().setRotation(euler(90, 0, 0));
    sun.AddComponent<Light>().intensity = 0.6f;
    addBox("lit", Vector3(0, 0, 0), Vector3(2.0f), Color::white(), Shading::lit);
    addBox("unlit", Vector3(0, -10, 0), Vector3(2.0f), Color(0.5f, 0.5f, 0.5f));

    camera->transform().setPositionAndRotation(Vector3(0, 5, 0), euler(90, 0, 0));
    // Ambient 0.2 plus light 0.6 is 0.8, and 0.8 * 255 = 204.
    EXPECT_TRUE(nearRgb(centre(render()), {204, 204, 204})) << "the top, under the light";
    camera->transform().setPositionAndRotation(Vector3(0, 0, -5), euler(0, 0, 0));
    EXPECT_TRUE(nearRgb(centre(render()), {51, 51, 51})) << "a side, ambient alone";
    camera->transform().setPositionAndRotation(Vector3(0, -10, -5), euler(0, 0, 0));
    EXPECT_TRUE(nearRgb(centre(render()), {128, 128, 128})) << "unlit is its colour as it is";
}

// Each of the three sources halves a different channel: vertex colour red, material green, texture
// blue. Leaving one out would turn its channel to 255.
TEST_F(GlRendererTest, MaterialVertexAndTextureColoursMultiply) {
    GameObject& object = GameObject::Create("tinted");
    object.transform().setPosition(Vector3(0, 0, 5));
    auto mesh = std::make_shared<const Mesh>(meshes::box(Vector3(1.0f), Color(0.5f, 1, 1)));
    auto look = std::make_shared<Material>("tinted", Color(1, 0.5f, 1), Shading::unlit);
    look->mainTexture = std::make_shared<const Texture>(
        "yellowish", 1, 1, std::vector<std::uint8_t>{255, 255, 128, 255});
    object.AddComponent<MeshRenderer>(mesh, std::vector<MaterialPtr>{look});
    EXPECT_TRUE(nearRgb(centre(render()), {128, 128, 128}));
}

TEST_F(GlRendererTest, TransparentSurfacesBlendFarthestFirst) {
    // The near box is created first, so drawing in creation order would give the wrong blend.
    addBox("near", Vector3(0, 0, 4), Vector3(1.0f), Color(1, 0, 0, 0.5f));
    addBox("far", Vector3(0, 0, 6), Vector3(1.0f), Color(0, 0, 1, 0.5f));
    // Red over (blue over black): half red, a quarter blue. The other order gives the reverse.
    EXPECT_TRUE(nearRgb(centre(render()), {128, 0, 64}));

    addBox("wall", Vector3(0, 0, 8), Vector3(4.0f, 4.0f, 1.0f), Color::green());
    // From the back: green (0, 255, 0), then half blue gives (0, 128, 128), then half red gives
    // (128, 64, 64).
    EXPECT_TRUE(nearRgb(centre(render()), {128, 64, 64})) << "over an opaque wall behind";
}

TEST_F(GlRendererTest, TheOverlayIsBlendedOverTheSceneWithItsTextures) {
    addBox("wall", Vector3(0, 0, 5), Vector3(20.0f, 20.0f, 1.0f), Color::blue());
    // Overlay y counts from the bottom, image rows from the top: height 80 on a 90 high screen is
    // row 10, where the pixel is read below.
    VectorLine& line =
        VectorLine::Create("line", {{0, 80, 0}, {160, 80, 0}}, 4.0f, LineSpace::screen);
    line.color = Color(1, 1, 1, 0.5f);
    line.Draw();

    RenderFrame frame;
    gatherFrame(frame);
    auto stripes = std::make_shared<const Texture>(
        "stripes", 2, 1, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255});
    // The rectangle fills the bottom left corner, each texel covering 40 pixels. The samples at x
    // = 5 and 75 keep away from the seam at 40, where the two colours could mix.
    frame.overlay.addRect({0, 0}, {80, 40}, Color::white(), stripes);
    const Image image = Graphics::renderer()->drawToImage(frame, 1);
    EXPECT_TRUE(nearRgb(pixelAt(image, 80, 10), {128, 128, 255})) << "half-white line over blue";
    EXPECT_TRUE(nearRgb(pixelAt(image, 5, 85), {255, 0, 0})) << "the texture's left texel";
    EXPECT_TRUE(nearRgb(pixelAt(image, 75, 85), {0, 255, 0})) << "and its right one";
    EXPECT_TRUE(nearRgb(pixelAt(image, 120, 60), {0, 0, 255})) << "the scene elsewhere";
}

TEST_F(GlRendererTest, ParticlesAreSoftRoundPuffsFacingTheCamera) {
    ParticleSystem& puff = GameObject::Create("puff").AddComponent<ParticleSystem>();
    puff.transform().setPosition(Vector3(0, 0, 5));
    // No speed keeps the puff at the centre, and equal start and end values make its look
    // independent of its age.
    puff.startSpeed = 0.0f;
    puff.startSize = 2.0f;
    puff.endSize = 2.0f;
    puff.startColor = Color(1, 1, 0, 1);
    puff.endColor = Color(1, 1, 0, 1);
    puff.Emit(1);
    const Image image = render();
    EXPECT_TRUE(nearRgb(centre(image), {255, 255, 0}));
    // The square is about 31 pixels across; its corner lies outside the round puff.
    EXPECT_TRUE(nearRgb(pixelAt(image, 80 - 14, 45 - 14), {0, 0, 0}));
}

TEST_F(GlRendererTest, AChangedMeshIsUploadedAgain) {
    MeshRenderer& box = addBox("box", Vector3(0, 0, 5), Vector3(1.0f), Color::white());
    EXPECT_TRUE(nearRgb(centre(render()), {255, 255, 255}));
    // A copy that can be edited, because the box was built with a const mesh.
    auto changed = std::make_shared<Mesh>(*box.mesh);
    box.mesh = changed;
    // This draw matters: it gets the copy to the renderer in white. Without it, the new colours
    // could arrive with a first upload and prove nothing about a second.
    EXPECT_TRUE(nearRgb(centre(render()), {255, 255, 255}));
    for (Vertex& v : changed->vertices)
        v.color = Color(0, 1, 1);
    // Editing vertices in place leaves the mesh pointer the same, so the change has to be
    // announced.
    changed->markChanged();
    EXPECT_TRUE(nearRgb(centre(render()), {0, 255, 255}));
}

TEST_F(GlRendererTest, AnImageTooLargeForTheDriverIsRefusedWithAnError) {
    RenderFrame frame;
    gatherFrame(frame);
    // Set after gathering, which fills in the frame.
    frame.size = Vector2(1'000'000, 10);
    // Refusal is an empty image plus one logged error, not an exception.
    EXPECT_TRUE(Graphics::renderer()->drawToImage(frame, 1).empty());
    EXPECT_THAT(takeErrors(), ::testing::ElementsAre(HasSubstr("the driver allows at most")));
}

// The same picture with more pixels: the scene and the overlay (a UI bar here) both scaled up.
TEST_F(GlRendererTest, ASuperSizedScreenshotIsTheScreenWithMorePixels) {
    addBox("box", Vector3(0, 0, 5), Vector3(1.0f), Color::red());
    VectorLine::Create("bar", {{0, 80, 0}, {40, 80, 0}}, 4.0f, LineSpace::screen).Draw();
    // The process id keeps test runs going on at the same time from writing to one file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("gl-renderer-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(ScreenCapture::write(file.string(), 2));
    int width = 0, height = 0, channels = 0;
    // The last argument asks for three channels whatever the file holds, which the index below
    // depends on.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
    // Deleted before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 180);
    auto at = [&](int x, int y) {
        const std::size_t i = (std::size_t(y) * 320 + std::size_t(x)) * 3;
        return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    EXPECT_TRUE(nearRgb(at(160, 90), {255, 0, 0}));
    EXPECT_TRUE(nearRgb(at(40, 20), {255, 255, 255})) << "the bar, twice as far from the top";
    // Doubled, the bar covers rows 16 to 24. Moved but still 4 thick, it would cover only 18 to 22
    // and miss row 23.
    EXPECT_TRUE(nearRgb(at(40, 23), {255, 255, 255})) << "and twice as thick";
    // The bar's end moves from 40 to 80, so 100 lies past it.
    EXPECT_TRUE(nearRgb(at(100, 20), {0, 0, 0})) << "and no longer than twice its length";
    // stb_image allocated the pixels, so they go back through its own free function.
    stbi_image_free(pixels);
}

}  // namespace
