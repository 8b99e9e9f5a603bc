// The hint panel: once-ever hints, the level's three hints on a first play, the narrow-screen fit,
// and the same panel as a yes/no dialog with its answer buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/ButtonYesNo.h"
#include "game/SettingKeys.h"
#include "support/CaseNames.h"
#include "support/GameFixture.h"

namespace {

class HintsTest : public GameTest {
  protected:
    GameScript& start(WhichGame variant = WhichGame::Saltreign) {
        level = startBattle(variant, 1, [](TestLevel& built) {
            // The dialog's pair sits one level down in the panel, as the scene has it.
            Transform& row =
                GameObject::Create("confirmButtons", &built.game->panelHint->transform())
                    .transform();
            built.game->confirmButton1 =
                Ref<GameObject>(GameObject::Create("confirmButton1", &row));
        });
        GameScript& game = *level.game;
        game.firstTimePlayingLevel = true;
        game.numHintsShownInLevel = 0;
        game.hintLabel->text = "";
        return game;
    }

    void checkAt(float levelTime) {
        level.game->levelTime = levelTime;
        level.game->checkShowHint();
    }

    // Closes whatever the panel shows, as its OK button does.
    void close() { level.game->unpause(); }

    TestLevel level;
};

// Level hints ------------------------------------------------------------------------------------

TEST_F(HintsTest, AOneCharacterFirstHintIsSkippedButCountedSoTheSecondComesAtThirtySeconds) {
    GameScript& game = start();
    level.conf->hint1 = "x";
    level.conf->hint2 = "Hold the bridge\\nat all costs";
    level.conf->hint3 = "Last one";

    checkAt(1.3f);
    EXPECT_EQ(game.numHintsShownInLevel, 1);
    EXPECT_FALSE(game.panelHint->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    checkAt(29.9f);
    EXPECT_FALSE(game.panelHint->activeSelf());
    checkAt(30.1f);
    EXPECT_EQ(game.numHintsShownInLevel, 2);
    EXPECT_TRUE(game.panelHint->activeSelf());
    EXPECT_EQ(game.hintLabel->text, "Hold the bridge\nat all costs");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    close();
    EXPECT_EQ(Time::timeScale(), 1.0f);

    checkAt(60.1f);
    EXPECT_EQ(game.hintLabel->text, "Last one");
    EXPECT_EQ(game.numHintsShownInLevel, 3);
    close();
    checkAt(90.0f);
    EXPECT_FALSE(game.panelHint->activeSelf()) << "three hints a level at most";
}

TEST_F(HintsTest, AReplayShowsNoLevelHints) {
    GameScript& game = start();
    game.firstTimePlayingLevel = false;
    level.conf->hint1 = "Welcome";
    for (const float at : {1.3f, 30.1f, 60.1f})
        checkAt(at);
    EXPECT_FALSE(game.panelHint->activeSelf());
    EXPECT_EQ(game.numHintsShownInLevel, 0);
}

TEST_F(HintsTest, TheRandomWorldsHintReplacesTheFirstHintOnce) {
    GameScript& game = start();
    game.levelPrefix = "rand";
    level.conf->hint1 = "Level hint";
    checkAt(1.3f);
    EXPECT_EQ(game.hintLabel->text,
              "Obelisks boost nearby attack\npower or gold production\nShipyards let you launch "
              "ships\n by tapping ahead of them");
    EXPECT_EQ(PlayerPrefs::GetInt("randHint", 0), 1);
    close();

    game.numHintsShownInLevel = 0;
    checkAt(1.3f);
    EXPECT_EQ(game.hintLabel->text, "Level hint") << "the random world's hint is shown once ever";
}

// Once-ever hints --------------------------------------------------------------------------------

struct OnceCase {
    const char* name;
    Setting key;
    bool storedBefore;
    int levelType;
    bool shown;
};

class OnceEverHint : public HintsTest, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(OnceEverHint, ShowsAKeyOnceAndForceEveryTime) {
    const OnceCase& c = GetParam();
    GameScript& game = start();
    level.conf->levelType = c.levelType;
    if (c.storedBefore) storeInt(c.key, 1);

    game.showHint(c.key, "A hint");

    EXPECT_EQ(game.panelHint->activeSelf(), c.shown);
    EXPECT_EQ(game.hintLabel->text, c.shown ? "A hint" : "");
    EXPECT_EQ(Time::timeScale(), c.shown ? 0.0f : 1.0f);
    if (!c.shown) return;
    EXPECT_EQ(storedInt(c.key), 1);
    close();
    game.hintLabel->text = "";
    game.showHint(c.key, "Again");
    EXPECT_EQ(game.panelHint->activeSelf(), c.key == Setting::force) << "shown twice";
}

INSTANTIATE_TEST_SUITE_P(
    Hints, OnceEverHint,
    ::testing::Values(OnceCase{"FirstTime", Setting::HeroUnitRecruited, false, 1, true},
                      OnceCase{"AlreadyShown", Setting::HeroUnitRecruited, true, 1, false},
                      OnceCase{"ForceAlwaysShows", Setting::force, true, 1, true},
                      OnceCase{"NotInTheMenu", Setting::force, false, 0, false}),
    caseName);

// A hint over a clock already stopped, by the pause panel or another hint, must not remember the
// stop: closing it would leave the game frozen.
TEST_F(HintsTest, AHintOverAStoppedClockResumesAtTheLastRunningSpeed) {
    GameScript& game = start();
    Time::setTimeScale(2.0f);
    game.showHint(Setting::fastButtonHintShown, "Fast");
    game.showHint(Setting::HeroUnitRecruited, "Hero");
    EXPECT_EQ(game.hintLabel->text, "Hero");
    close();
    EXPECT_EQ(Time::timeScale(), 2.0f);

    game.pause();
    game.showHint(Setting::retreatOrderButtonHintShown, "Orders");
    close();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HintsTest, SaltreignShowsThePanelsOwnPartsButNotTheDialogsPair) {
    GameScript& game = start();
    GameObject& ok = GameObject::Create("ok", &game.panelHint->transform());
    ok.SetActive(false);
    game.confirmButton1->SetActive(false);
    game.showHint(Setting::HeroUnitRecruited, "Hero");
    EXPECT_TRUE(ok.activeSelf());
    EXPECT_FALSE(game.confirmButton1->activeSelf());
}

struct WidthCase {
    const char* name;
    int width;
    float scaleX;
};

class HintPanelWidth : public HintsTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(HintPanelWidth, NarrowsOnScreensUnder550Pixels) {
    GameScript& game = start(WhichGame::Dunmarch);
    game.panelHint->transform().setLocalScale(Vector3(1.0f, 0.9f, 1.0f));
    Screen::setSize(GetParam().width, 400);
    game.updateHintLabelSize();
    EXPECT_EQ(game.panelHint->transform().localScale(), Vector3(GetParam().scaleX, 0.9f, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(Hints, HintPanelWidth,
                         ::testing::Values(WidthCase{"Narrow540", 540, 0.7f},
                                           WidthCase{"Wide550", 550, 1.0f}),
                         caseName);

// The dialog ------------------------------------------------------------------------------------

TEST_F(HintsTest, TheDialogAsksWithItsOwnButtonsAndYesRunsTheOperationOnTheNextFrame) {
    GameScript& game = start();
    game.showConfirmDialog("Sure?", "pause");
    EXPECT_TRUE(game.panelHint->activeSelf());
    EXPECT_EQ(game.hintLabel->text, "Sure?");
    EXPECT_FALSE(game.hintButton->activeSelf());
    EXPECT_TRUE(game.confirmButton1->activeSelf());
    EXPECT_TRUE(game.confirmButton2->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);

    game.confirmDialogYes();
    EXPECT_FALSE(game.panelHint->activeSelf());
    EXPECT_TRUE(game.hintButton->activeSelf());
    EXPECT_FALSE(game.confirmButton1->activeSelf());
    EXPECT_FALSE(game.confirmButton2->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(game.panelPause->activeSelf());
    runFrames(2);
    EXPECT_TRUE(game.panelPause->activeSelf()) << "the named operation ran";
}

TEST_F(HintsTest, NoAndAnUnknownOperationRunNothing) {
    GameScript& game = start();
    game.showConfirmDialog("Sure?", "pause");
    game.confirmDialogNo();
    runFrames(2);
    EXPECT_FALSE(game.panelPause->activeSelf());
    EXPECT_FALSE(game.panelHint->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    const auto mark = Debug::lastSequence();
    game.showConfirmDialog("Sure?", "noSuchOperation");
    game.confirmDialogYes();
    runFrames(2);
    EXPECT_FALSE(game.panelHint->activeSelf());
    EXPECT_EQ(loggedSince(mark, LogLevel::warning).size(), 1u);
}

// Records the answers a panel hears from its buttons.
class AnswerSpy : public Component {
  public:
    std::vector<std::string> heard;

    static const MessageTable& messageTable() {
        static const MessageTable table = MessageTable(&Component::messageTable())
                                              .on<&AnswerSpy::yes>("ButtonYesPressed")
                                              .on<&AnswerSpy::no>("ButtonNoPressed");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }
    void yes() { heard.push_back("yes"); }
    void no() { heard.push_back("no"); }
};

TEST_F(HintsTest, AnswerButtonsTellParentThenGrandparentOncePerTenthOfASecond) {
    GameObject& panel = GameObject::Create("panel");
    GameObject& row = GameObject::Create("row", &panel.transform());
    AnswerSpy& panelSpy = panel.AddComponent<AnswerSpy>();
    AnswerSpy& rowSpy = row.AddComponent<AnswerSpy>();
    ButtonYes& yes = GameObject::Create("yes", &row.transform()).AddComponent<ButtonYes>();
    ButtonNo& no = GameObject::Create("no", &row.transform()).AddComponent<ButtonNo>();
    runFrames(7);  // past the debounce in real time

    yes.OnClick();
    yes.OnClick();
    no.OnClick();
    EXPECT_EQ(rowSpy.heard, (std::vector<std::string>{"yes", "no"}));
    EXPECT_EQ(panelSpy.heard, (std::vector<std::string>{"yes", "no"}));
    runFrames(7);
    yes.OnClick();
    EXPECT_EQ(panelSpy.heard.size(), 3u);

    // A button with no panel above it tells nobody and fails nothing.
    GameObject::Create("alone").AddComponent<ButtonNo>().OnClick();
}

}  // namespace
