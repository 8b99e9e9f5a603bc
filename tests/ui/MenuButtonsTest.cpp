// The menu's buttons: what each stores for the loading scene, where it flies the camera and what
// the back key does after it.
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/UIButton.h"
#include "engine/UICheckbox.h"
#include "game/SettingKeys.h"
#include "input/CamLerp.h"
#include "support/CaseNames.h"
#include "ui/FrontEndFixture.h"
#include "ui/MenuButtons.h"

namespace {

// Gives the tests an idle manager, a camera that can fly and one place to fly to. A button's
// effect is then read from the preferences, from camera->newNode, from the manager and from the
// static back action.
class MenuButtonsTest : public FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        game = &makeIdleManager();
        camera = &GameObject::Create("Main Camera").AddComponent<CamLerp>();
        worlds = &GameObject::Create("worldSelectNode").transform();
    }

    // Makes a button that stores `value` under `key` and flies to world selection. Its fields are
    // filled in after the wait, so they are in place for OnClick but not for the button's first
    // frames.
    ButtonCommon& common(const char* key, const char* value) {
        ButtonCommon& button = ready<ButtonCommon>("button", kPastMenuDebounce);
        button.setKey = key;
        button.setValue = value;
        button.camToNode = Ref<Transform>(worlds);
        return button;
    }

    // Plain pointers to objects that live in the world; the fixture does not delete them.
    GameScript* game = nullptr;
    CamLerp* camera = nullptr;
    Transform* worlds = nullptr;
};

struct FirstPlay {
    const char* name;
    WhichGame variant;
    const char* world;  // empty: the play button only flies to world selection
};

class FirstPlayTest : public MenuButtonsTest, public ::testing::WithParamInterface<FirstPlay> {};

// No levelsPlayed count is stored here, which is what makes the player a new one. An empty `world`
// turns the expectation round: no load, and a flight instead.
TEST_P(FirstPlayTest, APlayerWhoNeverPlayedGoesStraightIntoTheFirstLevel) {
    const FirstPlay& c = GetParam();
    // The variant is chosen after SetUp has made the manager but before the button exists.
    GameScript::whichGame = c.variant;
    common("playPressed", "").OnClick();
    runFrames(1);
    const bool straightIn = *c.world != '\0';
    EXPECT_EQ(loaderLoaded(), straightIn);
    // Just one of the two may happen: a tap that loads a level must leave the camera without a
    // target.
    EXPECT_EQ(camera->newNode.get(), straightIn ? nullptr : worlds);
    if (!straightIn) return;
    EXPECT_EQ(storedString(Setting::levelPrefix), c.world);
    EXPECT_EQ(storedInt(Setting::levelNum), 1);
}

INSTANTIATE_TEST_SUITE_P(Variants, FirstPlayTest,
                         ::testing::Values(FirstPlay{"saltreign", WhichGame::Saltreign, "first"},
                                           FirstPlay{"dunmarch", WhichGame::Dunmarch, "dmkA"},
                                           FirstPlay{"zephra", WhichGame::Zephra, ""}),
                         caseName);

TEST_F(MenuButtonsTest, APlayerWhoPlayedBeforeFliesToWorldSelectionAndTheBackKeyComesBack) {
    // One count above zero, for a single world, is enough to make this a player who has played
    // before.
    storeInt({Setting::levelsPlayed, "first"}, 2);
    common("playPressed", "").OnClick();
    EXPECT_FALSE(SceneManager::loadPending());
    EXPECT_EQ(camera->newNode.get(), worlds);
    EXPECT_EQ(GameScript::backButtonAction, BackButtonAction::goToMainMenu);
    EXPECT_FALSE(game->inSettingsPanel);
}

// One row per key a menu button may store: the back action expected after the tap, and whether the
// manager must count as being in the settings panel.
struct CommonKey {
    const char* name;
    const char* key;
    BackButtonAction back;
    bool inSettings;
};

class CommonKeyTest : public MenuButtonsTest, public ::testing::WithParamInterface<CommonKey> {};

TEST_P(CommonKeyTest, AMenuButtonStoresItsValueAndSetsTheBackKey) {
    const CommonKey& c = GetParam();
    storeInt({Setting::levelsPlayed, "first"}, 1);
    common(c.key, "sea").OnClick();
    EXPECT_EQ(PlayerPrefs::GetString(c.key, ""), "sea");
    EXPECT_EQ(GameScript::backButtonAction, c.back);
    EXPECT_EQ(game->inSettingsPanel, c.inSettings);
    EXPECT_EQ(camera->newNode.get(), worlds);
}

