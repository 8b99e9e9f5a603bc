// The help screens: opening, the topic pages, Done and the back key through them, and the menu
// camera's far clip while the help hides the 3-D menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "game/LevelConf.h"
#include "support/GameFixture.h"

namespace {

enum class Step { open, basics, units, done, back };

struct Sequence {
    const char* name;
    int levelType;  // 0 the main menu, 1 a battle
    std::vector<Step> steps;
    bool helpOpen;
    bool mainPage;
    BackButtonAction backAfter;
};

class HelpTest : public GameTest {
  protected:
    // What a topic button does: the manager learns where back leads, the panel swaps the pages.
    static void topic(GameScript& game, GameObject& page, void (GameScript::*operation)()) {
        (game.*operation)();
        game.helpPanelMain->SetActive(false);
        page.SetActive(true);
    }

    static void run(GameScript& game, Step step) {
        switch (step) {
            case Step::open:
                game.showHelpPanel();
                return;
            case Step::basics:
                topic(game, *game.helpPanelBasics, &GameScript::showHelpBasics);
                return;
            case Step::units:
                topic(game, *game.helpPanelUnits, &GameScript::showHelpUnits);
                return;
            case Step::done:
                game.helpPanelDonePressed();
                return;
            case Step::back:
                game.handleBackButton();
                return;
        }
    }
};

TEST_F(HelpTest, TopicPagesLeadBackToTheMainPageAndTheMainPageClosesTheHelp) {
    using enum Step;
    const BackButtonAction hide = BackButtonAction::hideHelp;
    const BackButtonAction toMain = BackButtonAction::goToHelpMain;
    const BackButtonAction pause = BackButtonAction::pause;
    const BackButtonAction quit = BackButtonAction::quit;
    const Sequence sequences[] = {
        {"open", 1, {open}, true, true, hide},
        {"open a topic", 1, {open, basics}, true, false, toMain},
        {"done on a topic", 1, {open, basics, done}, true, true, hide},
        {"back on a topic", 1, {open, units, back}, true, true, hide},
        {"done on the main page", 1, {open, done}, false, false, pause},
        {"back on the main page", 1, {open, back}, false, false, pause},
        {"topic, back, back", 1, {open, basics, back, back}, false, false, pause},
        {"topic, done, topic, done, done",
         1,
         {open, basics, done, units, done, done},
         false,
         false,
         pause},
        {"menu: open", 0, {open}, true, true, hide},
        {"menu: topic, done, done", 0, {open, units, done, done}, false, false, quit},
        {"menu: topic, back, back", 0, {open, basics, back, back}, false, false, quit},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        TestLevel level = startBattle(WhichGame::Saltreign, s.levelType);
        GameScript& game = *level.game;
        if (s.levelType == 1) game.pause();     // the help of a battle opens from the pause panel
        game.helpPanelBasics->SetActive(true);  // a page left open last time
        for (const Step step : s.steps)
            run(game, step);
        EXPECT_EQ(game.helpPanel->activeSelf(), s.helpOpen);
        if (s.helpOpen) {
            EXPECT_EQ(game.helpPanelMain->activeSelf(), s.mainPage);
            EXPECT_EQ(game.helpPanelBasics->activeSelf() || game.helpPanelUnits->activeSelf(),
                      !s.mainPage);
        }
        EXPECT_FALSE(game.helpPanelAdvanced->activeSelf());
        if (s.levelType == 1) {
            EXPECT_EQ(game.panelPause->activeSelf(), !s.helpOpen);
        }
        EXPECT_EQ(GameScript::backButtonAction, s.backAfter);
    }
}

// The pause panel comes back after the help, and the game stays paused.
TEST_F(HelpTest, ClosingTheHelpOfABattleReopensThePausePanel) {
    TestLevel level = startBattle(WhichGame::Dunmarch);
    GameScript& game = *level.game;
    game.pause();
    game.showHelpPanel();
    EXPECT_FALSE(game.panelPause->activeSelf());
    game.handleBackButton();
    EXPECT_TRUE(game.panelPause->activeSelf());
    EXPECT_FALSE(game.helpPanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// The menu hides its 3-D scene behind the help by pulling the far clip in to the near one, and
// gets back its own far clip, whatever it is, however the help was walked through.
TEST_F(HelpTest, TheMenuCameraGetsItsOwnFarClipBack) {
    using enum Step;
    const std::vector<Step> walks[] = {{open, done},
                                       {open, back},
                                       {open, basics, done, done},
                                       {open, units, back, back},
                                       {open, basics, done, units, done, done}};
    for (const float own : {150.0f, 400.0f, 62.5f}) {
        for (const std::vector<Step>& walk : walks) {
            SCOPED_TRACE(own);
            TestLevel level = startBattle(WhichGame::Dunmarch, 0);
            GameScript& game = *level.game;
            Camera& camera = *level.camera->GetComponent<Camera>();
            camera.nearClipPlane = 0.5f;
            camera.farClipPlane = own;
            run(game, walk.front());
            EXPECT_FLOAT_EQ(camera.farClipPlane, 0.6f);
            for (std::size_t i = 1; i < walk.size(); ++i) {
                run(game, walk[i]);
                if (i + 1 < walk.size()) {
                    EXPECT_FLOAT_EQ(camera.farClipPlane, 0.6f);
                }
            }
            EXPECT_FALSE(game.helpPanel->activeSelf());
            EXPECT_FLOAT_EQ(camera.farClipPlane, own);
        }
    }
}

// A battle's help never touches the camera.
TEST_F(HelpTest, ABattleKeepsItsFarClip) {
    TestLevel level = startBattle(WhichGame::Saltreign);
    Camera& camera = *level.camera->GetComponent<Camera>();
    camera.farClipPlane = 250.0f;
    level.game->showHelpPanel();
    EXPECT_FLOAT_EQ(camera.farClipPlane, 250.0f);
    level.game->hideHelpPanel();
    EXPECT_FLOAT_EQ(camera.farClipPlane, 250.0f);
}

}  // namespace
