// The real game in a window: the showcase rendered and photographed with --screenshot, then
// looked at the way a person would glance at it: a full picture, and the UI panel standing out
// from the scene behind it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stb_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/ShowcaseUi.h"
#include "engine/DrawList2D.h"
#include "engine/Screen.h"
#include "engine/UIRoot.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows top-down

    // Mean colour of the pixels in [x0, x1) x [y0, y1), y counted from the bottom.
    std::array<double, 3> mean(int x0, int y0, int x1, int y1) const {
        std::array<double, 3> sum{};
        long count = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
                const std::size_t at =
                    (std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 3;
                for (int c = 0; c < 3; ++c)
                    sum[c] += rgb[at + c];
                ++count;
            }
        }
        for (double& s : sum)
            s /= double(std::max(count, 1L));
        return sum;
    }
};

Picture load(const fs::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!pixels) return picture;
    picture.rgb.assign(pixels, pixels + std::size_t(picture.width) * picture.height * 3);
    stbi_image_free(pixels);
    return picture;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The lines the game logged as errors (system libraries may complain in their own words, as
// ALSA does on a machine without a sound card).
std::vector<std::string> engineErrors(const std::string& text) {
    std::vector<std::string> errors;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("error:", 0) == 0) errors.push_back(line);
    }
    return errors;
}

// The screen rectangle the showcase UI draws into at 1280x720; empty while it draws nothing.
struct Area {
    Vector2 min{1e9f}, max{-1e9f};
    bool empty() const { return min.x > max.x; }
};

// Runs dunmarch with `options` and the settings in `dir`; the exit status.
int runGame(const fs::path& dir, const std::string& options) {
    const std::string command = std::string(GAME_BINARY_DIR) + "/dunmarch " + options +
                                " --data-dir " + dir.string() + " >" + (dir / "out.txt").string() +
                                " 2>" + (dir / "err.txt").string();
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class ShowcaseScreenshotTest : public EngineTest {
  protected:
    static void SetUpTestSuite() {
        dir() = fs::temp_directory_path() / ("showcase-smoke-" + std::to_string(::getpid()));
        fs::create_directories(dir());
        status() = runGame(dir(), "--scene Showcase --screenshot " +
                                      (dir() / "showcase.png").string() + " --frames 30");
        picture() = load(dir() / "showcase.png");
    }
    static void TearDownTestSuite() { fs::remove_all(dir()); }

    static fs::path& dir() {
        static fs::path path;
        return path;
    }
    static int& status() {
        static int code = -1;
        return code;
    }
    static Picture& picture() {
        static Picture shot;
        return shot;
    }
    static std::string err() { return readAll(dir() / "err.txt"); }

    // Builds the showcase UI here and measures what it draws at the screenshot's size.
    static Area showcaseUiArea() {
        Screen::setSize(1280, 720);
        buildShowcaseUi();
        runFrames(1);
        DrawList2D list;
        UIRoot::drawAll(list);
        Area area;
        for (const Vertex2D& v : list.vertices()) {
            area.min = glm::min(area.min, v.position);
            area.max = glm::max(area.max, v.position);
        }
        return area;
    }
};

TEST_F(ShowcaseScreenshotTest, TheGameWritesAFullSizedPictureAndExitsCleanly) {
    ASSERT_EQ(status(), 0) << err();
    EXPECT_THAT(engineErrors(err()), ::testing::IsEmpty()) << err();
    ASSERT_EQ(picture().width, 1280);
    ASSERT_EQ(picture().height, 720);
}

TEST_F(ShowcaseScreenshotTest, AWindowOfAnotherSizeTakesOneFrameWhenNotToldHowMany) {
    const fs::path small = dir() / "small";
    fs::create_directories(small);
    ASSERT_EQ(runGame(small, "--scene Showcase --window 640x360 --screenshot " +
                                 (small / "shot.png").string()),
              0)
        << readAll(small / "err.txt");
    const Picture shot = load(small / "shot.png");
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 360);
    EXPECT_THAT(readAll(small / "out.txt"), ::testing::Not(::testing::HasSubstr("headless")));
}

TEST_F(ShowcaseScreenshotTest, ThePictureIsASceneNotABlankScreen) {
    ASSERT_FALSE(picture().rgb.empty()) << err();
    std::set<unsigned> colours;
    const auto& rgb = picture().rgb;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        colours.insert(unsigned(rgb[i]) << 16 | unsigned(rgb[i + 1]) << 8 | rgb[i + 2]);
    EXPECT_GT(colours.size(), 2000u) << "sea, land, ship, town, units and their shading";
    // Nor one colour with a little noise: the top and bottom halves look different.
    const auto top = picture().mean(0, 360, 1280, 720), bottom = picture().mean(0, 0, 1280, 360);
    EXPECT_GT(
        std::abs(top[0] - bottom[0]) + std::abs(top[1] - bottom[1]) + std::abs(top[2] - bottom[2]),
        10.0);
}

TEST_F(ShowcaseScreenshotTest, TheUiPanelStandsOutFromTheSceneAroundIt) {
    ASSERT_FALSE(picture().rgb.empty()) << err();
    const Area area = showcaseUiArea();
    if (area.empty()) GTEST_SKIP() << "buildShowcaseUi draws nothing yet: no panel to look for";
    const int x0 = int(area.min.x), y0 = int(area.min.y), x1 = int(area.max.x),
              y1 = int(area.max.y);
    const int band = 24;
    const auto inside = picture().mean(x0, y0, x1, y1);
    // The scene just around the panel, on whichever sides lie on the screen.
    std::array<double, 3> around{};
    int sides = 0;
    const std::array<std::array<int, 4>, 4> strips = {{{x0 - band, y0, x0, y1},
                                                       {x1, y0, x1 + band, y1},
                                                       {x0, y0 - band, x1, y0},
                                                       {x0, y1, x1, y1 + band}}};
    for (const auto& s : strips) {
        if (s[0] < 0 || s[1] < 0 || s[2] > 1280 || s[3] > 720 || s[0] >= s[2] || s[1] >= s[3])
            continue;
        const auto m = picture().mean(s[0], s[1], s[2], s[3]);
        for (int c = 0; c < 3; ++c)
            around[c] += m[c];
        ++sides;
    }
    ASSERT_GT(sides, 0) << "the panel fills the screen";
    double difference = 0.0;
    for (int c = 0; c < 3; ++c)
        difference += std::abs(inside[c] - around[c] / sides);
    EXPECT_GT(difference, 30.0) << "the panel at (" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1
                                << ") looks like the scene around it";
}

}  // namespace
