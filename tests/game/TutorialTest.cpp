// The tutorial's steps: what each one shows and waits for, the next button, the end of the
// lesson, and the small-screen layout of Dunmarch.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/UIAnchor.h"
#include "engine/UILabel.h"
#include "support/GameFixture.h"

namespace {

// Timer value of the steps that end on an event, not on time. In seconds it is more than eleven
// days, so no run of frames in these tests uses it up.
constexpr float kWaiting = 1000000.0f;
// Steps that show the next button and also advance on its press. The step table and the press test
// both check against this set, so renumbering the lesson means changing it here.
const std::set<int> kNextButtonSteps{2, 5, 10, 12, 14, 15};

class TutorialTest : public GameTest {
  protected:
    // Overwrites the fixture's level, so after a second call in one test use the newly returned
    // game, as the loop over both variants does.
    GameScript& start(WhichGame variant) {
        level = startBattle(variant);
        return *level.game;
    }

    // Takes steps until `step` is the current one.
    static void goTo(GameScript& game, int step) {
        // Does nothing when the game is already at or past the step. It would spin forever on a
        // variant whose step stays 0, so don't call it for Zephra.
        while (game.tutorialStep < step)
            game.nextTutorialStep();
    }

    static std::string text(const GameScript& game) { return game.hintLabelInGame->text; }
    static bool nextShown(const GameScript& game) { return game.tutorialNextButton->activeSelf(); }

    // Past the next button's quarter second of real time.
    static void waitPastDebounce() { runFrames(20); }

    TestLevel level;
};

struct StepCase {
    const char* name;
    WhichGame variant;
    int step;
    const char* text;  // the line's first words
    // Seconds left just after the step is entered; kWaiting marks a step that waits for the
    // player.
    float timer;
    // What energy[0] holds on arrival. Steps that don't set it keep the earlier amount: the 100 of
    // step 6 is still there at 8, and the 200 of step 9 lasts through 15.
    float playerEnergy;
};

class TutorialSteps : public TutorialTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TutorialSteps, EachStepWritesItsTextSetsItsTimerAndTheNextButton) {
    const StepCase& c = GetParam();
    GameScript& game = start(c.variant);
    // Walks through each earlier step, so a row also checks what those steps leave behind, such as
    // a line of text or an amount of gold that this step doesn't change.
    goTo(game, c.step);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with the expected words.
    EXPECT_EQ(text(game).rfind(c.text, 0), 0u) << text(game);
    // No frame has run since the step was entered, so the timer still holds its full starting
    // value.
    EXPECT_FLOAT_EQ(game.timeUntilNextTutorialStep, c.timer);
    EXPECT_EQ(nextShown(game), kNextButtonSteps.contains(c.step));
    EXPECT_FLOAT_EQ(game.energy[0], c.playerEnergy);
}

