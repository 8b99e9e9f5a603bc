// Which releases reach a unit, which launch and where, and which are swallowed: by the debounces,
// a button, a drag, the menu, a frozen clock, the surface, the field's edge or Zephra's bottom
// strip; and the hidden developer sequence.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/VectorLine.h"
#include "input/InputFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// GoogleTest finds this by argument-dependent lookup and labels a failing parameter with its name
// instead of a byte dump. The constraint limits it to types with a `name` member, so other
// parameters keep their usual printing.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Off the camera's centre on both axes. The unit's box is 4 wide, so it covers x 1 to 5 and z 23
// to 27, and a ray through the screen's centre, which lands at (0, 20), would miss it.
const Vector3 kUnitAt(3.0f, 0.0f, 25.0f);

// Releases over a unit -------------------------------------------------------------------------

struct UnitTapCase {
    const char* name;
    // Runs once the level is settled and the unit exists, so a case can override a timer or look
    // the unit up by name. An empty function changes nothing.
    std::function<void(GameScript&)> before;
    int taps;
    // What the flag must read after the release. It is false by default because a release normally
    // uses the mark up, even when that mark swallowed it.
    bool cancelTapAfter = false;
    int unitDepth = 0;
};

class UnitTap : public InputTest, public ::testing::WithParamInterface<UnitTapCase> {};

TEST_P(UnitTap, ReachesTheUnitOnlyWhenNothingSwallowsIt) {
    const UnitTapCase& c = GetParam();
    GameScript& game = startLevel(WhichGame::Saltreign);
    addSurface();
    TapCounter& unit = addUnit(kUnitAt, c.unitDepth);
    if (c.before) c.before(game);
    // Called directly with no frame in between, so the timers that `before` set are still exact
    // when they are compared.
    game.Pressed(screenAt(kUnitAt));
    EXPECT_EQ(unit.taps, c.taps);
    EXPECT_EQ(game.cancelTap, c.cancelTapAfter);
    EXPECT_FALSE(game.dragStarted);
    // Holds for the swallowed cases too: a release over a unit that is refused must not fall
    // through to a launch.
    EXPECT_THAT(launchedAt(), IsEmpty());
}

// The timer cases set one debounce each just inside its limit and leave the other two at 1 second,
// so a refusal can only come from the one named. The child cases show that a hit on a nested
// collider is carried up to the component on the root.
INSTANTIATE_TEST_SUITE_P(
    Releases, UnitTap,
    ::testing::Values(
        UnitTapCase{"Plain", {}, 1}, UnitTapCase{"ColliderOnAChild", {}, 1, false, 1},
        UnitTapCase{"ColliderTwoLevelsDown", {}, 1, false, 2},
        UnitTapCase{"SoonAfterATap", [](GameScript& g) { g.timeSinceTap = 0.09f; }, 0},
        UnitTapCase{"SoonAfterUnpausing", [](GameScript& g) { g.timeSincePause = 0.09f; }, 0},
        UnitTapCase{"SoonAfterALaunch", [](GameScript& g) { g.timeSinceSpawn1 = 0.19f; }, 0},
        UnitTapCase{"EndsADrag", [](GameScript& g) { g.dragStarted = g.cancelTap = true; }, 0},
        UnitTapCase{"ConsumedByAButton", [](GameScript& g) { g.cancelTap = true; }, 0},
        UnitTapCase{"FrozenClockKeepsTheButtonsMark",
                    [](GameScript& g) {
                        g.cancelTap = true;
                        // Paired with the 0.05 case below: 0.049 counts as frozen and 0.05 as
                        // running. While frozen the release returns before it clears `cancelTap`,
                        // unlike the case above, where the mark is used up.
                        Time::setTimeScale(0.049f);
                    },
                    0, true},
        UnitTapCase{"SlowClockStillTaps", [](GameScript&) { Time::setTimeScale(0.05f); }, 1},
        UnitTapCase{"FrontEnd", [](GameScript& g) { g.conf->levelType = 0; }, 0},
        UnitTapCase{"DisabledBody",
                    [](GameScript&) {
                        // Only the component is switched off. The object and its collider stay
                        // active, so the ray still hits and the refusal has to come from the check
                        // on the body.
                        GameObject::Find("unit")->GetComponent<GameShip>()->setEnabled(false);
                    },
                    0}));