// "menuPage" stands for a key with no special meaning: its value is stored and the camera flies,
// but the back key is left to quit.
INSTANTIATE_TEST_SUITE_P(
    Keys, CommonKeyTest,
    ::testing::Values(CommonKey{"world", "levelPrefix", BackButtonAction::goToWorldSelect, false},
                      CommonKey{"settings", "settingsPressed", BackButtonAction::goToMainMenu,
                                true},
                      CommonKey{"other", "menuPage", BackButtonAction::quit, false}),
    caseName);

TEST_F(MenuButtonsTest, AMenuButtonNamingANumberKeyLeavesItAloneAndTwoTapsCountOnce) {
    // levelNum is read as an integer, so the button must not put the text "sea" there. The 5 has
    // to survive while the flight still takes place.
    storeInt(Setting::levelNum, 5);
    ButtonCommon& button = common("levelNum", "sea");
    button.OnClick();
    EXPECT_EQ(storedInt(Setting::levelNum), 5) << "text would read as a missing number";
    EXPECT_EQ(camera->newNode.get(), worlds);

    // Clearing the target makes the second tap visible: if it counted, newNode would point to the
    // worlds again.
    camera->newNode = nullptr;
    runFrames(10);
    button.OnClick();
    EXPECT_EQ(camera->newNode.get(), nullptr) << "within 0.5 s of the last tap";
}

// The first level is level 1 of the world already stored, so "styx" stays in place and only the
// number changes.
TEST_F(MenuButtonsTest, TheQuestionMarkButtonStartsTheFirstLevelWithTheTutorial) {
    storeString(Setting::levelPrefix, "styx");
    // A 1 is planted so that the 0 expected at the end shows the button resetting the option, not
    // merely finding it unset.
    storeInt(Setting::preCaptured, 1);
    ready<ButtonLoadLevel>("?", kPastMenuDebounce).OnClick();
    runFrames(1);
    EXPECT_TRUE(loaderLoaded());
    EXPECT_EQ(storedString(Setting::levelPrefix), "styx");
    EXPECT_EQ(storedInt(Setting::levelNum), 1);
    EXPECT_EQ(storedInt(Setting::forceTutorial), 1);
    EXPECT_EQ(storedInt(Setting::newDifficulty), 4);
    EXPECT_EQ(storedInt(Setting::preCaptured), 0);
}

TEST_F(MenuButtonsTest, ALevelButtonLoadsItsLevelOnceForTwoTaps) {
    ButtonLoadLevel& button = ready<ButtonLoadLevel>("12", kPastMenuDebounce);
    button.OnClick();
    // Overwriting the number the first tap stored lets the second tap show itself: anything but 0
    // afterwards means it was stored again.
    storeInt(Setting::levelNum, 0);
    button.OnClick();
    EXPECT_EQ(storedInt(Setting::levelNum), 0) << "the second tap stored nothing";
    // Unlike the "?" button, a numbered one leaves the tutorial key unset.
    EXPECT_FALSE(isStored(Setting::forceTutorial));
}

TEST_F(MenuButtonsTest, ALevelButtonNamedNoLevelStaysDisabledWithAWarning) {
    // "0" and "41" lie just outside the level range, "3a" has text after its number, "07" a
    // leading zero, and the last name is empty. So a name has to be a level number written in its
    // plain form, not just begin with one.
    for (const char* name : {"0", "41", "x", "3a", "07", ""}) {
        // The mark is taken anew for each name, so the single warning expected below belongs to
        // this button alone.
        const auto mark = Debug::lastSequence();
        GameObject& object = GameObject::Create(name);
        UIButton& control = object.AddComponent<UIButton>();
        ButtonLoadLevel& button = object.AddComponent<ButtonLoadLevel>();
        runFrames(kPastMenuDebounce);
        EXPECT_FALSE(control.isEnabled) << '"' << name << '"';
        EXPECT_EQ(loggedSince(mark, LogLevel::warning).size(), 1u);
        // Called directly, past the disabled control, because the button must refuse by itself as
        // well.
        button.OnClick();
        EXPECT_FALSE(SceneManager::loadPending());
    }
}

