// A real X client clicks into the real Dunmarch window the way a player's mouse would: the
// difficulty, the start button, then the ground ahead of the factory. The game reports what was
// launched as its window closes, and leaves a screenshot of the field behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The player's part, in screen coordinates from the top left; the 1280x720 window fills the
// virtual screen. Once the window shows: the "Normal" difficulty, the preview's start button,
// then the ground at about (2.5, 0, 14), four ahead of the player's factory.
constexpr const char* kPlayer = R"(game="$1"; dir="$2"
"$game" --window 1280x720 --frames 1500 --screenshot "$dir/launch.png" --data-dir "$dir" \
    >"$dir/out.txt" 2>"$dir/err.txt" &
pid=$!
until xdotool search --onlyvisible --name '^dunmarch$' >/dev/null 2>&1; do sleep 0.2; done
sleep 3
xdotool mousemove 640 384 click 1
sleep 1.5
xdotool mousemove 640 396 click 1
sleep 1.5
xdotool mousemove 700 300 click 1
wait "$pid"
)";

TEST(WindowedLaunchTest, ClicksIntoTheWindowLaunchAUnitAheadOfTheFactory) {
    const fs::path dir =
        fs::temp_directory_path() / ("windowed-launch-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "player.sh") << kPlayer;
    const std::string command = "bash " + (dir / "player.sh").string() + " " +
                                std::string(GAME_BINARY_DIR) + "/dunmarch " + dir.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << readAll(dir / "err.txt");

    EXPECT_THAT(readAll(dir / "out.txt"), ::testing::HasSubstr("units launched: player 1,"));
    EXPECT_TRUE(fs::exists(dir / "launch.png"));
    fs::remove_all(dir);
}

}  // namespace
