// The end panel's and the preview panel's buttons: where the next level leads, what a restart
// keeps, the difficulty buttons' faces and names, and taps that must load once.
#include <gtest/gtest.h>

#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "game/SettingKeys.h"
#include "support/CaseNames.h"
#include "ui/FrontEndFixture.h"
#include "ui/LevelButtons.h"

namespace {

// One row per world: the variant it belongs to, its stored level prefix and the number of its last
// level. The test plays the last level but one and then the last, so a row covers both sides of
// the boundary.
struct WorldEnd {
    const char* name;
    WhichGame variant;
    const char* prefix;
    int lastLevel;
};

constexpr WorldEnd kWorldEnds[] = {
    {"first", WhichGame::Saltreign, "first", 20},
    {"styx", WhichGame::Saltreign, "styx", 12},
    {"sea", WhichGame::Saltreign, "sea", 18},
    {"rand", WhichGame::Saltreign, "rand", 25},
    {"dmkA", WhichGame::Dunmarch, "dmkA", 21},
    {"dmkB", WhichGame::Dunmarch, "dmkB", 16},
    {"dmkrandA", WhichGame::Dunmarch, "dmkrandA", 28},
    {"dmkrandB", WhichGame::Dunmarch, "dmkrandB", 28},
};

class NextLevelTest : public FrontEndTest, public ::testing::WithParamInterface<WorldEnd> {
  protected:
    // The prefix and the number are stored before startBattle, so the battle starts with this
    // row's level already in the preferences.
    void play(const WorldEnd& world, int level) {
        storeString(Setting::levelPrefix, world.prefix);
        storeInt(Setting::levelNum, level);
        startBattle(world.variant);
    }
};

TEST_P(NextLevelTest, PastTheLastLevelOfAWorldLeadsToTheMenuAndBeforeItToTheNextLevel) {
    const WorldEnd& world = GetParam();
    // For "first" this is level 19: the tap must store 20 and leave the prefix alone.
    play(world, world.lastLevel - 1);
    ready<ButtonNextLevel>("next", kPastEndDebounce).OnClick();
    // The stored level changes within the tap itself, while the loading scene needs one more frame
    // to come up.
    EXPECT_EQ(storedInt(Setting::levelNum), world.lastLevel);
    EXPECT_EQ(storedString(Setting::levelPrefix), world.prefix);
    runFrames(1);
    EXPECT_TRUE(loaderLoaded());

    // On level 20 of "first" there is no 21 to go to, so the prefix itself turns into "MainMenu".
    play(world, world.lastLevel);
    ready<ButtonNextLevel>("next", kPastEndDebounce).OnClick();
    EXPECT_EQ(storedString(Setting::levelPrefix), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, NextLevelTest, ::testing::ValuesIn(kWorldEnds), caseName);

class EndPanelTest : public FrontEndTest {};

TEST_F(EndPanelTest, ADunmarchSkirmishGoesOnToAnotherSkirmishWithANewMap) {
    storeString(Setting::levelPrefix, "dmkrand");
    storeInt(Setting::levelNum, 0);
    // The seed of the last map is planted here to show that going on does not carry it over; a
    // restart, by contrast, copies it into useRandSeed.
    storeInt(Setting::lastRandSeed, 1234);
    startBattle(WhichGame::Dunmarch);
    ready<ButtonNextLevel>("next", kPastEndDebounce).OnClick();
    runFrames(1);
    EXPECT_TRUE(loaderLoaded());
    EXPECT_EQ(storedInt(Setting::levelNum), 0) << "a skirmish stays a skirmish";
    EXPECT_FALSE(isStored(Setting::useRandSeed)) << "the last map is not repeated";
}

TEST_F(EndPanelTest, ASaltreignRandomSkirmishIsReloadedToDrawANewMap) {
    storeString(Setting::levelPrefix, "rand");
    storeInt(Setting::levelNum, 0);
    // This skirmish is played in the scene "rand1" itself, so drawing a new map means loading that
    // scene again, and the loading scene must not appear.
    TestLevel level = loadLevel(WhichGame::Saltreign, 1, "rand1", [](TestLevel& built) {
        built.game->conf = Ref<LevelConf>(built.conf);
        built.game->mainCam = Ref<GameObject>(built.camera);
    });
    ready<ButtonNextLevel>("next", kPastEndDebounce).OnClick();
    EXPECT_TRUE(SceneManager::loadPending());
    runFrames(1);
    EXPECT_FALSE(loaderLoaded()) << "the scene itself is loaded again";
    // A different manager object proves the reload. The old pointer serves only as an address to
    // compare and is not read through.
    EXPECT_NE(GameScript::s_Game.get(), level.game);
    EXPECT_EQ(storedInt(Setting::levelNum), 0);
}

TEST_F(EndPanelTest, TwoTapsOnTheNextLevelButtonLoadOnceEvenPastItsDebounce) {
    storeString(Setting::levelPrefix, "first");
    storeInt(Setting::levelNum, 3);
    startBattle(WhichGame::Saltreign);
    // One reference is kept so that the three taps reach the same button and meet the state the
    // first tap left in it.
    ButtonNextLevel& next = ready<ButtonNextLevel>("next", kPastEndDebounce);
    next.OnClick();
    next.OnClick();
    // Level 3 becomes 4; a second tap that counted would make it 5.
    EXPECT_EQ(storedInt(Setting::levelNum), 4);
    runFrames(kPastEndDebounce);  // the loading scene is up and about to replace everything
    // Enough frames have passed for the debounce to be over, so only the load under way can turn
    // this tap down.
    next.OnClick();
    EXPECT_EQ(storedInt(Setting::levelNum), 4) << "a tap while the loading scene is up counts not";
}

TEST_F(EndPanelTest, TheMainMenuButtonIgnoresATapWhileALoadIsUnderWay) {
    storeString(Setting::levelPrefix, "first");
    storeInt(Setting::levelNum, 3);
    startBattle(WhichGame::Saltreign);
    // The menu button is waited for before the load is requested. Waiting afterwards would run
    // frames in which the load goes ahead, and its debounce could then be what stops the tap.
    ButtonMainMenu& menu = ready<ButtonMainMenu>("menu", kPastEndDebounce);
    ready<ButtonNextLevel>("next", 0).OnClick();
    menu.OnClick();
    EXPECT_EQ(storedString(Setting::levelPrefix), "first") << "the next level is on its way";
}

struct RestartCase {
    const char* name;
    WhichGame variant;
    const char* prefix;
    int levelNum;
    // True when the restart must hand the last seed on through useRandSeed, false when that key
    // must stay absent.
    bool repeatsMap;
};

class RestartTest : public FrontEndTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartTest, OnlyAGeneratedLevelRepeatsItsMap) {
    const RestartCase& c = GetParam();
    storeString(Setting::levelPrefix, c.prefix);
    storeInt(Setting::levelNum, c.levelNum);
    startBattle(c.variant);
    storeInt(Setting::lastRandSeed, 777);  // after the start-up, which may draw a map itself
    // The key is cleared after the start-up, so a value found at the end can only come from the
    // restart.
    PlayerPrefs::DeleteKey("useRandSeed");
    ready<ButtonRestart>("restart", kPastEndDebounce).OnClick();
    // An empty optional means the key is not stored at all, which is not the same as a stored 0.
    EXPECT_EQ(storedIntIfAny(Setting::useRandSeed),
              c.repeatsMap ? std::optional(777) : std::nullopt);
}

// The prefix decides, not the level number: "dmkrandB" 4 repeats its map as the skirmish numbered
// 0 does, while "dmkA" 4 does not.
INSTANTIATE_TEST_SUITE_P(
    Levels, RestartTest,
    ::testing::Values(RestartCase{"dmkSkirmish", WhichGame::Dunmarch, "dmkrand", 0, true},
                      RestartCase{"dmkRandomWorld", WhichGame::Dunmarch, "dmkrandB", 4, true},
                      RestartCase{"dmkLevelFile", WhichGame::Dunmarch, "dmkA", 4, false},
                      RestartCase{"saltreignWorld", WhichGame::Saltreign, "first", 4, false}),
    caseName);

struct DifficultyName {
    const char* name;
    WhichGame variant;
    const char* before;
    const char* after;
};

class DifficultyNameTest : public FrontEndTest,
                           public ::testing::WithParamInterface<DifficultyName> {};

TEST_P(DifficultyNameTest, SaltreignNamesTheDifficultiesOneStepHarder) {
    const DifficultyName& c = GetParam();
    startBattle(c.variant);
    GameObject& choice = GameObject::Create("3");
    UILabel& label = GameObject::Create("Label", &choice.transform()).AddComponent<UILabel>();
    // The label has its text before the button component is added, so the button's first frame
    // already finds the old name.
    label.text = c.before;
    choice.AddComponent<ButtonDifficulty>();
    // Three frames would expose a rename that runs again: "Casual" must become "Normal" and stay
    // there, not go on to "Challenging".
    runFrames(3);
    EXPECT_EQ(label.text, c.after) << "renamed once, on the text it had";
}

INSTANTIATE_TEST_SUITE_P(
    Names, DifficultyNameTest,
    ::testing::Values(DifficultyName{"normal", WhichGame::Saltreign, "Normal", "Challenging"},
                      DifficultyName{"casual", WhichGame::Saltreign, "Casual", "Normal"},
                      DifficultyName{"hard", WhichGame::Saltreign, "Hard", "Hard"},
                      DifficultyName{"dunmarch", WhichGame::Dunmarch, "Casual", "Casual"}),
    caseName);

TEST_F(EndPanelTest, ADifficultyButtonIsGreenWhenTheLevelsRecordReachesIt) {
    storeString(Setting::levelPrefix, "sea");
    storeInt(Setting::levelNum, 7);
    // The record's key joins the stored prefix and number, "sea" and 7.
    storeInt({Setting::difBeaten, "sea7"}, 3);
    startBattle(WhichGame::Saltreign);
    const Color green(0.0f, 1.0f, 0.0f, 1.0f);
    for (const int dif : {1, 3, 4}) {
        GameObject& choice = GameObject::Create(std::to_string(dif));
        UISprite& face =
            GameObject::Create("Background", &choice.transform()).AddComponent<UISprite>();
        choice.AddComponent<ButtonDifficulty>().dif = dif;
        runFrames(1);
        // With a record of 3, difficulties 1 and 3 turn green and 4 does not; 3 itself is the
        // boundary.
        EXPECT_EQ(face.color == green, dif <= 3) << "difficulty " << dif;
    }
}

}  // namespace
