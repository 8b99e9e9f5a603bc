// A real X client walks the real Dunmarch front end: the window opens on the splash, the main
// menu follows, the play button of a new player starts the first level, the back key pauses it
// and the pause panel's Main Menu returns to the menu. What the game stored on the way is then
// read back through the harness from the same settings.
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

// Screen coordinates from the top left; the 1280x720 window fills the virtual screen. The play
// button sits just above the middle, the pause panel's Main Menu button right of and below it.
constexpr const char* kPlayer = R"(game="$1"; dir="$2"
"$game" --window 1280x720 --frames 100000 --data-dir "$dir" >"$dir/out.txt" 2>"$dir/err.txt" &
pid=$!
until xdotool search --onlyvisible --name '^dunmarch$' >/dev/null 2>&1; do sleep 0.2; done
sleep 5
xdotool mousemove 640 350 click 1
sleep 3
xdotool key Escape
sleep 1.5
xdotool mousemove 740 420 click 1
sleep 3
kill -TERM "$pid"
wait "$pid"
)";

// What the stored settings say once the window has closed.
constexpr const char* kCheck = R"(expect prefs.levelsPlayeddmkA == 1
expect prefs.NotFirstLoad == 1
expect prefs.levelPrefix == MainMenu
)";

TEST(WindowedMenuTest, FromTheSplashIntoTheFirstLevelAndBackToTheMenu) {
    const fs::path dir =
        fs::temp_directory_path() / ("windowed-menu-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "player.sh") << kPlayer;
    std::ofstream(dir / "check.scn") << kCheck;
    const std::string game = std::string(GAME_BINARY_DIR) + "/dunmarch";
    const std::string walk =
        "bash " + (dir / "player.sh").string() + " " + game + " " + dir.string();
    ASSERT_EQ(std::system(walk.c_str()), 0) << readAll(dir / "err.txt");
    const std::string check = game + " --headless --data-dir " + dir.string() + " --script " +
                              (dir / "check.scn").string() + " 2>" + (dir / "check.txt").string();
    EXPECT_EQ(std::system(check.c_str()), 0) << readAll(dir / "check.txt");
    fs::remove_all(dir);
}

}  // namespace
