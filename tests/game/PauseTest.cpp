// Pause and resume, the speed and pause buttons, and the back key.
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "game/SpeedButtons.h"
#include "support/GameFixture.h"

namespace {

class PauseTest : public GameTest {
  protected:
    GameScript& startLevel() {
        level = startBattle(WhichGame::Saltreign);
        return *level.game;
    }

    // A speed button with its face and caption, as the HUD builds it.
    ButtonFast& speedButton() {
        GameObject& button = GameObject::Create("fast");
        GameObject::Create("Background", &button.transform()).AddComponent<UISprite>();
        GameObject::Create("Label", &button.transform()).AddComponent<UILabel>();
        ButtonFast& fast = button.AddComponent<ButtonFast>();
        runFrames(31);  // started, and past its debounce in real time
        return fast;
    }

    static std::string captionOf(const ButtonFast& fast) {
        return fast.transform().find("Label")->GetComponent<UILabel>()->text;
    }

    TestLevel level;
};

TEST_F(PauseTest, ResumingReturnsToNormalSpeedUnlessAHintRememberedAnother) {
    GameScript& game = startLevel();
    Time::setTimeScale(2.0f);
    game.pause();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(game.panelPause->activeSelf());
    EXPECT_EQ(GameScript::backButtonAction, BackButtonAction::unpause);
    game.unpause();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "a pause does not remember the speed";
    EXPECT_FALSE(game.panelPause->activeSelf());
    EXPECT_EQ(GameScript::backButtonAction, BackButtonAction::pause);

    game.timeScaleBeforeHint = 2.0f;  // a hint shown at double speed
    game.unpause();
    EXPECT_EQ(Time::timeScale(), 2.0f);
    game.unpause();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the remembered speed is used once";
}

TEST_F(PauseTest, TheSpeedButtonCyclesNormalFastSlowAndOnlyCloseAPanelFromNormalSpeed) {
    GameScript& game = startLevel();
    ButtonFast& fast = speedButton();
    struct Step {
        float speed;
        const char* caption;
    };
    for (const Step step : {Step{2.0f, ">>"}, Step{0.33f, "slow"}, Step{1.0f, ">"}}) {
        fast.OnClick();
        EXPECT_FLOAT_EQ(Time::timeScale(), step.speed);
        EXPECT_EQ(captionOf(fast), step.caption);
        EXPECT_TRUE(game.cancelTap) << "the press is not a tap on the field";
        game.cancelTap = false;
        runFrames(7);
    }

    game.pause();
    fast.OnClick();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(game.panelPause->activeSelf()) << "from a pause only the speed changes";
    runFrames(7);
    fast.OnClick();
    EXPECT_EQ(Time::timeScale(), 2.0f);
    EXPECT_FALSE(game.panelPause->activeSelf()) << "from normal speed it resumes first";
}

TEST_F(PauseTest, ThePauseButtonCountsTwoTapsWithinHalfASecondOfRealTimeOnce) {
    GameScript& game = startLevel();
    ButtonPause& button = GameObject::Create("pause").AddComponent<ButtonPause>();
    runFrames(31);
    button.OnClick();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    runFrames(10);  // real time runs on while the game stands still
    button.OnClick();
    EXPECT_EQ(Time::timeScale(), 0.0f) << "a second tap 1/6 s later is ignored";
    runFrames(25);
    button.OnClick();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(game.panelPause->activeSelf());
}

TEST_F(PauseTest, TheBackKeyPausesAndResumesAndAlwaysLeavesATutorialForTheMenu) {
    GameScript& game = startLevel();
    GameScript::backButtonAction = BackButtonAction::pause;
    game.handleBackButton();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    game.handleBackButton();
    EXPECT_EQ(Time::timeScale(), 1.0f);

    game.pause();
    game.tutorialStep = 3;
    game.handleBackButton();
    EXPECT_EQ(PlayerPrefs::GetString("levelPrefix", ""), "MainMenu") << "on to the main menu";
    takeErrors();  // this small world has no loading scene to go through

    GameScript::backButtonAction = BackButtonAction::quit;
    game.tutorialStep = 0;
    game.handleBackButton();
    EXPECT_TRUE(Application::quitRequested());
    Application::clearQuit();
}

}  // namespace