// The first field becomes part of the test's name, so it must be unique and made of letters and
// digits. Two rows expect a line that an earlier step wrote: step 4 for dragging and Saltreign's
// step 7 for launching.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, TutorialSteps,
    ::testing::Values(
        StepCase{"SaltreignWelcome", WhichGame::Saltreign, 2, "Welcome captain!\n", kWaiting, 0},
        StepCase{"DunmarchWelcome", WhichGame::Dunmarch, 2, "Welcome commander!\n", kWaiting, 0},
        StepCase{"DragKeepsTheLineAtStep4", WhichGame::Saltreign, 4, "Drag up and down\n", kWaiting,
                 0},
        StepCase{"SaltreignGold", WhichGame::Saltreign, 5, "The amount of gold", kWaiting, 0},
        StepCase{"DunmarchResources", WhichGame::Dunmarch, 5, "Both teams resources", kWaiting, 0},
        StepCase{"SaltreignLaunch", WhichGame::Saltreign, 6, "With 100 gold", kWaiting, 100},
        StepCase{"SaltreignKeepsTheLaunchLine", WhichGame::Saltreign, 7, "With 100 gold", 1.5f,
                 100},
        StepCase{"DunmarchUnitButtons", WhichGame::Dunmarch, 7, "During play you can select", 2.0f,
                 100},
        StepCase{"Automatic", WhichGame::Dunmarch, 8, "Units will automatically", 5.0f, 100},
        StepCase{"Upgrade", WhichGame::Saltreign, 9, "With 200 gold you can upgrade a\ntown",
                 kWaiting, 200},
        StepCase{"NextFrame", WhichGame::Saltreign, 11, "This level 2 town", 0.0f, 200},
        StepCase{"Level3", WhichGame::Dunmarch, 12, "Once you get 500 resources", kWaiting, 200},
        StepCase{"Scroll", WhichGame::Saltreign, 13, "Scroll up to view the enemy's home island",
                 kWaiting, 200},
        StepCase{"EnemyBase", WhichGame::Dunmarch, 14, "This is your enemy's home base", kWaiting,
                 200},
        StepCase{"AboutToBegin", WhichGame::Saltreign, 15, "The battle is about", kWaiting, 200},
        StepCase{"Capture", WhichGame::Dunmarch, 16, "Start by recruiting", kWaiting, 100},
        StepCase{"Begins", WhichGame::Saltreign, 17, "The battle begins!", 2.0f, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, TheFirstStepClearsThePurseAndHidesTheSpeedButtons) {
    GameScript& game = start(WhichGame::Saltreign);
    // Both sides start with something, so the zeros below must come from the step itself.
    game.energy = {300.0f, 300.0f};
    game.nextTutorialStep();
    EXPECT_EQ(game.tutorialStep, 1);
    EXPECT_EQ(game.energy, (std::array<float, 2>{0.0f, 0.0f}));
    EXPECT_FALSE(game.pauseButton->activeSelf());
    EXPECT_FALSE(game.fastForwardButton->activeSelf());
    EXPECT_TRUE(game.tutorialBackdrop->activeSelf());
    EXPECT_FLOAT_EQ(game.timeUntilNextTutorialStep, 1.0f);
}

TEST_F(TutorialTest, ThePointersAreShownByTheirStepAndHiddenByALaterOne) {
    GameScript& game = start(WhichGame::Dunmarch);
    GameObject& pointer = GameObject::Create("Tut3");
    // The child is switched off by its own flag. Activating the parent alone would leave it
    // hidden, which is what the check on the child would catch.
    GameObject::Create("Arrow", &pointer.transform()).SetActive(false);
    pointer.SetActive(false);
    goTo(game, 9);
    EXPECT_TRUE(pointer.activeSelf());
    EXPECT_TRUE(pointer.transform().GetChild(0).gameObject().activeSelf()) << "with its children";
    goTo(game, 10);
    EXPECT_FALSE(pointer.activeSelf());
}

TEST_F(TutorialTest, OnlyAnUpgradeEndsTheUpgradeStep) {
    GameScript& game = start(WhichGame::Saltreign);
    goTo(game, 9);
    // With the debounce over, a press that does nothing below is refused because of the step, not
    // because it came too soon.
    waitPastDebounce();
    game.nextTutorialStepButtonPressed();
    // The same downward drag moves step 3 on, so here it shows that step 9 doesn't react to it.
    game.dragging(DragInfo{Vector2(300.0f), Vector2(0.0f, -5.0f)});
    runFrames(60);
    EXPECT_EQ(game.tutorialStep, 9);
    // The step changes inside this call; no frame has to run before the check.
    game.addUpgradeFX(Vector3(0.0f));
    EXPECT_EQ(game.tutorialStep, 10);
}

TEST_F(TutorialTest, StepThreeIgnoresAnUpwardDragAndStepFourRestartsItsTimerOnEachDrag) {
    GameScript& game = start(WhichGame::Saltreign);
    goTo(game, 3);
    game.dragging(DragInfo{Vector2(300.0f), Vector2(0.0f, 5.0f)});
    EXPECT_EQ(game.tutorialStep, 3) << "an upward drag";
    game.dragging(DragInfo{Vector2(300.0f), Vector2(0.0f, -5.0f)});
    ASSERT_EQ(game.tutorialStep, 4);

    // Direction matters at step 3 but not at step 4: this upward drag replaces the long wait with
    // a 0.75 second timer.
    game.dragging(DragInfo{Vector2(300.0f), Vector2(0.0f, 5.0f)});
    runFrames(30);  // half a second of the 0.75
    game.dragging(DragInfo{Vector2(300.0f), Vector2(0.0f, 5.0f)});
    EXPECT_FLOAT_EQ(game.timeUntilNextTutorialStep, 0.75f);
    // A full second has now passed since the first drag, longer than 0.75, but only half a second
    // since the latest one. Still being on step 4 therefore proves the restart.
    runFrames(30);
    EXPECT_EQ(game.tutorialStep, 4) << "the later drag gave it its full time again";
    // Fifty frames after the latest drag, about 0.83 seconds, the timer has run out.
    runFrames(20);
    EXPECT_EQ(game.tutorialStep, 5);
}

// A quick second press would skip the step the first one opened; a press on a step that waits
// for something else would skip the lesson.
TEST_F(TutorialTest, TheNextButtonAdvancesOnlyTheStepsThatWaitForIt) {
    GameScript& game = start(WhichGame::Dunmarch);
    game.nextTutorialStep();
    for (int step = 1; step < 18; ++step) {
        SCOPED_TRACE(step);
        // After a press that counted, the game is already on this step, as the press on 2 leaves
        // it on 3, and goTo does nothing. After a refused press goTo moves it on by hand.
        goTo(game, step);
        game.timeUntilNextTutorialStep = kWaiting;  // the timed steps hold while it waits
        waitPastDebounce();
        game.nextTutorialStepButtonPressed();
        EXPECT_EQ(game.tutorialStep, kNextButtonSteps.contains(step) ? step + 1 : step);
    }
}

TEST_F(TutorialTest, TheNextButtonCountsOncePerQuarterSecondOfRealTime) {
    GameScript& game = start(WhichGame::Saltreign);
    goTo(game, 14);
    waitPastDebounce();
    game.nextTutorialStepButtonPressed();
    game.nextTutorialStepButtonPressed();
    EXPECT_EQ(game.tutorialStep, 15) << "a double tap is one press";
    // Ten frames are a sixth of a second, still inside the quarter second.
    runFrames(10);
    game.nextTutorialStepButtonPressed();
    EXPECT_EQ(game.tutorialStep, 15);
    // These twenty frames are longer than a quarter second by themselves, so the next press counts
    // whether or not the refused one restarted the wait.
    waitPastDebounce();
    game.nextTutorialStepButtonPressed();
    EXPECT_EQ(game.tutorialStep, 16);
}

TEST_F(TutorialTest, TheLastStepStartsTheMatchAsIfTheLevelHadJustBegun) {
    for (WhichGame variant : {WhichGame::Saltreign, WhichGame::Dunmarch}) {
        SCOPED_TRACE(static_cast<int>(variant));
        GameScript& game = start(variant);
        game.newUi = Ref<GameObject>(GameObject::Create("newUi"));
        // Hidden beforehand, so that the check at the end can tell the variant that shows it from
        // the one that leaves it alone.
        game.newUi->SetActive(false);
        goTo(game, 17);
        // Values of a level well under way; without them the zeros expected below would prove
        // nothing.
        game.levelTime = 40.0f;
        game.lastAITime = 39.0f;
        // Stops on the first frame that reports step 0, before the match can move levelTime off
        // zero. The cap of 200 frames, over three seconds, turns a lesson that doesn't end into a
        // failure instead of a hang.
        for (int frame = 0; frame < 200 && game.tutorialStep != 0; ++frame)
            runFrames(1);  // step 17's two seconds
        EXPECT_EQ(game.tutorialStep, 0);
        // The player's 100 from step 17 is taken away, and the other side gets 100.
        EXPECT_EQ(game.energy, (std::array<float, 2>{0.0f, 100.0f}));
        EXPECT_FLOAT_EQ(game.levelTime, 0.0f);
        EXPECT_FLOAT_EQ(game.lastAITime, 0.0f);
        EXPECT_EQ(text(game), "");
        EXPECT_TRUE(game.pauseButton->activeSelf());
        EXPECT_TRUE(game.fastForwardButton->activeSelf());
        EXPECT_FALSE(game.tutorialBackdrop->activeSelf());
        EXPECT_FALSE(nextShown(game));
        EXPECT_EQ(game.newUi->activeSelf(), variant == WhichGame::Dunmarch);
    }
}

TEST_F(TutorialTest, ZephraHasNoTutorial) {
    GameScript& game = start(WhichGame::Zephra);
    // Called directly because goTo would loop without end on a step that stays 0.
    game.nextTutorialStep();
    EXPECT_EQ(game.tutorialStep, 0);
}

struct ScreenCase {
    int width, height;
    // Expected x values after the first step: the next button's scale, its anchor's relative
    // offset, and the hint line's scale.
    float nextScale, nextOffset, textScale;
};

class TutorialLayout : public TutorialTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(TutorialLayout, DunmarchFitsTheNextButtonAndTheLineToSmallScreens) {
    const ScreenCase& c = GetParam();
    GameScript& game = start(WhichGame::Dunmarch);
    UIAnchor& anchor = game.tutorialNextButton->AddComponent<UIAnchor>();
    // The line's normal scale. Rows that expect 22 check that the layout left it untouched.
    game.hintLabelInGame->transform().setLocalScale(Vector3(22.0f, 22.0f, 1.0f));
    // The size must be set before the first step, since that step does the fitting.
    Screen::setSize(c.width, c.height);
    game.nextTutorialStep();
    EXPECT_FLOAT_EQ(game.tutorialNextButton->transform().localScale().x, c.nextScale);
    EXPECT_FLOAT_EQ(anchor.relativeOffset.x, c.nextOffset);
    EXPECT_FLOAT_EQ(game.hintLabelInGame->transform().localScale().x, c.textScale);
}

// The rows sit on both sides of two independent limits. A height of 419 shrinks and shifts the
// button while 420 doesn't; a width of 599 shrinks the line from 22 to 17 while 600 doesn't.
INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialLayout,
                         ::testing::Values(ScreenCase{1280, 720, 1.0f, 0.0f, 22.0f},
                                           ScreenCase{1280, 419, 0.8f, -0.05f, 22.0f},
                                           ScreenCase{1280, 420, 1.0f, 0.0f, 22.0f},
                                           ScreenCase{599, 720, 1.0f, 0.0f, 17.0f},
                                           ScreenCase{600, 720, 1.0f, 0.0f, 22.0f}));

}  // namespace
