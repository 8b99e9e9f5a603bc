// The player bot in the real main menu: it starts the next unlocked level of the current world
// through the play, world and level buttons, goes into Zephra's waves through the play button,
// and leaves the menu alone once a level did not start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ai/PlayerBot.h"
#include "content/Content.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "game/GameScript.h"
#include "game/LevelConf.h"
#include "game/ShippedData.h"
#include "support/GameFixture.h"
#include "support/ScratchDirectory.h"

namespace {

// The menu's start-up, and past the buttons' debounce measured from the application's start.
constexpr int kSettleFrames = 40;
// Three presses, each after a flight of the menu camera, and the loading scene, with room.
constexpr int kFrames = 360;

class PlayerBotMenuTest : public GameTest {
  protected:
    void enterMenu(WhichGame variant) {
        Screen::setSize(1280, 720);
        resetGameStatics(variant);
        registerContent(variant);
        SceneManager::loadSceneNow("MainMenu");
        runFrames(kSettleFrames);
    }

    // The menu once more, as it opens after progress the last visit made: its start-up reads the
    // unlocks, which the first start of an installation would have overwritten.
    static void revisitMenu() {
        SceneManager::loadSceneNow("MainMenu");
        runFrames(kSettleFrames);
    }

    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            mBot.beforeFrame();
            Application::runFrame(kFrameSeconds);
        }
    }

    static int levelType() {
        const GameScript* game = GameScript::s_Game.get();
        return game && game->conf ? game->conf->levelType : -1;
    }

    PlayerBot mBot;
};

TEST_F(PlayerBotMenuTest, ItStartsTheNextUnlockedLevelOfTheCurrentWorld) {
    struct Case {
        const char* name;
        const char* chosenWorld;  // what a world button stored; empty: none was pressed
        int played;               // "levelsPlayeddmkA": 0, the play button starts level 1
        int unlocked;             // "levelsUnlocked" of the world played
        const char* world;
        int level;
    };
    const Case cases[] = {
        {"a new player goes straight into the first level", "", 0, 0, "dmkA", 1},
        {"no world chosen: the first world", "", 1, 4, "dmkA", 4},
        {"the chosen world", "dmkB", 1, 3, "dmkB", 3},
        {"no further than the world's last level", "dmkB", 1, 17, "dmkB", 16},
        {"a skirmish is no world to go on with", "dmkrand", 1, 2, "dmkA", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        mBot = PlayerBot();
        enterMenu(WhichGame::Dunmarch);
        PlayerPrefs::SetInt("levelsPlayeddmkA", c.played);
        PlayerPrefs::SetInt(std::string("levelsUnlocked") + c.world, c.unlocked);
        revisitMenu();
        if (*c.chosenWorld) PlayerPrefs::SetString("levelPrefix", c.chosenWorld);
        play(kFrames);
        EXPECT_EQ(SceneManager::activeSceneName(), "dunmarch");
        EXPECT_EQ(levelType(), 1);
        EXPECT_EQ(PlayerPrefs::GetString("levelPrefix"), c.world);
        EXPECT_EQ(PlayerPrefs::GetInt("levelNum"), c.level);
    }
}

TEST_F(PlayerBotMenuTest, ZephrasPlayButtonLeadsIntoTheWaves) {
    enterMenu(WhichGame::Zephra);
    play(kFrames);
    EXPECT_EQ(SceneManager::activeSceneName(), "zephra1");
    EXPECT_EQ(levelType(), 1);
    EXPECT_EQ(PlayerPrefs::GetString("levelPrefix"), "zephra");
}

// A shipped data folder whose first world holds its first level only.
std::filesystem::path dataWithFirstLevelOnly() {
    const std::filesystem::path shipped = shippedDataDir();
    const std::filesystem::path data = testScratchDirectory("bot-menu");
    std::filesystem::create_directories(data / "sea");
    std::filesystem::copy_file(shipped / "sea" / "looks.json", data / "sea" / "looks.json",
                               std::filesystem::copy_options::overwrite_existing);
    nlohmann::json world = nlohmann::json::parse(std::ifstream(shipped / "sea" / "first.json"));
    world["levels"].erase(world["levels"].begin() + 1, world["levels"].end());
    std::ofstream(data / "sea" / "first.json") << world.dump(1);
    return data;
}

TEST_F(PlayerBotMenuTest, ALevelWithoutASceneIsTriedOnceNotOverAndOver) {
    const std::filesystem::path data = dataWithFirstLevelOnly();
    ::setenv("SHIPPED_DATA_DIR", data.c_str(), 1);
    enterMenu(WhichGame::Saltreign);
    ::unsetenv("SHIPPED_DATA_DIR");
    PlayerPrefs::SetInt("levelsPlayedfirst", 1);
    PlayerPrefs::SetInt("levelsUnlockedfirst", 2);  // first2 is not in this data
    revisitMenu();
    play(3 * kFrames);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    int warnings = 0;
    for (const LogEntry& entry : Debug::entriesSince(0))
        warnings += entry.text.find("autoplay: first2 did not start") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    std::filesystem::remove_all(data);
}

}  // namespace
