// A real X client clicks into the real Dunmarch window the way a player's mouse would: the
// difficulty, the start button, then the field and the buttons over it. The game reports what
// was launched as its window closes, and leaves a screenshot of the field behind.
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
// virtual screen. The first level counts as played before, so no tutorial runs. Once the window
// shows: the "Normal" difficulty and the preview's start button, then what the case does. The
// player then closes the game (SDL turns the TERM signal into a quit): a fixed frame count would
// end a fast machine's run before the last click arrives.
std::string playerScript(const std::string& actions) {
    return R"(game="$1"; dir="$2"
echo 'pref int levelsPlayeddmkA 1' | "$game" --headless --script - --data-dir "$dir" >/dev/null
"$game" --scene dunmarch --window 1280x720 --frames 100000 --screenshot "$dir/launch.png" --data-dir "$dir" \
    >"$dir/out.txt" 2>"$dir/err.txt" &
pid=$!
until xdotool search --onlyvisible --name '^dunmarch$' >/dev/null 2>&1; do sleep 0.2; done
sleep 3
xdotool mousemove 640 384 click 1
sleep 1.5
xdotool mousemove 640 396 click 1
sleep 1.5
)" + actions +
           "kill -TERM \"$pid\"\nwait \"$pid\"\n";
}

// Runs Dunmarch under the player's actions; what the game printed as its window closed.
std::string play(const std::string& name, const std::string& actions) {
    const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "player.sh") << playerScript(actions);
    const std::string command = "bash " + (dir / "player.sh").string() + " " +
                                std::string(GAME_BINARY_DIR) + "/dunmarch " + dir.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << readAll(dir / "err.txt");
    EXPECT_TRUE(fs::exists(dir / "launch.png"));
    const std::string out = readAll(dir / "out.txt");
    fs::remove_all(dir);
    return out;
}

// The ground at about (2.5, 0, 14), four ahead of the player's factory.
TEST(WindowedLaunchTest, ClicksIntoTheWindowLaunchAUnitAheadOfTheFactory) {
    EXPECT_THAT(play("windowed-launch", "xdotool mousemove 700 300 click 1\n"),
                ::testing::HasSubstr("units launched: player 1,"));
}

// The pause button in the top right corner and the pause panel's Resume button; the first click
// on the ground after resuming launches.
TEST(WindowedLaunchTest, TheFirstClickAfterResumingLaunches) {
    const std::string actions = R"(xdotool mousemove 1240 40 click 1
sleep 1
xdotool mousemove 540 340 click 1
sleep 1
xdotool mousemove 700 300 click 1
sleep 1
)";
    EXPECT_THAT(play("windowed-resume", actions),
                ::testing::HasSubstr("units launched: player 1,"));
}

// The fold button at the unit bar's left end, pressed twice (folded, then back), and a slow drag
// over the ground ahead of the factory: neither launches anything.
TEST(WindowedLaunchTest, TheFoldButtonAndAPanningDragLaunchNothing) {
    const std::string actions = R"(xdotool mousemove 314 680 click 1
sleep 1
xdotool mousemove 314 680 click 1
sleep 1
xdotool mousemove 700 300 mousedown 1
for step in $(seq 20); do xdotool mousemove_relative 0 3; sleep 0.05; done
xdotool mouseup 1
sleep 1
)";
    EXPECT_THAT(play("windowed-pan", actions), ::testing::HasSubstr("units launched: player 0,"));
}

}  // namespace