TEST_F(MenuButtonsTest, ZephrasPlayButtonStartsTheFirstWave) {
    GameScript::whichGame = WhichGame::Zephra;
    ButtonLoadLevelSpecific& play = ready<ButtonLoadLevelSpecific>("play", kPastMenuDebounce);
    play.levelPrefix = "zephra";
    play.capturedOption = 1;
    play.OnClick();
    // The second tap follows with no frame between; the number must still be 1 and the load must
    // still go through.
    play.OnClick();
    runFrames(1);
    EXPECT_TRUE(loaderLoaded());
    EXPECT_EQ(storedString(Setting::levelPrefix), "zephra");
    EXPECT_EQ(storedInt(Setting::levelNum), 1);
    EXPECT_EQ(storedInt(Setting::preCaptured), 1);
}

// The size is stored as text, while prefix "dmkrand" with level 0 is what marks a generated
// skirmish. The end panel's tests start from the same pair.
TEST_F(MenuButtonsTest, ASkirmishStoresItsSizeHidesItsScreenAndStartsAGeneratedLevel) {
    GameScript::whichGame = WhichGame::Dunmarch;
    game->skirmishModeFrontEndUi = Ref<GameObject>(GameObject::Create("skirmishScreen"));
    ButtonStartSkirmish& start = ready<ButtonStartSkirmish>("large", kPastEndDebounce);
    start.mode = "large";
    start.OnClick();
    runFrames(1);
    EXPECT_TRUE(loaderLoaded());
    EXPECT_EQ(storedString(Setting::skirmishSizeString), "large");
    EXPECT_EQ(storedString(Setting::levelPrefix), "dmkrand");
    EXPECT_EQ(storedInt(Setting::levelNum), 0);
    EXPECT_FALSE(game->skirmishModeFrontEndUi->activeSelf());
}

// The skirmish screen opens and closes by message, as the menu's buttons send them; a menu built
// without one ignores both.
TEST_F(MenuButtonsTest, TheSkirmishScreenShowsAndHidesByMessage) {
    GameObject& screen = GameObject::Create("skirmishScreen");
    screen.SetActive(false);
    game->skirmishModeFrontEndUi = Ref<GameObject>(screen);
    GameObject& manager = game->gameObject();
    // Repeated messages check that showing a shown screen or hiding a hidden one changes nothing,
    // so the messages set a state and do not toggle it. The last step leaves the screen open for
    // the check below.
    for (const bool shown : {true, true, false, false, true}) {
        manager.SendMessage(shown ? "showSkirmishModeFrontEndUi" : "hideSkirmishModeFrontEndUi");
        EXPECT_EQ(screen.activeSelf(), shown);
    }
    // With an empty reference both messages must pass without effect. The screen was left open, so
    // a hide that still reached it would show in the final check.
    game->skirmishModeFrontEndUi = Ref<GameObject>();
    manager.SendMessage("showSkirmishModeFrontEndUi");
    manager.SendMessage("hideSkirmishModeFrontEndUi");
    EXPECT_TRUE(screen.activeSelf());
}

TEST_F(MenuButtonsTest, ThePreCapturedBoxShowsAndStoresItsState) {
    for (const int stored : {0, 1}) {
        // The option is stored before the checkbox exists, because the box takes its first state
        // from it when it starts.
        storeInt(Setting::preCaptured, stored);
        GameObject& object = GameObject::Create("captured");
        UICheckbox& box = object.AddComponent<UICheckbox>();
        object.AddComponent<CheckboxSkirmishUnitsCaptured>();
        runFrames(1);
        EXPECT_EQ(box.isChecked(), stored == 1);
        // One click stores the opposite state: from 0 it must write 1, and from 1 it must write 0.
        box.onClick();
        EXPECT_EQ(storedInt(Setting::preCaptured), stored == 1 ? 0 : 1);
    }
}

TEST_F(MenuButtonsTest, ThePlayFlightAndTheExitButton) {
    ButtonMainMenuPlay& play = ready<ButtonMainMenuPlay>("play", 0);
    play.OnClick();
    EXPECT_EQ(camera->newNode.get(), nullptr) << "no place set: the camera stays";
    // The same button gets its place only now, and the next tap must count although no frame has
    // run since the last one.
    play.camToNode = Ref<Transform>(worlds);
    play.OnClick();
    EXPECT_EQ(camera->newNode.get(), worlds);

    ready<ButtonExit>("exit", 0).OnClick();
    EXPECT_TRUE(Application::quitRequested());
    // The quit request is static and would outlive this test, so it is taken back here.
    Application::clearQuit();
}

}  // namespace
