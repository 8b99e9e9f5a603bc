// Screenshots: the frame on the screen rendered at a multiple of its size, written as a PNG; and
// a clear error, never a crash, where nothing makes images.
#include "engine/ScreenCapture.h"

#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Graphics.h"
#include "engine/Screen.h"
#include "engine/VectorLine.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Paints every pixel one colour and remembers what it was asked to draw.
class FlatRenderer final : public Renderer {
  public:
    void draw(const RenderFrame& frame) override { drawn.push_back(frame.size); }
    Image drawToImage(const RenderFrame& frame, int scale) override {
        imaged.push_back(frame.size);
        scales.push_back(scale);
        // A triangle takes three indices, so one straight screen line, drawn as a quad of six,
        // counts as 2.
        overlayTriangles = frame.overlay.indices().size() / 3;
        // The frame size is cut to whole pixels before it is multiplied: 320x180 at scale 3 gives
        // 960x540.
        Image image{int(frame.size.x) * scale, int(frame.size.y) * scale, {}};
        image.rgb.resize(std::size_t(image.width) * std::size_t(image.height) * 3);
        for (std::size_t i = 0; i < image.rgb.size(); i += 3) {
            image.rgb[i] = 200;
            image.rgb[i + 1] = 100;
            image.rgb[i + 2] = 50;
        }
        return image;
    }

    std::vector<Vector2> drawn;
    std::vector<Vector2> imaged;  // the frames' sizes
    std::vector<int> scales;
    std::size_t overlayTriangles = 0;
};

class ScreenCaptureTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::setSize(320, 180);
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("screen-capture-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    // Renderer, capture state and screen size are static and outlive the fixture, so they are put
    // back by hand before the base class tears down. A test that ran later would otherwise start
    // with a 320x180 screen.
    void TearDown() override {
        Graphics::setRenderer(nullptr);
        ScreenCapture::reset();
        Screen::setSize(1280, 720);
        fs::remove_all(dir);
        EngineTest::TearDown();
    }

    FlatRenderer& install() {
        auto renderer = std::make_unique<FlatRenderer>();
        // The reference is taken before the move, because the local pointer is empty afterwards.
        // It is good as long as Graphics holds the renderer, which ends at the latest in TearDown.
        FlatRenderer& installed = *renderer;
        Graphics::setRenderer(std::move(renderer));
        return installed;
    }

    std::string file(const char* name) const { return (dir / name).string(); }

    fs::path dir;
};

// Calls write directly, with no frame run, so the line has to reach the overlay through the image
// rendering itself.
TEST_F(ScreenCaptureTest, ASuperSizedShotIsRenderedLargerAndWrittenAsAPng) {
    FlatRenderer& renderer = install();
    VectorLine::Create("line", {{10, 100, 0}, {100, 100, 0}}, 2.0f, LineSpace::screen).Draw();

    ASSERT_TRUE(ScreenCapture::write(file("shot.png"), 3));
    EXPECT_THAT(renderer.imaged, ElementsAre(Vector2(320, 180))) << "the frame the screen shows";
    EXPECT_THAT(renderer.scales, ElementsAre(3));
    EXPECT_EQ(renderer.overlayTriangles, 2u) << "with its line";

    int width = 0, height = 0, channels = 0;
    // The last argument asks for three channels whatever the file holds, so the first three bytes
    // are the red, green and blue of the first pixel. The buffer belongs to the caller until
    // stbi_image_free.
    unsigned char* pixels = stbi_load(file("shot.png").c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 540);
    EXPECT_EQ(pixels[0], 200);
    EXPECT_EQ(pixels[1], 100);
    EXPECT_EQ(pixels[2], 50);
    stbi_image_free(pixels);
}

TEST_F(ScreenCaptureTest, AnAskedForShotIsWrittenAfterTheFrameIsDrawn) {
    FlatRenderer& renderer = install();
    // Graphics::render is where a queued shot gets written, so the hook has to call it in the
    // frame's render phase.
    Application::addHook(FramePhase::render, [] { Graphics::render(); });
    ScreenCapture::CaptureScreenshot(file("later.png"), 2);
    EXPECT_FALSE(fs::exists(file("later.png"))) << "not before the frame is drawn";
    runFrames(1);
    EXPECT_THAT(renderer.drawn, ElementsAre(Vector2(320, 180)));
    EXPECT_THAT(renderer.scales, ElementsAre(2));
    EXPECT_TRUE(fs::exists(file("later.png")));
    // A second frame shows that the request was used up: the count of images stays at 1.
    runFrames(1);
    EXPECT_EQ(renderer.imaged.size(), 1u) << "written once";
}

// Zero is raised to 1 and 50 is lowered to the maximum; both shots are still written rather than
// refused.
TEST_F(ScreenCaptureTest, ASuperSizeOutOfRangeIsPulledIntoRange) {
    FlatRenderer& renderer = install();
    ASSERT_TRUE(ScreenCapture::write(file("small.png"), 0));
    ASSERT_TRUE(ScreenCapture::write(file("big.png"), 50));
    EXPECT_THAT(renderer.scales, ElementsAre(1, ScreenCapture::kMaxSuperSize));
}

TEST_F(ScreenCaptureTest, WithoutARendererThatMakesImagesNothingIsWrittenAndTheErrorSaysWhy) {
    EXPECT_FALSE(ScreenCapture::write(file("none.png")));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("nothing renders images")));

    // NullRenderer accepts frames but makes no image, so this request fails later, inside
    // Graphics::render, and the error names the file.
    Graphics::setRenderer(std::make_unique<NullRenderer>());
    ScreenCapture::CaptureScreenshot(file("null.png"));
    Graphics::render();
    EXPECT_FALSE(fs::exists(file("null.png")));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("null.png not written")));
    // Graphics owns the renderer by now, so it is fetched back and cast. Its count of 1 shows that
    // the failed shot did not stop the frame from being drawn.
    auto* null = dynamic_cast<NullRenderer*>(Graphics::renderer());
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(null->framesDrawn(), 1);
}

TEST_F(ScreenCaptureTest, AFileThatCannotBeWrittenIsAnError) {
    install();
    // The parent folders do not exist, and write reports that instead of creating them.
    EXPECT_FALSE(ScreenCapture::write(file("no/such/folder/shot.png")));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("cannot write the file")));
}

}  // namespace
