// Pause and resume, the speed and pause buttons, and the back key.
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "game/SpeedButtons.h"
#include "input/CamLerp.h"
#include "support/GameFixture.h"

namespace {

// Keeps the started level in a member, so that the game reference handed out by startLevel stays
// usable for the whole test body.
class PauseTest : public GameTest {
  protected:
    GameScript& startLevel() {
        level = startBattle(WhichGame::Saltreign);
        return *level.game;
    }

    // A speed button with its face and caption, as the HUD builds it.
    ButtonFast& speedButton() {
        // Both children are in place before ButtonFast is added and before any frame runs, so the
        // component finds them when it starts. At 60 frames a second, 31 frames are about 0.52 s.
        GameObject& button = GameObject::Create("fast");
        GameObject::Create("Background", &button.transform()).AddComponent<UISprite>();
        GameObject::Create("Label", &button.transform()).AddComponent<UILabel>();
        ButtonFast& fast = button.AddComponent<ButtonFast>();
        runFrames(31);  // started, and past its debounce in real time
        return fast;
    }

    // Looks the caption up through the child named "Label" without checking the result, so it only
    // suits a button laid out as speedButton lays it out.
    static std::string captionOf(const ButtonFast& fast) {
        return fast.transform().find("Label")->GetComponent<UILabel>()->text;
    }

