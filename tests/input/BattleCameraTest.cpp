// The battle camera: the box it is kept in and how zooming shifts it, the zoom steps and the
// heights that stop the camera moving, and the pan that follows a drag.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Gestures.h"
#include "engine/Screen.h"
#include "engine/Vector.h"
#include "engine/VectorLine.h"
#include "input/InputFixture.h"

namespace {

using ::testing::IsEmpty;

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name instead
// of its raw bytes. The constraint limits it to types with a name member, so other values keep
// their usual printing.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Compares each axis on its own, so a failure tells which one is off; the tolerance absorbs float
// rounding.
void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Sets up a level with a known field and reads the camera back. The camera starts at (0, 40, 20)
// looking straight down with zoom 0, and many expected values below are counted from there.
class CameraTest : public InputTest {
  protected:
    // A Saltreign level on the field x -20..20, z 1.5..70.
    GameScript& start() {
        // The level is started first and its field limits are then overwritten, so the expected
        // positions rest on these four numbers alone.
        GameScript& game = startLevel(WhichGame::Saltreign);
        game.xMin = -20.0f;
        game.xMax = 20.0f;
        game.zMin = 1.5f;
        game.zMax = 70.0f;
        return game;
    }

    // Reached through the level, so start() or startLevel() has to come first.
    Transform& camera() const { return level.camera->transform(); }
    Vector3 cameraAt() const { return camera().position(); }
};

// Bounds ---------------------------------------------------------------------------------------

struct ClampCase {
    const char* name;
    float zoom;
    Vector3 from;
    Vector3 to;
};

class Clamp : public CameraTest, public ::testing::WithParamInterface<ClampCase> {};

// The zoom is set directly, without zoomIn() or zoomOut(), so that only the clamp moves the
// camera.
TEST_P(Clamp, KeepsTheCameraOverTheFieldShiftedByTheZoom) {
    const ClampCase& c = GetParam();
    GameScript& game = start();
    game.zoom = c.zoom;
    camera().setPosition(c.from);
    game.clampCamPos();
    expectNear(cameraAt(), c.to);
}

// At zoom 0 the box is x -15..15 and z -14..55. Zooming out shifts both z limits back by 0.6 per
// unit of zoom: at -30 by 18, giving -32..37, and at -10 by 6, which puts the far limit at 49. The
// height is left alone.
INSTANTIATE_TEST_SUITE_P(
    Box, Clamp,
    ::testing::Values(ClampCase{"InsideStays", 0, {3, 25, 10}, {3, 25, 10}},
                      ClampCase{"NearCorner", 0, {-30, 25, -40}, {-15, 25, -14}},
                      ClampCase{"FarCorner", 0, {30, 50, 90}, {15, 50, 55}},
                      ClampCase{"ZoomedOutNear", -30, {0, 25, -40}, {0, 25, -32}},
                      ClampCase{"ZoomedOutFar", -30, {0, 25, 50}, {0, 25, 37}},
                      ClampCase{"HalfZoomFar", -10, {0, 25, 90}, {0, 25, 49}}));

// The x margin is 5 on each side, so a field of -3..1 would give a lower limit of 2 and an upper
// one of -4. With the limits crossed, the middle of the field, -1, is used.
TEST_F(CameraTest, AFieldNarrowerThanTheMarginsCentresTheCamera) {
    GameScript& game = start();
    game.xMin = -3.0f;
    game.xMax = 1.0f;
    camera().setPosition(Vector3(9.0f, 25.0f, 10.0f));
    game.clampCamPos();
    EXPECT_FLOAT_EQ(cameraAt().x, -1.0f);
}

// The zoom step must still change when there is no camera to move, so the missing camera may not
// end zoomOut() before the step is taken.
TEST_F(CameraTest, NothingToClampWithoutACamera) {
    GameScript& game = start();
    game.mainCam = nullptr;
    game.clampCamPos();
    game.zoomOut();
    EXPECT_EQ(game.zoom, -10.0f);
}

// Zoom -----------------------------------------------------------------------------------------

TEST_F(CameraTest, ZoomingInAtTheNearestStepStillMovesAHighCameraAlongItsView) {
    GameScript& game = start();
    // Any value but 0 would do; it makes the reset by the zoom visible.
    game.camMovedFramesAgo = 9;
    game.zoomIn();
    EXPECT_EQ(game.zoom, 0.0f);
    // One zoom moves 10 units along the view, from height 40 to 30, although the step was already
    // at its upper end of 0.
    expectNear(cameraAt(), Vector3(0.0f, 30.0f, 20.0f));  // it looks straight down
    EXPECT_EQ(game.camMovedFramesAgo, 0);
}

TEST_F(CameraTest, ZoomingInStopsMovingAtHeight15) {
    GameScript& game = start();
    // Places the camera at the limiting height itself, so the test shows that 15 already counts as
    // too low to move. The step still goes from -20 to -10.
    lookDownAt(Vector3(0.0f, 0.0f, 20.0f), 15.0f);
    game.zoom = -20.0f;
    game.zoomIn();
    EXPECT_EQ(game.zoom, -10.0f);
    expectNear(cameraAt(), Vector3(0.0f, 15.0f, 20.0f));
}

TEST_F(CameraTest, ZoomingOutFromHeight40OrMoreOnlyChangesTheStep) {
    GameScript& game = start();
    // The fourth press stays at -30, the lowest step.
    for (float expected : {-10.0f, -20.0f, -30.0f, -30.0f}) {
        game.zoomOut();
        EXPECT_EQ(game.zoom, expected);
    }
    // At zoom -30 the z limits are -32..37, so z 20 is inside and the clamp does not disturb the
    // check.
    expectNear(cameraAt(), Vector3(0.0f, 40.0f, 20.0f));
}

TEST_F(CameraTest, ZoomingOutBelowHeight40BacksAlongTheViewThenClamps) {
    GameScript& game = start();
    camera().setPosition(Vector3(0.0f, 25.0f, 60.0f));
    // With a level view, backing off changes z and not the height. The camera goes back 10, from z
    // 60 to 50, and the far limit for the new zoom of -10 is 49. Clamping with the old zoom, whose
    // limit is 55, would have left it at 50.
    camera().setRotation(kIdentityRotation);  // looking along +z
    game.zoomOut();
    EXPECT_EQ(game.zoom, -10.0f);
    expectNear(cameraAt(), Vector3(0.0f, 25.0f, 49.0f));
}

TEST_F(CameraTest, ZoomButtonsZoomAndKeepTheirTouchOffTheField) {
    GameScript& game = start();
    game.zoomOutButtonPressed();
    EXPECT_EQ(game.zoom, -10.0f);
    EXPECT_TRUE(game.cancelTap);
    // Cleared so that the second button has to set it again.
    game.cancelTap = false;
    game.zoomInButtonPressed();
    EXPECT_EQ(game.zoom, 0.0f);
    EXPECT_TRUE(game.cancelTap);
}

// The handler is found by its name as a string, so renaming the method without its message entry
// would go unnoticed by the compiler.
TEST_F(CameraTest, ZoomButtonsAnswerByMessage) {
    GameScript& game = start();
    EXPECT_TRUE(game.gameObject().SendMessage("zoomOutButtonPressed"));
    EXPECT_EQ(game.zoom, -10.0f);
    EXPECT_TRUE(game.cancelTap);
}

// Pan ------------------------------------------------------------------------------------------

struct PanCase {
    // The drag is in pixels and the expected move in world units; screen y becomes world z.
    const char* name;
    int screenHeight;
    Vector2 delta;
    Vector3 moved;
};

class Pan : public CameraTest, public ::testing::WithParamInterface<PanCase> {};

// The camera moves against the drag by 0.1 units per pixel at height 1080, scaled by 1080 /
// height. Ten pixels give 1 unit at 1080 and 1.5 at 720, and at 2160 they give 0.5. The moves are
// small enough to stay inside the box.
TEST_P(Pan, MovesTheSameShareOfTheFieldOnEveryScreen) {
    const PanCase& c = GetParam();
    Screen::setSize(c.screenHeight * 16 / 9, c.screenHeight);
    GameScript& game = start();
    game.camMovedFramesAgo = 9;
    const Vector3 before = cameraAt();
    game.dragging(DragInfo{Vector2(300.0f), c.delta});
    expectNear(cameraAt() - before, c.moved);
    EXPECT_EQ(game.camMovedFramesAgo, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, Pan,
                         ::testing::Values(PanCase{"Reference", 1080, {10, 20}, {-1, 0, -2}},
                                           PanCase{"Small", 720, {10, 20}, {-1.5f, 0, -3}},
                                           PanCase{"Large", 2160, {-10, 4}, {0.5f, 0, -0.2f}}));

TEST_F(CameraTest, PanStaysInTheBox) {
    GameScript& game = start();
    // Asks for far more movement than the box allows on both axes, so the camera ends at the far
    // corner, x 15 and z 55.
    game.dragging(DragInfo{Vector2(300.0f), Vector2(-1000.0f, -1000.0f)});
    expectNear(cameraAt(), Vector3(15.0f, 40.0f, 55.0f));
}

// The pan scale divides by the screen height. At height 0 it would not be finite, and one drag
// could leave the camera at a position no clamp can mend, so the camera must stay put.
TEST_F(CameraTest, ScreenWithoutHeightDoesNotThrowTheCameraAway) {
    Screen::setSize(0, 0);
    GameScript& game = start();
    game.dragging(DragInfo{Vector2(0.0f), Vector2(10.0f, 10.0f)});
    expectNear(cameraAt(), Vector3(0.0f, 40.0f, 20.0f));
}

// The lengths of the single drags add up: four of (6, 8) make exactly 40, which is not yet beyond
// the limit, and one more pixel makes 41.
TEST_F(CameraTest, DragBeyond40PixelsConsumesTheTouch) {
    GameScript& game = start();
    for (int step = 0; step < 4; ++step)
        game.dragging(DragInfo{Vector2(300.0f), Vector2(6.0f, 8.0f)});  // 10 each
    EXPECT_FALSE(game.cancelTap);
    game.dragging(DragInfo{Vector2(300.0f), Vector2(0.0f, 1.0f)});
    EXPECT_TRUE(game.cancelTap);
}

TEST_F(CameraTest, FrontEndDragsNeitherPanNorConsume) {
    // Level 0 is the front end. The drag of 100 pixels would both pan and consume the touch in a
    // battle.
    GameScript& game = startLevel(WhichGame::Saltreign, 0);
    game.dragging(DragInfo{Vector2(300.0f), Vector2(100.0f, 0.0f)});
    expectNear(cameraAt(), Vector3(0.0f, 40.0f, 20.0f));
    EXPECT_FALSE(game.cancelTap);
}

TEST_F(CameraTest, TutorialWaitsLessOnceTheFieldIsDraggedUpAtStepFour) {
    GameScript& game = start();
    game.tutorialStep = 4;
    // A downward drag leaves the long wait of 1e6 as it is; only the upward one that follows
    // shortens it to 0.75.
    game.dragging(DragInfo{Vector2(300.0f), Vector2(0.0f, -5.0f)});
    EXPECT_EQ(game.timeUntilNextTutorialStep, 1e6f);
    game.dragging(DragInfo{Vector2(300.0f), Vector2(0.0f, 5.0f)});
    EXPECT_EQ(game.timeUntilNextTutorialStep, 0.75f);
}

// The start corner is the position of the first drag event itself, without its delta taken off,
// and the end corner follows the latest event. The distance adds the lengths of both deltas, 5 +
// 50 = 55.
TEST_F(CameraTest, DunmarchDragRecordsTheRectangleCorners) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    game.dragging(DragInfo{Vector2(100.0f, 50.0f), Vector2(3.0f, 4.0f)});
    game.dragging(DragInfo{Vector2(130.0f, 90.0f), Vector2(30.0f, 40.0f)});
    EXPECT_TRUE(game.dragStarted);
    EXPECT_EQ(game.dragStartPos2d, Vector2(100.0f, 50.0f));
    EXPECT_EQ(game.dragEndPos2d, Vector2(130.0f, 90.0f));
    EXPECT_FLOAT_EQ(game.totalDragDist, 55.0f);
}

TEST_F(CameraTest, DunmarchRightButtonDragWithTheMouseDrawsInsteadOfPanning) {
    GameScript& game = startLevel(WhichGame::Dunmarch);
    GameScript::useMouseInput = true;
    Input::queueEvent(InputEvent::mouseDown(1, Vector2(300.0f)));
    // The queued press of button 1, the right one, takes effect in a frame, so one has to run
    // before dragging() can see the button held.
    runFrames(1);
    game.dragging(DragInfo{Vector2(400.0f), Vector2(100.0f)});
    expectNear(cameraAt(), Vector3(0.0f, 40.0f, 20.0f));
    EXPECT_FALSE(game.cancelTap);
    // Stops the test here when there is no line, since the next check dereferences it.
    ASSERT_TRUE(game.selectLine);
    EXPECT_TRUE(game.selectLine->visible());
}

TEST_F(CameraTest, AMouseDragPansThroughTheGestures) {
    start();
    mouseDrag(Vector2(600.0f, 300.0f), Vector2(600.0f, 400.0f), 4);
    // The first 8 pixels only make the press a drag.
    EXPECT_LT(cameraAt().z, 20.0f);
    // The full 100 pixels at 0.15 units each, the scale for height 720, would move 15 units to z
    // 5. The pixels spent on recognising the drag may be lost, so the test checks a range and not
    // an exact place; 1e-3 allows for rounding.
    EXPECT_GT(cameraAt().z, 20.0f - 100.0f * 0.15f - 1e-3f);
    EXPECT_THAT(launchedAt(), IsEmpty());
}

}  // namespace