TEST_F(InputTest, ATapSoonAfterAnAcceptedOneIsIgnoredAndALaterOneCounts) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    addSurface();
    TapCounter& unit = addUnit(kUnitAt);
    const Vector2 at = screenAt(kUnitAt);
    game.Pressed(at);
    // At 60 frames a second three frames are 0.05 s, inside the debounce. The six further down
    // bring the total to nine frames, or 0.15 s, which is past it.
    runFrames(3);  // 0.05 s
    game.Pressed(at);
    EXPECT_EQ(unit.taps, 1);
    runFrames(6);  // 0.15 s after the accepted tap
    game.Pressed(at);
    EXPECT_EQ(unit.taps, 2);
}

TEST_F(InputTest, OneClickDeliveredTwiceCountsOnce) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    addSurface();
    TapCounter& unit = addUnit(kUnitAt);
    game.Pressed(screenAt(kUnitAt));
    // No frame runs between the two calls, so the second sees a tap timer still at zero.
    game.Pressed(screenAt(kUnitAt));
    EXPECT_EQ(unit.taps, 1);
}

TEST_F(InputTest, AMouseClickOnAUnitHandsItTheTap) {
    startLevel(WhichGame::Saltreign);
    addSurface();
    TapCounter& unit = addUnit(kUnitAt);
    // Goes through the input queue, one frame for the press and one for the release, so this also
    // covers the path from a raw mouse event to `Pressed`.
    mouseTap(screenAt(kUnitAt));
    EXPECT_EQ(unit.taps, 1);
}

// Launches -------------------------------------------------------------------------------------

struct LaunchCase {
    const char* name;
    WhichGame variant;
    const char* surface;
    Vector3 tapped;  // on the surface
    bool launches;
    // Compared in x and z. Rows that launch nothing leave it at zero, and it is not read for them.
    Vector3 launchedAt{0.0f};
};

class Launch : public InputTest, public ::testing::WithParamInterface<LaunchCase> {};

// Saltreign and Dunmarch launch at the player's back edge (zMin) with no launch base on the field.
TEST_P(Launch, GoesToTheTappedColumnOnLaunchSurfacesOnly) {
    const LaunchCase& c = GetParam();
    GameScript& game = startLevel(c.variant);
    addSurface(c.surface);
    // Set for the player's side before the tap, so that a launch which fails to appear is down to
    // the surface and not to a lack of energy.
    game.energy[0] = 450.0f;
    game.Pressed(screenAt(c.tapped));
    if (!c.launches) {
        EXPECT_THAT(launchedAt(), IsEmpty());
        // A refused tap must not be charged for.
        EXPECT_FLOAT_EQ(game.energy[0], 450.0f);
        return;
    }
    ASSERT_THAT(launchedAt(), SizeIs(1));
    EXPECT_NEAR(launchedAt()[0].x, c.launchedAt.x, 1e-3f);
    EXPECT_NEAR(launchedAt()[0].z, c.launchedAt.z, 1e-3f);
    EXPECT_LT(game.energy[0], 450.0f);
    // Exactly zero, because the launch restarts the timer and no frame has run since.
    EXPECT_EQ(game.timeSinceSpawn1, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, Launch,
    ::testing::Values(
        LaunchCase{"Ground", WhichGame::Saltreign, "Ground", {4, 0, 30}, true, {4, kLaunchY, 1.5f}},
        LaunchCase{
            "SeaPlane", WhichGame::Saltreign, "SeaPlane", {-6, 0, 30}, true, {-6, kLaunchY, 1.5f}},
        LaunchCase{"LaunchArea",
                   WhichGame::Saltreign,
                   "LaunchArea",
                   {0, 0, 12},
                   true,
                   {0, kLaunchY, 1.5f}},
        LaunchCase{"Scenery", WhichGame::Saltreign, "Rock", {4, 0, 30}, false},
        LaunchCase{
            "DunmarchGround", WhichGame::Dunmarch, "Ground", {4, 0, 30}, true, {4, kLaunchY, 0}},
        LaunchCase{
            "ZephraAnySurface", WhichGame::Zephra, "Rock", {6.4f, 0, 28.6f}, true, {5, 0, 30}},
        LaunchCase{"ZephraGridRoundsUp",
                   WhichGame::Zephra,
                   "Rock",
                   {-2.6f, 0, 22.6f},
                   true,
                   {-5, 0, 25}}));

TEST_F(InputTest, ATapJustBeyondTheSideEdgesLaunchesAtTheEdgeAndFurtherOutNothing) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    addSurface();
    game.energy[0] = 150.0f;
    // The two sides differ in reach: 6 beyond the right edge is still pulled back to `xMax`, while
    // on the left 1.5 is accepted and 2.5 is not.
    game.Pressed(screenAt(Vector3(game.xMax + 6.0f, 0.0f, 30.0f)));
    ASSERT_THAT(launchedAt(), SizeIs(1));
    EXPECT_NEAR(launchedAt()[0].x, game.xMax, 1e-3f);

    settle(game);
    game.energy[0] = 150.0f;
    game.Pressed(screenAt(Vector3(game.xMin - 1.5f, 0.0f, 30.0f)));
    ASSERT_THAT(launchedAt(), SizeIs(2));
    EXPECT_NEAR(launchedAt()[1].x, game.xMin, 1e-3f);

    // Debounce and energy are both restored, so only the distance can explain why the third tap
    // adds nothing.
    settle(game);
    game.energy[0] = 150.0f;
    game.Pressed(screenAt(Vector3(game.xMin - 2.5f, 0.0f, 30.0f)));
    EXPECT_THAT(launchedAt(), SizeIs(2));
}

