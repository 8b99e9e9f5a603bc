// The player bot in the main menu of the real menu scene, with a world button and world panels of
// the test's own: it starts the next unlocked level of the current world through them, goes into
// Zephra's waves through the play button, and leaves the menu alone once a level did not start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/PlayerBot.h"
#include "content/Content.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/UIButton.h"
#include "game/GameScript.h"
#include "game/LevelConf.h"
#include "support/GameFixture.h"
#include "ui/MenuButtons.h"
#include "ui/WorldPanel.h"

namespace {

constexpr int kFrames = 30;  // two presses and the loading scene, with room
// The menu's start-up, and past the buttons' debounce measured from the application's start.
constexpr int kSettleFrames = 40;

class PlayerBotMenuTest : public GameTest {
  protected:
    void enterMenu(WhichGame variant) {
        Screen::setSize(1280, 720);
        resetGameStatics(variant);
        registerContent(variant);
        SceneManager::loadSceneNow("MainMenu");
        runFrames(kSettleFrames);
    }

    static void addWorldButton(const std::string& world) {
        GameObject& object = GameObject::Create("testWorld" + world);
        object.AddComponent<UIButton>();
        ButtonCommon& button = object.AddComponent<ButtonCommon>();
        button.setKey = "levelPrefix";
        button.setValue = world;
    }

    static void addWorldPanel(const std::string& world, int buttons) {
        GameObject& panel = GameObject::Create("testPanel" + world);
        panel.AddComponent<WorldPanel>().levelPrefix = world;
        for (int level = 1; level <= buttons; ++level) {
            GameObject& button = GameObject::Create(std::to_string(level), &panel.transform());
            button.AddComponent<UIButton>();
            button.AddComponent<ButtonLoadLevel>();
        }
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
        int unlocked;             // "levelsUnlocked" of that world; 0: no key
        const char* world;
        int level;
    };
    const Case cases[] = {
        {"no world chosen: the first world", "", 0, "dmkA", 1},
        {"unlocked levels go on from there", "", 4, "dmkA", 4},
        {"the chosen world", "dmkB", 3, "dmkB", 3},
        {"no further than the world's last level", "dmkB", 17, "dmkB", 16},
        {"a skirmish is no world to go on with", "dmkrand", 0, "dmkA", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        mBot = PlayerBot();
        enterMenu(WhichGame::Dunmarch);
        for (const char* world : {"dmkA", "dmkB"}) {
            addWorldButton(world);
            addWorldPanel(world, 20);
        }
        if (*c.chosenWorld) PlayerPrefs::SetString("levelPrefix", c.chosenWorld);
        if (c.unlocked > 0)
            PlayerPrefs::SetInt(std::string("levelsUnlocked") + c.world, c.unlocked);
        play(kFrames);
        EXPECT_EQ(SceneManager::activeSceneName(), "dunmarch");
        EXPECT_EQ(levelType(), 1);
        EXPECT_EQ(PlayerPrefs::GetString("levelPrefix"), c.world);
        EXPECT_EQ(PlayerPrefs::GetInt("levelNum"), c.level);
    }
}

TEST_F(PlayerBotMenuTest, ALevelThePanelHasNoButtonForIsNotStarted) {
    enterMenu(WhichGame::Dunmarch);
    addWorldButton("dmkA");
    // The panel has fewer buttons than the world has unlocked levels: nothing to press.
    addWorldPanel("dmkA", 2);
    PlayerPrefs::SetInt("levelsUnlockeddmkA", 5);
    play(kFrames);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    EXPECT_EQ(PlayerPrefs::GetString("levelPrefix"), "dmkA");
}

TEST_F(PlayerBotMenuTest, ZephrasPlayButtonLeadsIntoTheWaves) {
    enterMenu(WhichGame::Zephra);
    ButtonLoadLevelSpecific& play =
        GameObject::Create("testPlay").AddComponent<ButtonLoadLevelSpecific>();
    play.levelPrefix = "zephra";
    play.levelNum = 1;
    this->play(kFrames);
    EXPECT_EQ(SceneManager::activeSceneName(), "zephra1");
    EXPECT_EQ(levelType(), 1);
}

TEST_F(PlayerBotMenuTest, ALevelWithoutASceneIsTriedOnceNotOverAndOver) {
    enterMenu(WhichGame::Saltreign);
    PlayerPrefs::SetInt("levelsUnlockedfirst", 2);  // first2 has no scene in this build
    for (int visit = 0; visit < 2; ++visit) {
        addWorldButton("first");
        addWorldPanel("first", 20);
        play(kFrames);
    }
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    int warnings = 0;
    for (const LogEntry& entry : Debug::entriesSince(0))
        warnings += entry.text.find("autoplay: first2 did not start") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