    TestLevel level;
};

TEST_F(PauseTest, ResumingReturnsToNormalSpeedUnlessAHintRememberedAnother) {
    GameScript& game = startLevel();
    // Double speed is set first so that the 1.0 after resuming can only come from unpause itself,
    // not from a speed put back.
    Time::setTimeScale(2.0f);
    game.pause();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(game.panelPause->activeSelf());
    EXPECT_EQ(GameScript::backButtonAction, BackButtonAction::unpause);
    game.unpause();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "a pause does not remember the speed";
    EXPECT_FALSE(game.panelPause->activeSelf());
    EXPECT_EQ(GameScript::backButtonAction, BackButtonAction::pause);

    // The field is set by hand in place of showing a hint. The first unpause takes the 2.0 and
    // clears the memory, so the second falls back to 1.0.
    game.timeScaleBeforeHint = 2.0f;  // a hint shown at double speed
    game.unpause();
    EXPECT_EQ(Time::timeScale(), 2.0f);
    game.unpause();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the remembered speed is used once";
}

TEST_F(PauseTest, TheSpeedButtonCyclesNormalFastSlow) {
    GameScript& game = startLevel();
    ButtonFast& fast = speedButton();
    struct Step {
        float speed;
        const char* caption;
    };
    // The order matters: each press starts from the speed the one before it left, so the clock
    // runs 1 to 2 to 0.33 and back to 1.
    for (const Step step : {Step{2.0f, ">>"}, Step{0.33f, "slow"}, Step{1.0f, ">"}}) {
        fast.OnClick();
        EXPECT_FLOAT_EQ(Time::timeScale(), step.speed);
        EXPECT_EQ(captionOf(fast), step.caption);
        EXPECT_TRUE(game.cancelTap) << "the press is not a tap on the field";
        // Cleared by hand so that the next pass proves its own press set the flag again.
        game.cancelTap = false;
        // About 0.12 s of real time, enough for the button to accept the next press.
        runFrames(7);
    }

    // The speed is changed behind the button's back. Its last press ended at normal speed, so a
    // button counting its own presses would go to 2.0 next; reaching 1.0 shows that the choice
    // follows the clock's current scale.
    Time::setTimeScale(0.33f);
    runFrames(7);
    fast.OnClick();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "from slow speed to normal";
}

// Each panel that stops the clock for the player keeps it stopped: a tap on the speed button
// behind it would run the battle on under the panel.
TEST_F(PauseTest, TheSpeedButtonLeavesTheClockAloneWhileAPanelHoldsIt) {
    GameScript& game = startLevel();
    ButtonFast& fast = speedButton();
    for (GameObject* panel : {game.panelPause.get(), game.panelHint.get(), game.panelEndLevel.get(),
                              game.panelPreview.get(), game.panelDifficulty.get()}) {
        Time::setTimeScale(0.0f);
        panel->SetActive(true);
        fast.OnClick();
        EXPECT_EQ(Time::timeScale(), 0.0f) << panel->name();
        EXPECT_TRUE(panel->activeSelf()) << panel->name();
        EXPECT_TRUE(game.cancelTap) << "the tap still does not reach the field";
        // Hidden again before the next pass, so that each panel is tested as the only one holding
        // the clock.
        panel->SetActive(false);
        runFrames(7);
    }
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
    // This makes 35 frames (0.58 s) since the first tap but only 25 (0.42 s) since the ignored
    // one. The third tap counts, so an ignored tap must not restart the half second.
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
    // Works as a resume because pausing switched the back action to unpause.
    game.handleBackButton();
    EXPECT_EQ(Time::timeScale(), 1.0f);

    game.pause();
    // The action is unpause at this point, yet a non-zero tutorial step takes precedence over it
    // and the key leads to the menu.
    game.tutorialStep = 3;
    game.handleBackButton();
    EXPECT_EQ(PlayerPrefs::GetString("levelPrefix", ""), "MainMenu") << "on to the main menu";
    takeErrors();  // this small world has no loading scene to go through

    GameScript::backButtonAction = BackButtonAction::quit;
    // Back to zero, or the tutorial rule would take the key before the quit action is looked at.
    game.tutorialStep = 0;
    game.handleBackButton();
    EXPECT_TRUE(Application::quitRequested());
    // The quit request is global state and would otherwise still be set for later tests that
    // expect it to be false.
    Application::clearQuit();
}

TEST_F(PauseTest, InTheMenuTheBackKeyFliesBackPlaceByPlaceAndThenCloses) {
    GameScript& game = startLevel();
    // Nothing here hands the camera to the game; the back key handler has to find it in the scene.
    const CamLerp& camera = GameObject::Create("Main Camera").AddComponent<CamLerp>();
    GameScript::backButtonAction = BackButtonAction::goToWorldSelect;  // on a world's panel
    game.handleBackButton();
    // Compares the node the camera is sent to, not its position, so no frames need to run for the
    // flight.
    EXPECT_EQ(camera.newNode.get(), &game.worldSelectNode->transform());
    EXPECT_EQ(GameScript::backButtonAction, BackButtonAction::goToMainMenu);
    game.handleBackButton();
    EXPECT_EQ(camera.newNode.get(), &game.mainMenuNode->transform());
    EXPECT_EQ(GameScript::backButtonAction, BackButtonAction::quit);
    EXPECT_FALSE(Application::quitRequested());
    game.handleBackButton();
    EXPECT_TRUE(Application::quitRequested());
    Application::clearQuit();
}

TEST_F(PauseTest, TheBackKeyOnAHelpSubPageReturnsToTheFirstPageAndThenClosesTheHelp) {
    GameScript& game = startLevel();
    // Hiding the first page by hand stands in for having opened a sub page.
    game.helpPanelMain->SetActive(false);
    GameScript::backButtonAction = BackButtonAction::goToHelpMain;
    game.handleBackButton();
    EXPECT_TRUE(game.helpPanelMain->activeSelf());
    EXPECT_FALSE(game.helpPanelUnits->activeSelf());
    EXPECT_EQ(GameScript::backButtonAction, BackButtonAction::hideHelp);
    game.handleBackButton();
    EXPECT_FALSE(game.helpPanel->activeSelf());
    EXPECT_EQ(GameScript::backButtonAction, BackButtonAction::pause) << "in a battle level";
}

// A battle without the difficulty choice never had its back key set by it; the menu's "quit"
// must not carry over into the battle.
TEST_F(PauseTest, ABattleWithoutTheDifficultyChoiceStartsWithTheBackKeyPausing) {
    for (const WhichGame variant : {WhichGame::Zephra, WhichGame::Saltreign}) {
        // Set anew before each start, so that both variants have to replace a leftover quit
        // themselves.
        GameScript::backButtonAction = BackButtonAction::quit;
        startBattle(variant);
        EXPECT_EQ(GameScript::backButtonAction, BackButtonAction::pause);
        // The returned level is not kept here, so the running game is reached through the static
        // pointer.
        GameScript::s_Game->handleBackButton();
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(Application::quitRequested());
    }
}

}  // namespace