TEST_F(InputTest, ZephraPlacesNothingFromTheBottomStripOfTheScreen) {
    GameScript& game = startLevel(WhichGame::Zephra);
    addSurface();
    game.energy[0] = 150.0f;
    // Multiplying by (1, 0) keeps the column and drops the height to zero, so the offsets below
    // are heights in pixels: 99 is still inside the strip, 101 is above it.
    const Vector2 low = screenAt(Vector3(0.0f, 0.0f, 20.0f)) * Vector2(1.0f, 0.0f);
    game.Pressed(low + Vector2(0.0f, 99.0f));
    EXPECT_THAT(launchedAt(), IsEmpty());
    settle(game);
    game.Pressed(low + Vector2(0.0f, 101.0f));
    EXPECT_THAT(launchedAt(), SizeIs(1));
}

TEST_F(InputTest, DunmarchWithUnitsSelectedLaunchesNothing) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    addSurface();
    game.energy[0] = 450.0f;
    GameObject& selected = GameObject::Create("selected");
    selected.AddComponent<GameShip>().team = 1;
    ShipController& ctrl = selected.AddComponent<ShipController>();
    ctrl.stop = true;
    // Put straight into the list, past `selectUnit`, so the unit needs no shadow or collider here.
    game.selectedUnits.emplace_back(ctrl);
    game.Pressed(screenAt(Vector3(4.0f, 0.0f, 30.0f)));
    EXPECT_THAT(launchedAt(), IsEmpty());
    EXPECT_FLOAT_EQ(game.energy[0], 450.0f);
}

TEST_F(InputTest, DunmarchSelectionOfFallenUnitsNoLongerHoldsLaunchesBack) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    addSurface();
    game.energy[0] = 450.0f;
    // A null entry is what a destroyed unit leaves behind. It must be dropped before the list is
    // tested for emptiness, or the dead selection would block launches.
    game.selectedUnits.emplace_back(nullptr);
    game.Pressed(screenAt(Vector3(4.0f, 0.0f, 30.0f)));
    EXPECT_THAT(launchedAt(), SizeIs(1));
}

// Drags: by touch, as a drag in progress is only known while a finger is down
// ----------------------------------------------------------------------------------------

struct DragCase {
    const char* name;
    WhichGame variant;
    float pixels;
    bool launches;
};

class DragThenRelease : public InputTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragThenRelease, LaunchesOnlyAfterAShortDragOutsideDunmarch) {
    const DragCase& c = GetParam();
    GameScript& game = startLevel(c.variant);
    addSurface();
    game.energy[0] = 450.0f;
    const Vector2 from = screenAt(Vector3(0.0f, 0.0f, 25.0f));
    // Five equal moves between press and release, so the 30 pixel case travels 6 pixels a frame.
    touchDrag(from, from + Vector2(c.pixels, 0.0f), 5);
    EXPECT_THAT(launchedAt(), SizeIs(c.launches ? 1 : 0));
    // Whatever the drag led to, its release must clear both flags, or the next tap would be
    // swallowed as well.
    EXPECT_FALSE(game.cancelTap);
    EXPECT_FALSE(game.dragStarted);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragThenRelease,
                         ::testing::Values(DragCase{"Short", WhichGame::Saltreign, 30.0f, true},
                                           DragCase{"Long", WhichGame::Saltreign, 50.0f, false},
                                           DragCase{"DunmarchShort", WhichGame::Dunmarch, 10.0f,
                                                    false}));

