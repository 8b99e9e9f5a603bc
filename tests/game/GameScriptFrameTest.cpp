/*
 * Sets a started level to a known state, runs one or a few fixed-length frames, and compares what
 * the frame left behind with worked values. Tests get their level from startLevel, which has
 * already run its first frame, then overwrite fields such as levelTime, energy or teamWon just
 * before runFrames, so the next frame is the one under test. Table-driven suites cover the three
 * variants, Saltreign, Dunmarch and Zephra, side by side. Static state such as the time scale,
 * quality number and build flags is shared with the level, so tests that depend on a value set it
 * after the level is built, unless the first frame itself reads it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "services/Analytics.h"
#include "support/CaseNames.h"
#include "support/GameFixture.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

// One frame in seconds, as a float so that expected values are computed in the same precision as
// the fields they are compared with. A frame is 1/60 s, so a production of 60 pays exactly 1 per
// frame.
constexpr float kDt = static_cast<float>(kFrameSeconds);

// Table rows print by name.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the same namespace as
// the case structs. The constraint limits it to types with a name member, and other types keep
// GoogleTest's own printing.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Base of the suites below. It holds the level under test and the helpers that change what the
// next frame sees.
class FrameTest : public GameTest {
  protected:
    // A level whose manager has started and run its first frame, with time past the
    // start-of-level pause running at normal speed and the panels the tests look at closed.
    GameScript& startLevel(WhichGame variant, int levelType = 1,
                           const std::function<void(TestLevel&)>& configure = {}) {
        // Calling this again in one test, as the loops over local cases do, replaces level. A
        // GameScript reference from an earlier pass must not be used after that, which is why the
        // loops fetch a new one each time.
        level = startBattle(variant, levelType, configure);
        return *level.game;
    }

    // Production for the next frame: a producing structure per side in the battle variants, the
    // wave state's fixed incomes in Zephra. Rates are worked out every frame from what each side
    // owns, so setting them by hand would not last.
    static void produce(GameScript& game, float player, float computer) {
        // A factor of 1 leaves the computer's rate as given, so both sides earn production times
        // kDt.
        game.AIScaleFactor = 1.0f;
        // The Zephra instance exists only when that variant is running, so its presence selects
        // the branch.
        if (GameZephra* waves = GameZephra::s_GameZephra.get()) {
            waves->initialGoldGen = player;
            waves->alienInitialGoldRate = computer;
            // Takes the time-dependent part out of the computer's rate, so the result does not
            // depend on how long the level has run.
            waves->alienGoldRateTimeFactor = 0.0f;
            return;
        }
        addProducer(1, player);
        addProducer(2, computer);
    }

    static void addProducer(int team, float production) {
        // A side without production gets no structure at all, so tests that pay only the player
        // add nothing for the computer.
        if (production <= 0.0f) return;
        GameObject& object = GameObject::Create("producer");
        // Team 1 stands at x = 40 and team 2 at x = 80, well apart from each other and from the
        // units and cameras placed near x = 0.
        object.transform().setPosition(Vector3(40.0f * static_cast<float>(team), 0.0f, 0.0f));
        object.AddComponent<GameShip>().team = team;
        auto& ctrl = object.AddComponent<ShipController>();
        ctrl.unitType = "building";
        ctrl.baseEnergyGenRate = production;
    }

    // Takes two frames: the press is seen in the first and the release in the second. Without the
    // release the key would still be down when a test presses the next one, as
    // DeveloperKeysDoNothingInAReleaseBuild does.
    static void pressKey(KeyCode key) {
        Input::queueEvent(InputEvent::keyDown(key));
        runFrames(1);
        Input::queueEvent(InputEvent::keyUp(key));
        runFrames(1);
    }

    TestLevel level;
};

// Start-of-level pause --------------------------------------------------------------------------

struct PauseCase {
    const char* name;
    WhichGame variant;
    float levelTime;  // just before the frame
    int tutorialStep;
    bool firstPlayOfFirstLevel;
    bool paused;
};

class DifficultyPause : public FrameTest, public ::testing::WithParamInterface<PauseCase> {};

// The pause belongs to the crossing of 0.1 s, not to being past it: a level already at 0.1 before
// the frame must run on. Being paused shows in five places at once, the panel, the time scale,
// both buttons and the back button's action.
TEST_P(DifficultyPause, FreezesTheLevelInTheFrameThatReachesATenthOfASecond) {
    const PauseCase& c = GetParam();
    GameScript& game = startLevel(c.variant);
    game.levelTime = c.levelTime;
    game.tutorialStep = c.tutorialStep;
    if (c.firstPlayOfFirstLevel) {
        game.firstTimePlayingLevel = true;
        // The prefix and level number together mark the first level; with firstTimePlayingLevel
        // set, the frame crosses 0.1 s without opening the panel.
        game.levelPrefix = "first";
        game.levelNum = 1;
    }
    // Set to the unpaused value beforehand, so exitToMainMenu afterwards can only come from the
    // frame.
    GameScript::backButtonAction = BackButtonAction::pause;

    runFrames(1);

    EXPECT_EQ(game.panelDifficulty->activeSelf(), c.paused);
    EXPECT_EQ(Time::timeScale(), c.paused ? 0.0f : 1.0f);
    EXPECT_EQ(game.pauseButton->activeSelf(), !c.paused);
    EXPECT_EQ(game.fastForwardButton->activeSelf(), !c.paused);
    EXPECT_EQ(GameScript::backButtonAction,
              c.paused ? BackButtonAction::exitToMainMenu : BackButtonAction::pause);
}

INSTANTIATE_TEST_SUITE_P(
    Frame, DifficultyPause,
    ::testing::Values(PauseCase{"Saltreign", WhichGame::Saltreign, 0.09f, 0, false, true},
                      PauseCase{"Dunmarch", WhichGame::Dunmarch, 0.09f, 0, false, true},
                      PauseCase{"ZephraHasNoPanel", WhichGame::Zephra, 0.09f, 0, false, false},
                      PauseCase{"ReachedLastFrame", WhichGame::Saltreign, 0.1f, 0, false, false},
                      PauseCase{"NotYetReached", WhichGame::Saltreign, 0.08f, 0, false, false},
                      PauseCase{"DuringTutorial", WhichGame::Saltreign, 0.09f, 3, false, false},
                      PauseCase{"FirstPlayOfFirstLevelChoosesAtOnce", WhichGame::Saltreign, 0.09f,
                                0, true, false}),
    caseName);

TEST_F(FrameTest, DifficultyPauseStaysFrozenWhileTheClockStands) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    game.levelTime = 0.09f;
    runFrames(1);
    // Read after the pausing frame, because that frame still moves the clock before time stops.
    const float frozenAt = game.levelTime;

    runFrames(5);

    EXPECT_EQ(game.levelTime, frozenAt);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(FrameTest, DifficultyPanelShrinksOnShortScreens) {
    struct Case {
        int height;
        float scale;
    };
    // The heights sit on both sides of the two steps: below 300 gives half size, 300 to 449 three
    // quarters, and 450 or more full size.
    for (const Case c : {Case{299, 0.5f}, Case{300, 0.75f}, Case{449, 0.75f}, Case{450, 1.0f}}) {
        SCOPED_TRACE(c.height);
        GameScript& game = startLevel(WhichGame::Saltreign);
        // The height has to be in place before the frame that opens the panel, since that is the
        // frame whose scaling is checked.
        Screen::setSize(800, c.height);
        game.levelTime = 0.09f;
        runFrames(1);
        EXPECT_EQ(game.panelDifficulty->transform().localScale(), Vector3(c.scale));
    }
}

TEST_F(FrameTest, StartupMessageStopsTimeOnceAfterAFewHundredthsAndSkipsTheDifficultyPause) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    game.showedMessage = true;
    // The frame ends near 0.057 s and still must not stop time, so the message check works with
    // the clock as it stood before this frame's step.
    game.levelTime = 0.04f;

    runFrames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "0.04 s is not past 0.05 s";
    EXPECT_TRUE(game.showedMessage);

    game.levelTime = 0.09f;  // this frame would also reach the difficulty pause
    runFrames(1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Clearing the flag is what makes the stop happen once; left set, it would stop time again as
    // soon as the player resumed.
    EXPECT_FALSE(game.showedMessage);
    EXPECT_FALSE(game.panelDifficulty->activeSelf());

    runFrames(3);
    EXPECT_FALSE(game.panelDifficulty->activeSelf()) << "the clock no longer reaches 0.1 s";
}

// Payout ----------------------------------------------------------------------------------------

struct PayoutCase {
    const char* name;
    WhichGame variant;
    int levelType;
    int tutorialStep;
    float energy;    // of both teams, before the frame
    float expected;  // after it, at 60 per second
};

class Payout : public FrameTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(Payout, PaysProductionForTheFrameWithTheCapOfTheVariant) {
    const PayoutCase& c = GetParam();
    GameScript& game = startLevel(c.variant, c.levelType);
    game.tutorialStep = c.tutorialStep;
    // Set after startLevel, so whatever the first frame paid is overwritten.
    game.energy = {c.energy, c.energy};
    produce(game, 60.0f, 60.0f);

    runFrames(1);

    EXPECT_FLOAT_EQ(game.energy[0], c.expected);
    EXPECT_FLOAT_EQ(game.energy[1], c.expected);
}

// The rows that start at 12000 show that the cap also pulls down an amount already above it, to
// 9999, while Zephra simply adds 1 and reaches 12001. Level type 0 is the main menu, where nothing
// is paid.
INSTANTIATE_TEST_SUITE_P(
    Frame, Payout,
    ::testing::Values(PayoutCase{"Saltreign", WhichGame::Saltreign, 1, 0, 100.0f, 101.0f},
                      PayoutCase{"SaltreignCap", WhichGame::Saltreign, 1, 0, 9998.5f, 9999.0f},
                      PayoutCase{"SaltreignAboveCap", WhichGame::Saltreign, 1, 0, 12000.0f,
                                 9999.0f},
                      PayoutCase{"DunmarchCap", WhichGame::Dunmarch, 1, 0, 9998.5f, 9999.0f},
                      PayoutCase{"ZephraUncapped", WhichGame::Zephra, 1, 0, 9998.5f, 9999.5f},
                      PayoutCase{"ZephraAboveCap", WhichGame::Zephra, 1, 0, 12000.0f, 12001.0f},
                      PayoutCase{"NotDuringTutorial", WhichGame::Saltreign, 1, 4, 100.0f, 100.0f},
                      PayoutCase{"NotInMainMenu", WhichGame::Saltreign, 0, 0, 100.0f, 100.0f}),
    caseName);

// Resource hints --------------------------------------------------------------------------------

const char* const kSaltreign200 =
    "Remember that with 200 gold you can\nupgrade a town to level 2 and increase\nit's gold "
    "production by tapping on it";
const char* const kDunmarch200 =
    "Remember that with 200 resources you can\nupgrade a factory to level 2 to increase\nit's "
    "production by tapping on it";
const char* const kSaltreign500 =
    "With 500 gold you can\nlaunch a super-ship!\n\nOr upgrade a level 2 town to level 3";
const char* const kDunmarch500 =
    "With 500 resources you can\nupgrade a level 2 structure to level 3";

// The lower threshold is 201, not 200: going from 200.5 to 201.2 shows the hint, 199 to 200.9 does
// not, and starting at 201 counts as already past it. The upper one lies between 499.5 and 500.2.
struct HintCase {
    const char* name;
    WhichGame variant;
    float before;
    float after;
    const char* storedKey;  // already shown; may be null
    const char* shownKey;   // null: no hint
    const char* text;       // what the hint label shows afterwards
};

class ResourceHint : public FrameTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(ResourceHint, ShowsOnceWhenResourcesCrossTheThreshold) {
    const HintCase& c = GetParam();
    GameScript& game = startLevel(c.variant);
    // Stands for a hint shown in an earlier session, since the preference is what makes a hint
    // appear only once.
    if (c.storedKey) PlayerPrefs::SetInt(c.storedKey, 1);
    // A marker text: if it is still there after the frame, the hint code did not touch the label.
    game.hintLabel->text = "earlier hint";
    game.energy[0] = c.before;
    // Turns the wanted rise into a rate per second. From 200.5 to 201.2 is 0.7, and 0.7 divided by
    // 1/60 is 42 per second, so exactly one frame reaches c.after.
    produce(game, (c.after - c.before) / kDt, 0.0f);

    runFrames(1);

    // Confirms that the payout landed where the row says before the hint is judged. Otherwise a
    // wrong income could look like a missing hint.
    ASSERT_NEAR(game.energy[0], c.after, 1e-3f);
    const bool shown = c.shownKey != nullptr;
    EXPECT_EQ(game.panelHint->activeSelf(), shown);
    EXPECT_EQ(Time::timeScale(), shown ? 0.0f : 1.0f);
    EXPECT_EQ(game.hintLabel->text, c.text);
    // Rows without a hint have a null shownKey, which must not reach the lookup below.
    if (!shown) return;
    EXPECT_EQ(PlayerPrefs::GetInt(c.shownKey, 0), 1);
    EXPECT_EQ(game.hintLabel->transform().localScale(), Vector3(28.0f, 28.0f, 1.0f));
}

// The wave mode has no words for these hints, and a blank panel would only stop the game.
INSTANTIATE_TEST_SUITE_P(Frame, ResourceHint,
                         ::testing::Values(HintCase{"Saltreign200", WhichGame::Saltreign, 200.5f,
                                                    201.2f, nullptr, "200Hint", kSaltreign200},
                                           HintCase{"BelowTwoHundredAndOne", WhichGame::Saltreign,
                                                    199.0f, 200.9f, nullptr, nullptr,
                                                    "earlier hint"},
                                           HintCase{"AlreadyAbove", WhichGame::Saltreign, 201.0f,
                                                    202.0f, nullptr, nullptr, "earlier hint"},
                                           HintCase{"Dunmarch200", WhichGame::Dunmarch, 200.5f,
                                                    201.2f, nullptr, "200Hint", kDunmarch200},
                                           HintCase{"Saltreign500", WhichGame::Saltreign, 499.5f,
                                                    500.2f, nullptr, "500Hint", kSaltreign500},
                                           HintCase{"Dunmarch500", WhichGame::Dunmarch, 499.5f,
                                                    500.2f, nullptr, "500Hint", kDunmarch500},
                                           HintCase{"OnlyOnceEver", WhichGame::Saltreign, 200.5f,
                                                    201.2f, "200Hint", nullptr, "earlier hint"},
                                           HintCase{"ZephraShowsNone", WhichGame::Zephra, 200.5f,
                                                    201.2f, nullptr, nullptr, "earlier hint"}),
                         caseName);

// Opening a panel has to switch on its children as well, since a child that was deactivated itself
// stays off when only its parent is activated.
TEST_F(FrameTest, SaltreignThresholdHintOpensThePanelWithItsChildren) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    GameObject& closeButton = GameObject::Create("close", &game.panelHint->transform());
    closeButton.SetActive(false);
    game.energy[0] = 200.5f;
    // 60 per second lifts the player from 200.5 to 201.5, past the threshold of 201.
    produce(game, 60.0f, 0.0f);

    runFrames(1);

    EXPECT_TRUE(closeButton.activeSelf());
}

// Match ending ----------------------------------------------------------------------------------

TEST_F(FrameTest, EndingSlowsTimeByTwiceTheFrameTime) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    game.teamWon = 1;
    // This is the depth at which the ending camera stops, as
    // EndingCameraStaysWithinTheFieldAndTurnsTowardTheDecidingStructure checks.
    level.camera->transform().setPosition(Vector3(0.0f, 20.0f, game.zMax - 15.0f));

    runFrames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f - 2.0f * kDt);
    runFrames(1);
    // The second step is smaller because the frame's time is already scaled. The first frame goes
    // from 1 to about 0.9667, and the second takes 2 * kDt * 0.9667 off that, giving about 0.9344.
    const float scaleBefore = 1.0f - 2.0f * kDt;
    EXPECT_FLOAT_EQ(Time::timeScale(), scaleBefore - 2.0f * kDt * scaleBefore);
    EXPECT_FALSE(game.panelEndLevel->activeSelf());
}

// A player win sends the camera up the field from 0 to 50, and a computer win sends it down from
// 60 to -12.
struct HoldCase {
    const char* name;
    int teamWon;
    float cameraDepth;
    float homeDepth;  // in reach once the camera gets past it
};

class EndingHold : public FrameTest, public ::testing::WithParamInterface<HoldCase> {};

// Runs the whole ending instead of one frame. While the camera is short of the losing side's home,
// the scale may sink to 0.2 but no further, and the panel must stay closed; after that time can
// run down to 0 and the panel opens.
TEST_P(EndingHold, HoldsAFifthUntilTheCameraReachesTheLosersHome) {
    const HoldCase& c = GetParam();
    GameScript& game = startLevel(WhichGame::Saltreign);
    Transform& camera = level.camera->transform();
    camera.setPosition(Vector3(0.0f, 20.0f, c.cameraDepth));
    game.teamWon = c.teamWon;
    // Depth grows toward the computer's home and falls toward the player's, so the comparison
    // turns around with the winner.
    const auto reached = [&] {
        const float depth = camera.position().z;
        return c.teamWon == 1 ? depth >= c.homeDepth : depth <= c.homeDepth;
    };

    int frames = 0;
    // The limit only keeps a broken ending from looping forever; the assertion after the loop then
    // reports that the panel never opened.
    while (!game.panelEndLevel->activeSelf() && frames < 5000) {
        const bool wasShort = !reached();
        runFrames(1);
        ++frames;
        // The frame in which the camera arrives is left out, because the hold may end within it.
        // Only frames that both start and end short of the goal must still obey it.
        if (wasShort && !reached()) {
            ASSERT_GE(Time::timeScale(), 0.2f) << "frame " << frames;
            ASSERT_FALSE(game.panelEndLevel->activeSelf()) << "frame " << frames;
        }
    }

    ASSERT_TRUE(game.panelEndLevel->activeSelf());
    EXPECT_TRUE(reached());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(game.camMovedFramesAgo, 0);
}

INSTANTIATE_TEST_SUITE_P(Frame, EndingHold,
                         ::testing::Values(HoldCase{"PlayerWon", 1, 0.0f, 70.0f - 20.0f},
                                           HoldCase{"ComputerWon", 2, 60.0f, 1.5f - 13.5f}),
                         caseName);

TEST_F(FrameTest, EndingCameraStaysWithinTheFieldAndTurnsTowardTheDecidingStructure) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    Transform& camera = level.camera->transform();
    // One unit short of the limit at zMax - 15, so a single frame is enough to reach it and the
    // clamp becomes visible.
    camera.setPosition(Vector3(0.0f, 20.0f, game.zMax - 16.0f));
    GameObject& structure = GameObject::Create("captured");
    structure.SetActive(false);  // only its place matters here
    structure.transform().setPosition(Vector3(30.0f, 0.0f, game.zMax));
    game.gameWinUnit = Ref<ShipController>(&structure.AddComponent<ShipController>());
    game.teamWon = 1;

    runFrames(1);

    const Vector3 at = camera.position();
    EXPECT_GT(at.x, 0.0f);
    // The structure is 30 to the side, but one frame may move the camera at most 0.15 * 3 = 0.45
    // toward it. The small margin covers float rounding.
    EXPECT_LE(at.x, 0.15f * 3.0f + 1e-4f) << "the lateral step is limited";
    EXPECT_FLOAT_EQ(at.z, game.zMax - 15.0f);
}

struct EndPanelCase {
    const char* name;
    WhichGame variant;
    int teamWon;
    const char* endMessage;
    const char* label;
};

class EndPanel : public FrameTest, public ::testing::WithParamInterface<EndPanelCase> {};

// Starts at the very end of the slowdown, with the camera already home and the scale at 0.04, so
// one frame stops time and opens the panel. The panels and children are built here to show that
// whole subtrees are switched, not just their roots.
TEST_P(EndPanel, OpensOnceTimeIsAlmostStopped) {
    const EndPanelCase& c = GetParam();
    GameScript& game = startLevel(c.variant);
    game.panelInGame = Ref<GameObject>(GameObject::Create("panelInGame"));
    GameObject& inGameChild = GameObject::Create("inGameChild", &game.panelInGame->transform());
    game.newUi = Ref<GameObject>(GameObject::Create("newUi"));
    GameObject& endChild = GameObject::Create("endChild", &game.panelEndLevel->transform());
    endChild.SetActive(false);
    GameObject& nextChild = GameObject::Create("nextChild", &game.nextLevelButton->transform());
    // The button and its child begin in the opposite of the expected state, off for a win and on
    // for a loss, so a frame that left them alone would fail either way.
    nextChild.SetActive(c.teamWon != 1);
    game.nextLevelButton->SetActive(c.teamWon != 1);
    // Past the hold depth in both directions, otherwise time would be held at a fifth and the
    // panel would stay closed.
    const float home = c.teamWon == 1 ? game.zMax : game.zMin - 20.0f;
    level.camera->transform().setPosition(Vector3(0.0f, 20.0f, home));
    game.endMessage = c.endMessage;
    // Different from every expected label, so a match proves that the frame wrote the text.
    game.labelEndLevelMessage->text = "before";
    game.teamWon = c.teamWon;
    Time::setTimeScale(0.04f);

    runFrames(1);

    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(game.panelEndLevel->activeSelf());
    EXPECT_TRUE(endChild.activeSelf());
    EXPECT_FALSE(game.panelInGame->activeSelf());
    EXPECT_FALSE(inGameChild.activeSelf());
    EXPECT_FALSE(game.newUi->activeSelf());
    EXPECT_EQ(game.nextLevelButton->activeSelf(), c.teamWon == 1);
    EXPECT_EQ(nextChild.activeSelf(), c.teamWon == 1);
    EXPECT_EQ(game.labelEndLevelMessage->text, c.label);
    EXPECT_EQ(GameScript::backButtonAction, BackButtonAction::exitToMainMenu);

    // Further frames start with teamWon still set and time at 0, and they must not set the
    // slowdown going again.
    runFrames(3);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "a stopped ending does not run again";
}

// An endMessage such as the unlock text replaces the fixed Saltreign win line, and a Zephra win
// shows endMessage as it is. Losses use the variant's own words.
INSTANTIATE_TEST_SUITE_P(
    Frame, EndPanel,
    ::testing::Values(EndPanelCase{"SaltreignWin", WhichGame::Saltreign, 1, "", "!You Win!"},
                      EndPanelCase{"SaltreignUnlock", WhichGame::Saltreign, 1,
                                   "Styx World\nUnlocked", "Styx World\nUnlocked"},
                      EndPanelCase{"SaltreignLoss", WhichGame::Saltreign, 2, "", "$ You Lost $"},
                      EndPanelCase{"DunmarchWin", WhichGame::Dunmarch, 1, "", "Victory"},
                      EndPanelCase{"DunmarchLoss", WhichGame::Dunmarch, 2, "", "Defeat"},
                      EndPanelCase{"ZephraWinShowsTheMessage", WhichGame::Zephra, 1, "", ""},
                      EndPanelCase{"ZephraLossSaysTheTownsFell", WhichGame::Zephra, 2, "",
                                   "The towns have fallen"}),
    caseName);

TEST_F(FrameTest, VictoryPanelCountsUnlockPointsWhileUnitsAreLeftToUnlock) {
    struct Case {
        const char* prefix;
        bool lastTwoUnlocked;
        const char* text;
    };
    for (const Case c : {Case{"dmkA", false, "Unit unlock points: 3"}, Case{"dmkA", true, ""},
                         Case{"dmkrand", false, ""}}) {
        SCOPED_TRACE(c.prefix);
        GameScript& game = startLevel(WhichGame::Dunmarch);
        game.labelEndLevelMessage2 =
            Ref<UILabel>(&GameObject::Create("msg2").AddComponent<UILabel>());
        PlayerPrefs::SetInt("unlockPoints", 3);
        game.levelPrefix = c.prefix;
        // Unit 11 is unlocked in every row, so unit 10 alone decides whether anything is left to
        // unlock. One locked unit is enough for the count to appear.
        game.unitUnlocked[10] = c.lastTwoUnlocked;
        game.unitUnlocked[11] = true;
        level.camera->transform().setPosition(Vector3(0.0f, 20.0f, game.zMax));
        game.teamWon = 1;
        Time::setTimeScale(0.04f);

        runFrames(1);

        EXPECT_EQ(game.labelEndLevelMessage2->text, c.text);
    }
}

// Dunmarch unit buttons -------------------------------------------------------------------------

TEST_F(FrameTest, UnitButtonsLightUpOnlyWhenStrictlyAffordableAndUnlocked) {
    struct Case {
        int id;
        float energy;
        bool unlocked;
        float heroCostFactor;
        bool bright;
    };
    for (const Case c : {Case{0, 100.0f, true, 4.0f, false}, Case{0, 100.5f, true, 4.0f, true},
                         Case{0, 5000.0f, false, 4.0f, false}, Case{5, 600.5f, true, 4.0f, true},
                         Case{6, 400.0f, true, 4.0f, false}, Case{6, 400.5f, true, 4.0f, true},
                         Case{6, 450.0f, true, 5.0f, false}, Case{11, 2399.0f, true, 4.0f, false},
                         Case{11, 2400.5f, true, 4.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "unit " << c.id << " at " << c.energy);
        GameScript& game = startLevel(WhichGame::Dunmarch);
        game.energy[0] = c.energy;
        game.unitUnlocked[c.id] = c.unlocked;
        game.heroCostFactor = c.heroCostFactor;

        runFrames(1);

        EXPECT_EQ(game.unitButtons[c.id]->icon->color, c.bright ? Color::white() : Color::black());
    }
}

TEST_F(FrameTest, BrokenUnitButtonDoesNotStopTheFrame) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    // A button without an icon has to be passed over. Unlike the failure in
    // FailureEndsTheFrameWithTheFixedTextAndTheNextFrameRuns, it must neither log an error nor
    // cost the player the frame's payout.
    game.unitButtons[3]->icon = nullptr;
    game.energy[0] = 100.0f;
    produce(game, 60.0f, 0.0f);

    runFrames(1);

    EXPECT_FLOAT_EQ(game.energy[0], 101.0f);
    EXPECT_THAT(takeErrors(), ::testing::IsEmpty());
}

// Dunmarch two-finger box -----------------------------------------------------------------------

TEST_F(FrameTest, TwoFingersFarApartDrawABoxOnTheGroundAndSelectWhenLifted) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    // Looking straight down from above the ground, so that screen left and right map to smaller
    // and larger x.
    level.camera->transform().setPositionAndRotation(Vector3(0.0f, 20.0f, 10.0f),
                                                     euler(90.0f, 0.0f, 0.0f));
    GameObject& ground = GameObject::Create("ground");
    // The layer is part of the setup: the fingers' rays are meant to meet this ground.
    ground.setLayer(LayerMask::NameToLayer("renderFirst"));
    ground.AddComponent<BoxCollider>().size = Vector3(200.0f, 1.0f, 200.0f);
    // The box is 1 thick and centred at -0.5, which puts its top face at y = 0. The drag corners
    // are therefore expected 1.5 above the surface.
    ground.transform().setPosition(Vector3(0.0f, -0.5f, 10.0f));
    // The fingers are 680 pixels apart, far more than the sixth of the 1280 pixel width, about
    // 213, that a box needs.
    const Vector2 left(300.0f, 360.0f);
    const Vector2 right(980.0f, 360.0f);

    Input::queueEvent(InputEvent::touchBegan(0, left));
    Input::queueEvent(InputEvent::touchBegan(1, right));
    runFrames(1);

    EXPECT_EQ(game.dragStartPos2d, left);
    EXPECT_EQ(game.dragEndPos2d, right);
    EXPECT_NEAR(game.dragStartPos.y, 1.5f, 1e-4f);
    EXPECT_NEAR(game.dragEndPos.y, 1.5f, 1e-4f);
    EXPECT_LT(game.dragStartPos.x, game.dragEndPos.x);
    // With a box being drawn, the touches must not also count as a tap when they are lifted.
    EXPECT_TRUE(game.cancelTap);
    EXPECT_EQ(game.prevTouchCount, 2);

    Input::queueEvent(InputEvent::touchEnded(0, left));
    Input::queueEvent(InputEvent::touchEnded(1, right));
    // The second frame lets the lifted touches disappear, after which the box corners are back at
    // zero and the touch count is 0.
    runFrames(2);

    EXPECT_FALSE(game.cancelTap);
    EXPECT_EQ(game.dragStartPos, Vector3(0.0f));
    EXPECT_EQ(game.dragEndPos, Vector3(0.0f));
    EXPECT_EQ(game.prevTouchCount, 0);
}

TEST_F(FrameTest, TwoFingersCloseTogetherDrawNoBox) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    Input::queueEvent(InputEvent::touchBegan(0, {600.0f, 360.0f}));
    Input::queueEvent(InputEvent::touchBegan(1, {800.0f, 360.0f}));  // 200 < 1280 / 6
    runFrames(1);

    EXPECT_FALSE(game.cancelTap);
    EXPECT_EQ(game.dragStartPos2d, Vector2(0.0f));
    // Touches are counted even when they are too close for a box.
    EXPECT_EQ(game.prevTouchCount, 2);
}

// Timers ----------------------------------------------------------------------------------------

TEST_F(FrameTest, PausedTimeFreezesTheTimersAndResetsTimeSincePause) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    game.timeSincePause = 3.0f;
    // Small enough for one frame's decay to carry it below zero, which makes the lower bound
    // visible.
    game.soundsPlayedRolling = 0.01f;
    // Taken before any frame of this test. Three frames follow, but only the first runs with time
    // moving, so the clock may gain just one kDt.
    const float levelTime = game.levelTime;

    runFrames(1);
    EXPECT_FLOAT_EQ(game.timeSincePause, 3.0f + kDt);
    EXPECT_EQ(game.soundsPlayedRolling, 0.0f) << "never below 0";

    Time::setTimeScale(0.0f);
    runFrames(2);
    EXPECT_EQ(game.timeSincePause, 0.0f);
    EXPECT_FLOAT_EQ(game.levelTime, levelTime + kDt);
}

// 0.2 s plus one frame is about 0.217, still inside the quarter second, so the 7 is wiped instead
// of becoming 8. From 0.3 s on the counter rises by one per frame, from 0 to 2.
TEST_F(FrameTest, CameraMoveCounterIsHeldAtZeroForTheFirstQuarterSecond) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    game.levelTime = 0.2f;
    game.camMovedFramesAgo = 7;
    runFrames(1);
    EXPECT_EQ(game.camMovedFramesAgo, 0);

    game.levelTime = 0.3f;
    runFrames(2);
    EXPECT_EQ(game.camMovedFramesAgo, 2);
}

TEST_F(FrameTest, GroundIndicatorHidesInTheFrameItsTimeRunsOut) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    GameObject& indicator = GameObject::Create("groundIndicator");
    game.groundIndicator = Ref<GameObject>(indicator);
    // One and a half frames: 0.5 of a frame is left after the first and -0.5 after the second, so
    // the second is the one that crosses zero.
    game.groundIndicatorTimeout = 1.5f * kDt;

    runFrames(1);
    EXPECT_TRUE(indicator.activeSelf());
    runFrames(1);
    EXPECT_FALSE(indicator.activeSelf());

    // The countdown is already below zero here, so an indicator shown again without a new timeout
    // stays visible.
    indicator.SetActive(true);
    runFrames(1);
    EXPECT_TRUE(indicator.activeSelf()) << "only the crossing frame hides it";
}

TEST_F(FrameTest, NotificationLineHidesOnceItsCountdownEnds) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    game.notificationLabel->gameObject().SetActive(true);
    // Half a frame, so the countdown ends within the very next one.
    game.timeUntilHideNotifitcationLabel = 0.5f * kDt;

    runFrames(1);

    EXPECT_FALSE(game.notificationLabel->gameObject().activeSelf());
}

// Labels ----------------------------------------------------------------------------------------

TEST_F(FrameTest, ResourceLabelsShowWholeNumbersRoundedHalfAwayFromZero) {
    struct Case {
        WhichGame variant;
        float energy0, energy1, rate0, rate1, godShots;
        const char* label;
        const char* label2;
    };
    for (const Case c :
         {Case{WhichGame::Saltreign, 122.5f, 0.0f, 9.5f, 0.0f, 0.0f, "123", "10/s"},
          Case{WhichGame::Saltreign, 0.4f, 0.0f, 0.0f, 0.0f, 0.0f, "0", "0/s"},
          Case{WhichGame::Zephra, 42.6f, 310.5f, 2.5f, 0.0f, 3.5f, "43", "3/s 4 311"}}) {
        SCOPED_TRACE(toString(c.variant));
        GameScript& game = startLevel(c.variant);
        game.maxTeams = 0;  // keep the values as set
        game.energy = {c.energy0, c.energy1};
        game.energyRate = {c.rate0, c.rate1};
        game.godShots = c.godShots;
        // Stops the cannon from charging, so godShots is still the value set above when the label
        // is written.
        if (GameZephra* waves = GameZephra::s_GameZephra.get()) waves->bigCannonGenRateFactor = 0;

        runFrames(1);

        EXPECT_EQ(game.resourceLabel->text, c.label);
        EXPECT_EQ(game.resourceLabel2->text, c.label2);
    }
}

TEST_F(FrameTest, DunmarchShowsTheComputersResourcesWhenItsLabelsExist) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    GameScriptDmk& dmk = *GameObject::Find("_Dmk")->GetComponent<GameScriptDmk>();
    // The labels are reached through this static reference, so it has to point at the component
    // found in the scene.
    GameScriptDmk::s_Game = Ref<GameScriptDmk>(&dmk);
    dmk.labelRedCurrentRes = Ref<UILabel>(&GameObject::Create("red").AddComponent<UILabel>());
    game.maxTeams = 0;
    game.energy = {1.0f, 250.5f};
    game.energyRate = {1.0f, 12.4f};

    runFrames(1);
    EXPECT_EQ(dmk.labelRedCurrentRes->text, "251");

    // Each label works without the other: the first frame runs with only the resource label
    // present, and the rate label joins for the second.
    dmk.labelRedEnergyRate = Ref<UILabel>(&GameObject::Create("rate").AddComponent<UILabel>());
    runFrames(1);
    EXPECT_EQ(dmk.labelRedEnergyRate->text, "12/s");
}

TEST_F(FrameTest, LabelsAreLeftAloneOutsideBattleLevels) {
    GameScript& game = startLevel(WhichGame::Saltreign, 0);
    game.resourceLabel->text = "menu";
    runFrames(1);
    EXPECT_EQ(game.resourceLabel->text, "menu");
}

// One frame adds kDt * 0.5 * factor, here 0.5 * 3 / 60 = 0.025, giving 1.025. From 1.99 the same
// step would reach 2.015, which is cut to the maximum of 2.
TEST_F(FrameTest, ZephraChargesTheBigCannonUpToItsAmmunition) {
    GameScript& game = startLevel(WhichGame::Zephra);
    GameZephra& waves = *GameZephra::s_GameZephra;
    waves.bigCannonGenRateFactor = 3.0f;
    waves.bigCannonMaxAmmo = 2.0f;
    game.godShots = 1.0f;

    runFrames(1);
    EXPECT_FLOAT_EQ(game.godShots, 1.0f + kDt * 0.5f * 3.0f);

    game.godShots = 1.99f;
    runFrames(1);
    EXPECT_FLOAT_EQ(game.godShots, 2.0f);
}

// Build event -----------------------------------------------------------------------------------

TEST_F(FrameTest, MainMenuReportsTheBuildOnItsFirstFrameOnly) {
    struct Case {
        BuildForStore store;
        const char* platform;
        const char* storeName;
    };
    for (const Case c :
         {Case{BuildForStore::plovan, "Android", "Play"},
          Case{BuildForStore::google, "Android", "Play"}, Case{BuildForStore::iOS, "iOS", "Unkown"},
          Case{BuildForStore::amazon, "Unkown", "Unkown"}}) {
        SCOPED_TRACE(toString(c.store));
        // Drops the event sent by the previous row, so the count below covers this row alone.
        Analytics::reset();
        // Has to be set before startLevel, because the report goes out in the first frame and
        // startLevel already runs it. For the same reason freeVersion is set through the configure
        // callback.
        GameScript::buildForStore = c.store;
        GameScript& game = startLevel(WhichGame::Saltreign, 0,
                                      [](TestLevel& built) { built.game->freeVersion = false; });
        // Further frames must not send the event again.
        runFrames(2);

        // Stops the test when nothing was sent, since front() on an empty list is undefined.
        ASSERT_EQ(Analytics::sentEvents().size(), 1u);
        const AnalyticsEvent& event = Analytics::sentEvents().front();
        EXPECT_EQ(event.name, "GameBuildEvent");
        EXPECT_EQ(*event.field("game"), AnalyticsValue(game.currentGameTitleBase));
        EXPECT_EQ(*event.field("platform"), AnalyticsValue(std::string(c.platform)));
        EXPECT_EQ(*event.field("store"), AnalyticsValue(std::string(c.storeName)));
        EXPECT_EQ(*event.field("free"), AnalyticsValue(false));
        EXPECT_EQ(*event.field("editor"), AnalyticsValue(false));
    }
}

TEST_F(FrameTest, BattleLevelsReportNoBuild) {
    startLevel(WhichGame::Saltreign, 1);
    EXPECT_TRUE(Analytics::sentEvents().empty());
}

TEST_F(FrameTest, UnsentBuildReportIsLoggedAndTheFrameGoesOn) {
    // Makes every delivery fail with an exception, which the frame has to turn into a warning.
    Analytics::setDelivery([](const AnalyticsEvent&) { throw std::runtime_error("offline"); });
    // Marks the current end of the log, so only messages written after this point are searched.
    const std::uint64_t mark = Debug::lastSequence();
    // Uses loadLevel instead of startLevel so that the first frame, the one that sends the report,
    // is run by this test; levelTime is then exactly one kDt afterwards.
    const TestLevel menu = loadLevel(WhichGame::Saltreign, 0, "MainMenu", [](TestLevel& built) {
        built.game->conf = Ref<LevelConf>(built.conf);
    });

    runFrames(1);

    EXPECT_FLOAT_EQ(menu.game->levelTime, kDt) << "the frame went on after the failure";
    std::vector<std::string> warnings = loggedSince(mark, LogLevel::warning);
    EXPECT_THAT(warnings, ::testing::Contains("analytics event GameBuildEvent not sent: offline"));
}

// Guard -----------------------------------------------------------------------------------------

TEST_F(FrameTest, FailureEndsTheFrameWithTheFixedTextAndTheNextFrameRuns) {
    // Provokes a failure through a missing label. With the countdown already below zero the frame
    // has to hide the notification line, and the null reference makes that throw.
    GameScript& game = startLevel(WhichGame::Saltreign);
    // Kept so that the label can be put back for the second half of the test.
    const Ref<UILabel> notification = game.notificationLabel;
    game.notificationLabel = nullptr;
    game.timeUntilHideNotifitcationLabel = -1.0f;
    game.energy[0] = 100.0f;
    produce(game, 60.0f, 0.0f);

    runFrames(1);

    const std::vector<std::string> errors = takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    // rfind with start position 0 matches only at the beginning, so this is a prefix check. The
    // next line then requires that some detail follows the fixed text.
    EXPECT_EQ(errors[0].rfind("exception in GameScript Update: ", 0), 0u) << errors[0];
    EXPECT_GT(errors[0].size(), std::string("exception in GameScript Update: ").size());
    // The payout comes after the notification step, so a frame cut short there leaves the energy
    // at 100.
    EXPECT_EQ(game.energy[0], 100.0f) << "the rest of the frame did not run";

    game.notificationLabel = notification;
    // With the label restored the next frame runs to its end and pays 60 / 60 = 1.
    runFrames(1);
    EXPECT_FLOAT_EQ(game.energy[0], 101.0f);
}

// Overlap push ----------------------------------------------------------------------------------

// A mobile unit: a body the registry lists and a controller that may move. Its own stop flag keeps
// it from driving off, so only the push moves it.
GameShip& addUnit(Vector3 at, bool canMove = true) {
    GameObject& object = GameObject::Create("unit");
    object.transform().setPosition(at);
    GameShip& body = object.AddComponent<GameShip>();
    auto& ctrl = object.AddComponent<ShipController>();
    ctrl.canMove = canMove;
    ctrl.stop = true;
    return body;
}

// A pair of units and the outcome for both. The second always moves by the opposite of firstStep,
// so one vector describes the pair.
struct PushCase {
    const char* name;
    WhichGame variant;
    Vector3 first;  // enabled first, so earlier in the unit list
    Vector3 second;
    Vector3 firstStep;  // direction in which the first unit moves; zero: neither moves
};

class OverlapPush : public FrameTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(OverlapPush, PushesUnitsThatStandTooCloseApart) {
    const PushCase& c = GetParam();
    startLevel(c.variant);
    // From quality 3 up the push runs in every frame; at lower settings this single frame could be
    // one that skips it.
    QualityScript::s_qualityNum = 3;
    GameShip& first = addUnit(c.first);
    GameShip& second = addUnit(c.second);

    runFrames(1);

    // A push moves a unit half a unit per second along the direction, about 0.0083 in one frame.
    const Vector3 step = c.firstStep * (kDt * 0.5f);
    EXPECT_TRUE(nearVector(first.transform().position(), c.first + step, 1e-5f));
    EXPECT_TRUE(nearVector(second.transform().position(), c.second - step, 1e-5f));
}

// Component of a unit vector at 45 degrees, about 0.7071.
const float kHalfRoot2 = std::sqrt(0.5f);

// The paired distances enclose each variant's limit, between 2.4 and 2.6 in Dunmarch and between
// 3.9 and 4.1 in Saltreign. In the diagonal row the units differ in height by 2, yet the push
// stays flat along (1, 0, 1). Zephra pushes along depth only, and only if the unit earlier in the
// list is the one further ahead.
INSTANTIATE_TEST_SUITE_P(
    Frame, OverlapPush,
    ::testing::Values(
        PushCase{"Dunmarch2_4", WhichGame::Dunmarch, {0, 0, 10}, {2.4f, 0, 10}, {-1, 0, 0}},
        PushCase{"Dunmarch2_6", WhichGame::Dunmarch, {0, 0, 10}, {2.6f, 0, 10}, {0, 0, 0}},
        PushCase{"Saltreign3_9", WhichGame::Saltreign, {0, 0, 10}, {3.9f, 0, 10}, {-1, 0, 0}},
        PushCase{"Saltreign4_1", WhichGame::Saltreign, {0, 0, 10}, {4.1f, 0, 10}, {0, 0, 0}},
        PushCase{"SaltreignFlatDiagonal",
                 WhichGame::Saltreign,
                 {1, 2, 11},
                 {0, 0, 10},
                 {kHalfRoot2, 0, kHalfRoot2}},
        PushCase{"ZephraEarlierAhead", WhichGame::Zephra, {0, 0, 11}, {1, 0, 10}, {0, 0, 1}},
        PushCase{"ZephraEarlierBehind", WhichGame::Zephra, {1, 0, 10}, {0, 0, 11}, {0, 0, 0}},
        PushCase{"ZephraEqualDepth", WhichGame::Zephra, {0, 0, 10}, {1, 0, 10}, {0, 0, 0}}),
    caseName);

// The ship overlaps the immobile tower and is within range of the wreck too, being about 2.24 away
// from it. It must move only along x, away from the tower, which shows that the wreck neither
// receives a push nor gives one.
TEST_F(FrameTest, PushMovesOnlyUnitsThatCanMoveAndSkipsDeadOnes) {
    startLevel(WhichGame::Saltreign);
    QualityScript::s_qualityNum = 3;
    GameShip& tower = addUnit({0, 0, 10}, false);
    GameShip& ship = addUnit({1, 0, 10});
    GameShip& wreck = addUnit({0, 0, 12});
    wreck.health.x = 0.0f;

    runFrames(1);

    EXPECT_EQ(tower.transform().position(), Vector3(0, 0, 10));
    EXPECT_TRUE(nearVector(ship.transform().position(), Vector3(1.0f + kDt * 0.5f, 0, 10), 1e-5f));
    // A wreck sinks, but the push leaves it where it lies.
    EXPECT_EQ(wreck.transform().position().x, 0.0f);
    EXPECT_EQ(wreck.transform().position().z, 12.0f);
}

// Below quality 3 two frames hold one push, from 3 on they hold two. The first unit therefore ends
// at about -0.0083 or -0.0167.
TEST_F(FrameTest, LowQualityPushesOnEveryOtherFrame) {
    struct Case {
        int quality;
        int pushes;  // in two frames
    };
    for (const Case c : {Case{0, 1}, Case{2, 1}, Case{3, 2}, Case{5, 2}}) {
        SCOPED_TRACE(c.quality);
        startLevel(WhichGame::Saltreign);
        QualityScript::s_qualityNum = c.quality;
        GameShip& first = addUnit({0, 0, 10});
        // Stands to the right, so the first unit is pushed toward negative x. After one push the
        // two are still only about 1.017 apart, well within range for a second.
        addUnit({1, 0, 10});

        runFrames(2);

        EXPECT_NEAR(first.transform().position().x, -c.pushes * kDt * 0.5f, 1e-6f);
    }
}

// Developer keys --------------------------------------------------------------------------------

TEST_F(FrameTest, DeveloperKeysSetTheTimeScale) {
    struct Case {
        KeyCode key;
        float scaleBefore;
        float scaleAfter;
    };
    for (const Case c : {Case{KeyCode::Alpha1, 1.0f, 0.0f}, Case{KeyCode::Alpha1, 0.0f, 0.1f},
                         Case{KeyCode::Alpha2, 1.0f, 0.25f}, Case{KeyCode::Alpha3, 0.5f, 1.0f},
                         Case{KeyCode::Alpha4, 1.0f, 2.0f}}) {
        SCOPED_TRACE(testing::Message()
                     << "key " << static_cast<int>(c.key) << " at " << c.scaleBefore);
        startLevel(WhichGame::Saltreign);
        // Set after startLevel and before the press, so the frame that sees the key already has
        // the developer keys enabled.
        GameScript::DEBUG_BUILD = true;
        Time::setTimeScale(c.scaleBefore);
        pressKey(c.key);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.scaleAfter);
    }
}

TEST_F(FrameTest, DeveloperKeysDoNothingInAReleaseBuild) {
    startLevel(WhichGame::Saltreign);
    GameScript::DEBUG_BUILD = false;
    // In a developer build these two presses would set the scale to 2 and then to 0, so a scale of
    // 1 at the end shows that neither had an effect.
    pressKey(KeyCode::Alpha4);
    pressKey(KeyCode::Alpha1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