// If travel carried over, the second drag of 30 would count as 60, more than the 50 that is
// already too long to launch.
TEST_F(InputTest, ShortDragsAreMeasuredEachOnItsOwn) {
    GameScript& game = startLevel(WhichGame::Saltreign);
    addSurface();
    const Vector2 from = screenAt(Vector3(0.0f, 0.0f, 25.0f));
    for (int drag = 1; drag <= 2; ++drag) {
        game.energy[0] = 150.0f;
        touchDrag(from, from + Vector2(30.0f, 0.0f), 5);
        runFrames(15);  // past the launch's debounce
        EXPECT_THAT(launchedAt(), SizeIs(drag));
    }
}

// Selection rectangle --------------------------------------------------------------------------

TEST_F(InputTest, SelectionRectangleIsOneWhiteClosedLineReusedWhileDragging) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    game.dragStartPos2d = Vector2(10.0f, 20.0f);
    game.dragEndPos2d = Vector2(110.0f, 220.0f);
    game.updateSelectLine();
    // Moving the end corner must replace the five points of the same line, not add a second line
    // or append to the first.
    game.dragEndPos2d = Vector2(50.0f, 60.0f);
    game.updateSelectLine();
    ASSERT_THAT(VectorLine::visibleLines(), SizeIs(1));
    const VectorLine& line = *VectorLine::visibleLines()[0];
    EXPECT_EQ(&line, game.selectLine.get());
    EXPECT_EQ(line.space(), LineSpace::screen);
    EXPECT_EQ(line.color, Color::white());
    EXPECT_EQ(line.width, 5.0f);
    EXPECT_THAT(line.points, ElementsAre(Vector3(10, 20, 0), Vector3(50, 20, 0), Vector3(50, 60, 0),
                                         Vector3(10, 60, 0), Vector3(10, 20, 0)));
}

TEST_F(InputTest, SelectionRectangleShowsAgainAfterBeingHidden) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    game.updateSelectLine();
    // The second update finds an existing line, so it has to switch it on again as well as move
    // its points.
    game.selectLine->SetActive(false);
    game.updateSelectLine();
    EXPECT_TRUE(game.selectLine->visible());
}

// Developer sequence ---------------------------------------------------------------------------

class DebugSequence : public InputTest {
  protected:
    // Taps at the left edge of the settings panel, each past the tap debounce.
    void tapLeftEdge(GameScript& game, int times, float x = 40.0f) {
        for (int i = 0; i < times; ++i) {
            game.timeSinceTap = 1.0f;
            game.Pressed(Vector2(x, 300.0f));
        }
    }
};

TEST_F(DebugSequence, TwentyFirstLeftEdgeTapInSettingsFlipsDebugModeAndReloads) {
    GameScript& game = startLevel(WhichGame::Saltreign, 0);
    // Gives the reload something to load and leaves an object behind by which it can be
    // recognised.
    SceneManager::registerScene("level1", [] { GameObject::Create("reloaded"); });
    game.inSettingsPanel = true;
    tapLeftEdge(game, 5, 100.0f);  // not at the edge: not counted
    // Had the five taps at x = 100 counted, the total would reach 25 and the sequence would have
    // fired in this loop.
    tapLeftEdge(game, 20);
    runFrames(1);
    EXPECT_FALSE(PlayerPrefs::HasKey("debugMode"));
    EXPECT_EQ(GameObject::Find("reloaded"), nullptr);

    tapLeftEdge(game, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("debugMode"), 1);
    // The count starts over, so switching back takes another full run of taps.
    EXPECT_EQ(game.tapSeqLen, 0);
    runFrames(1);
    EXPECT_NE(GameObject::Find("reloaded"), nullptr);
}

TEST_F(DebugSequence, SwitchesDebugModeBackOff) {
    PlayerPrefs::SetInt("debugMode", 1);
    GameScript& game = startLevel(WhichGame::Saltreign, 0);
    SceneManager::registerScene("level1", [] {});
    game.inSettingsPanel = true;
    tapLeftEdge(game, 21);
    EXPECT_EQ(PlayerPrefs::GetInt("debugMode"), 0);
}

TEST_F(DebugSequence, CountsOnlyInTheSettingsPanel) {
    GameScript& game = startLevel(WhichGame::Saltreign, 0);
    tapLeftEdge(game, 21);
    EXPECT_EQ(game.tapSeqLen, 0);
    // Needed beside the count, which also returns to 0 after a completed sequence and so would not
    // tell the two outcomes apart.
    EXPECT_FALSE(PlayerPrefs::HasKey("debugMode"));
}

}  // namespace
