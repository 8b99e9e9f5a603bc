// Input state built from queued platform events: what lasts one frame, what lasts while held,
// touch phases, the mouse a touch drives, axes, and refusals of events that make no sense.
#include <limits>
#include <string>

#include "engine/Input.h"
#include "support/EngineFixture.h"

namespace {

// Shared helpers for reading input one frame at a time. They are static, as the calls they make on
// Input are, and they pack the state into short strings or a flat vector so one comparison covers
// several flags.
class InputTest : public EngineTest {
  protected:
    // Queues the events, then runs one frame.
    static void frame(std::initializer_list<InputEvent> events = {}) {
        // The whole list is queued before the frame runs, so the events compete for that one
        // frame. With an empty list the frame passes without new events, which is how the tests
        // let one-frame flags run out.
        for (const InputEvent& event : events)
            Input::queueEvent(event);
        runFrames(1);
    }

    // Held, went down, went up: the three flags of a button or key as one string.
    static std::string mouseFlags(int button) {
        // A button pressed this frame reads "HD-", one still held reads "H--", and one just
        // released reads "--U".
        return std::string(Input::GetMouseButton(button) ? "H" : "-") +
               (Input::GetMouseButtonDown(button) ? "D" : "-") +
               (Input::GetMouseButtonUp(button) ? "U" : "-");
    }
    static std::string keyFlags(KeyCode key) {
        return std::string(Input::GetKey(key) ? "H" : "-") + (Input::GetKeyDown(key) ? "D" : "-") +
               (Input::GetKeyUp(key) ? "U" : "-");
    }

    // Finger ids with their phases, e.g. "0B 1S".
    static std::string touchPhases() {
        // Indexed by the numeric value of the touch phase, so the letters must stay in the order
        // of the enum: began, moved, stationary, ended, canceled.
        static const char kLetters[] = {'B', 'M', 'S', 'E', 'C'};
        std::string text;
        for (const Touch& touch : Input::touches()) {
            if (!text.empty()) text += ' ';
            text += std::to_string(touch.fingerId) + kLetters[static_cast<int>(touch.phase)];
        }
        return text;
    }

    // Drops z so that a test can compare the position with a plain Vector2.
    static Vector2 mouse() {
        const Vector3 position = Input::mousePosition();
        return Vector2(position.x, position.y);
    }
};

TEST_F(InputTest, ButtonsAndKeysAreDownAndUpForExactlyOneFrame) {
    // The three buttons take turns in one running state, so the last empty frame of each round
    // must leave the flags clear for the next.
    for (int button : {0, 1, 2}) {
        SCOPED_TRACE(button);
        frame({InputEvent::mouseDown(button, {10, 20})});
        EXPECT_EQ(mouseFlags(button), "HD-");
        frame();
        EXPECT_EQ(mouseFlags(button), "H--");
        frame({InputEvent::mouseUp(button, {30, 40})});
        EXPECT_EQ(mouseFlags(button), "--U");
        // A release carries a position too, and the mouse moves there from the (10, 20) of the
        // press.
        EXPECT_EQ(mouse(), Vector2(30, 40));
        frame();
        EXPECT_EQ(mouseFlags(button), "---");
    }
    EXPECT_EQ(mouseFlags(0) + mouseFlags(1) + mouseFlags(2), "---------");

    frame({InputEvent::keyDown(KeyCode::Escape)});
    EXPECT_EQ(keyFlags(KeyCode::Escape), "HD-");
    EXPECT_EQ(keyFlags(KeyCode::Return), "---");
    // A second press without a release between them, as a keyboard sends while a key is held down.
    frame({InputEvent::keyDown(KeyCode::Escape)});
    EXPECT_EQ(keyFlags(KeyCode::Escape), "H--") << "a repeated press is no new press";
    frame({InputEvent::keyUp(KeyCode::Escape)});
    EXPECT_EQ(keyFlags(KeyCode::Escape), "--U");
    frame();
    EXPECT_EQ(keyFlags(KeyCode::Escape), "---");
}

// Queue order is kept even across different controls. The release of button 0 cannot share a frame
// with its press, so it waits, and W waits behind it although nothing else holds W back.
TEST_F(InputTest, PressAndReleaseQueuedTogetherTakeOneFrameEach) {
    Input::queueEvent(InputEvent::mouseDown(0, {5, 5}));
    Input::queueEvent(InputEvent::mouseUp(0, {6, 6}));
    Input::queueEvent(InputEvent::keyDown(KeyCode::W));
    Input::queueEvent(InputEvent::mouseDown(0, {7, 7}));
    frame();
    EXPECT_EQ(mouseFlags(0), "HD-");
    EXPECT_EQ(mouse(), Vector2(5, 5));
    EXPECT_EQ(keyFlags(KeyCode::W), "---") << "later events keep their order";
    // The second frame takes the release and W together, since they concern different controls.
    // The press at (7, 7) meets the release of the same button and is put off to the third frame.
    frame();
    EXPECT_EQ(mouseFlags(0), "--U");
    EXPECT_EQ(keyFlags(KeyCode::W), "HD-");
    frame();
    EXPECT_EQ(mouseFlags(0), "HD-");
    EXPECT_EQ(mouse(), Vector2(7, 7));
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    frame({InputEvent::touchBegan(3, {100, 100})});
    EXPECT_EQ(touchPhases(), "3B");
    // Finger 3 has no event in this frame, so its phase falls from began to stationary.
    frame({InputEvent::touchBegan(7, {500, 300})});
    EXPECT_EQ(touchPhases(), "3S 7B");
    // Two moves of the same finger do share a frame. The delta runs from where the last frame left
    // it, (100, 100), to the final (110, 95), which gives (10, -5).
    frame({InputEvent::touchMoved(3, {104, 100}), InputEvent::touchMoved(3, {110, 95})});
    EXPECT_EQ(touchPhases(), "3M 7S");
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(110, 95));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -5)) << "moves of a frame add up";
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(0, 0));
    // The lift at (112, 95) still counts as movement from (110, 95), hence a delta of (2, 0).
    // Lifted touches stay in the list for this frame and are gone in the next.
    frame({InputEvent::touchEnded(3, {112, 95}), InputEvent::touchCanceled(7, {500, 300})});
    EXPECT_EQ(touchPhases(), "3E 7C");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(2, 0));
    EXPECT_EQ(Input::touchCount(), 2);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // A finger that lands and lifts within one frame's events still shows both phases.
    frame({InputEvent::touchBegan(0, {1, 1}), InputEvent::touchEnded(0, {1, 1}),
           InputEvent::touchBegan(0, {2, 2})});
    // Three events for one finger spread over three frames: the lift waits for the landing to be
    // seen, and the second landing waits for the lift.
    EXPECT_EQ(touchPhases(), "0B");
    frame();
    EXPECT_EQ(touchPhases(), "0E");
    frame();
    EXPECT_EQ(touchPhases(), "0B");
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(2, 2));
}

TEST_F(InputTest, AFirstTouchDrivesTheMouseWhenSimulationIsOn) {
    // An assertion rather than an expectation, because the rest of the test means nothing if
    // simulation does not start switched on.
    ASSERT_TRUE(Input::simulateMouseWithTouches());
    frame({InputEvent::touchBegan(0, {50, 60})});
    EXPECT_EQ(mouseFlags(0), "HD-");
    EXPECT_EQ(mouse(), Vector2(50, 60));
    frame({InputEvent::touchBegan(1, {400, 400}), InputEvent::touchMoved(1, {420, 400})});
    EXPECT_EQ(mouse(), Vector2(50, 60)) << "a second finger leaves the mouse alone";
    frame({InputEvent::touchMoved(0, {70, 60})});
    EXPECT_EQ(mouse(), Vector2(70, 60));
    // The lift of the second finger must not release button 0, which belongs to the first.
    frame({InputEvent::touchEnded(1, {420, 400})});
    EXPECT_EQ(mouseFlags(0), "H--");
    frame({InputEvent::touchEnded(0, {80, 65})});
    EXPECT_EQ(mouseFlags(0), "--U");
    EXPECT_EQ(mouse(), Vector2(80, 65));
}

TEST_F(InputTest, WithSimulationOffTouchesLeaveTheMouseAlone) {
    Input::setSimulateMouseWithTouches(false);
    // Puts the mouse at a known place away from the origin, so the later check can tell that the
    // touches did not move it.
    frame({InputEvent::mouseMove({1, 2})});
    frame({InputEvent::touchBegan(0, {50, 60})});
    EXPECT_EQ(mouseFlags(0), "---");
    // A move and a lift fit in one frame, and the lift decides the phase that shows.
    frame({InputEvent::touchMoved(0, {70, 60}), InputEvent::touchEnded(0, {70, 60})});
    EXPECT_EQ(mouseFlags(0), "---");
    EXPECT_EQ(mouse(), Vector2(1, 2));
    EXPECT_EQ(touchPhases(), "0E");
    // Without the mouse to hold it back, a touch still lands before it lifts.
    frame({InputEvent::touchBegan(1, {5, 5}), InputEvent::touchEnded(1, {5, 5})});
    EXPECT_EQ(touchPhases(), "1B");
    frame();
    EXPECT_EQ(touchPhases(), "1E");
}

TEST_F(InputTest, SwitchingSimulationOffMidPressLetsThatTouchFinishIt) {
    frame({InputEvent::touchBegan(0, {50, 60})});
    // The switch governs touches that land later. If it also cut off the touch already driving
    // button 0, nothing would release the button and it would stay held.
    Input::setSimulateMouseWithTouches(false);
    frame({InputEvent::touchEnded(0, {50, 60})});
    EXPECT_EQ(mouseFlags(0), "--U");
    frame({InputEvent::touchBegan(0, {50, 60})});
    EXPECT_EQ(mouseFlags(0), "---");
}

TEST_F(InputTest, AxesFollowArrowsAndLetters) {
    // Copying a Case would not copy its keys, because an initializer_list only refers to them. The
    // loop therefore takes each one by reference from the array that keeps them alive.
    struct Case {
        std::initializer_list<KeyCode> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel, so S with the up arrow gives 0, and two keys for the same direction do
    // not add up, so the left arrow with A gives -1 and not -2.
    const Case cases[] = {
        {{}, 0, 0},
        {{KeyCode::RightArrow}, 1, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::W, KeyCode::D}, 1, 1},
        {{KeyCode::DownArrow}, 0, -1},
        {{KeyCode::S, KeyCode::UpArrow}, 0, 0},
        {{KeyCode::LeftArrow, KeyCode::A, KeyCode::W}, -1, 1},
    };
    for (const Case& c : cases) {
        for (KeyCode key : c.held)
            Input::queueEvent(InputEvent::keyDown(key));
        frame();
        // Exact comparison works because the axis reaches its full value in the frame of the
        // press, with no easing in.
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
        // Lets go of the keys so the next case starts with none held.
        for (KeyCode key : c.held)
            Input::queueEvent(InputEvent::keyUp(key));
        frame();
    }
}

TEST_F(InputTest, WheelTurnsLastOneFrame) {
    // Turns within a frame add up: (0, 1) and (0.5, 2) make (0.5, 3). The axis reports a tenth of
    // the vertical part, 0.3.
    frame({InputEvent::wheel({0, 1}), InputEvent::wheel({0.5f, 2})});
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.5f, 3));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
    frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, NonsenseIsRefusedWithAnError) {
    const float inf = std::numeric_limits<float>::infinity();
    Input::queueEvent(InputEvent::mouseDown(3, {1, 1}));
    Input::queueEvent(InputEvent::keyDown(KeyCode::None));
    Input::queueEvent(InputEvent::keyDown(static_cast<KeyCode>(9999)));
    Input::queueEvent(InputEvent::mouseMove({inf, 0}));
    Input::queueEvent(InputEvent::wheel({0, inf}));
    // No frame has run yet, so these five are turned away while being queued. Taking the errors
    // also empties the list for the checks below.
    EXPECT_EQ(takeErrors().size(), 5u);
    frame({InputEvent::touchMoved(4, {1, 1}), InputEvent::touchEnded(5, {1, 1})});
    EXPECT_THAT(takeErrors(),
                ::testing::ElementsAre(::testing::HasSubstr("finger 4 moved while not down"),
                                       ::testing::HasSubstr("finger 5 lifted while not down")));
    EXPECT_EQ(mouse(), Vector2(0, 0)) << "the refused events changed nothing";
    EXPECT_EQ(mouseFlags(0), "---");
    frame({InputEvent::touchBegan(2, {1, 1})});
    // Finger 2 is already down, so the second landing is refused and its position stays at (1, 1).
    frame({InputEvent::touchBegan(2, {9, 9})});
    EXPECT_THAT(takeErrors(), ::testing::ElementsAre(::testing::HasSubstr("landed again")));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));

    // One touch exists, so index 1 is past the end and yields a touch whose finger id is -1.
    EXPECT_EQ(Input::GetTouch(1).fingerId, -1);
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetMouseButtonDown(5));
    // The unknown axis is read twice, yet the list below holds one error for it: it is reported
    // once, not at every read.
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_THAT(takeErrors(), ::testing::ElementsAre(::testing::HasSubstr("GetTouch(1)"),
                                                     ::testing::HasSubstr("mouse button -1"),
                                                     ::testing::HasSubstr("mouse button 5"),
                                                     ::testing::HasSubstr("\"Jump\"")));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));
}

TEST_F(InputTest, ResetForgetsEverything) {
    // Moves the setting off its default, so the check after the reset proves that it was restored.
    Input::setSimulateMouseWithTouches(false);
    frame({InputEvent::mouseDown(1, {3, 3}), InputEvent::keyDown(KeyCode::L),
           InputEvent::touchBegan(0, {4, 4})});
    // Leaves an event waiting in the queue. Were it to outlive the reset, the next frame would
    // move the mouse to (3, 3).
    Input::queueEvent(InputEvent::mouseUp(1, {3, 3}));
    Input::reset();
    EXPECT_TRUE(Input::simulateMouseWithTouches());
    frame();
    EXPECT_EQ(mouseFlags(1), "---");
    EXPECT_EQ(keyFlags(KeyCode::L), "---");
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(mouse(), Vector2(0, 0));
}

TEST_F(InputTest, KeyNamesReadAsScriptsWriteThem) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    // Names match exactly and in lower case: "W" is unknown, function keys stop at f12, and the
    // zero in "f05" spoils it. Each entry spells out Case because the loop must deduce one element
    // type from the braces.
    for (const Case& c :
         {Case{"escape", KeyCode::Escape}, Case{"1", KeyCode::Alpha1}, Case{"0", KeyCode::Alpha0},
          Case{"w", KeyCode::W}, Case{"l", KeyCode::L}, Case{"f5", KeyCode::F5},
          Case{"f12", KeyCode::F12}, Case{"up", KeyCode::UpArrow},
          Case{"left shift", KeyCode::LeftShift}, Case{"f0", KeyCode::None},
          Case{"f13", KeyCode::None}, Case{"f05", KeyCode::None}, Case{"W", KeyCode::None},
          Case{"", KeyCode::None}}) {
        EXPECT_EQ(keyCodeFromName(c.name), c.key) << c.name;
    }
}

// The game chooses its mouse-only paths by the pointer in use: the latest mouse or touch event
// decides, keys change nothing, and a touch that also drives the mouse is still a touch.
TEST_F(InputTest, ThePointerIsAMouseAfterAMouseEventAndNotAfterATouch) {
    struct Case {
        InputEvent event;
        bool mouse;
    };
    EXPECT_FALSE(Input::pointerIsMouse()) << "before any pointer";
    // The rows run in order on one state, so a row for a key expects whatever the pointer event
    // before it left: false after the touch, true after the wheel.
    const Case cases[] = {
        {InputEvent::mouseMove({10, 10}), true},    {InputEvent::touchBegan(0, {5, 5}), false},
        {InputEvent::keyDown(KeyCode::W), false},   {InputEvent::touchEnded(0, {5, 5}), false},
        {InputEvent::wheel({0, 1}), true},          {InputEvent::keyUp(KeyCode::W), true},
        {InputEvent::touchBegan(1, {7, 7}), false}, {InputEvent::touchCanceled(1, {7, 7}), false},
        {InputEvent::mouseDown(1, {20, 20}), true}, {InputEvent::mouseUp(1, {20, 20}), true},
    };
    for (const Case& c : cases) {
        frame({c.event});
        EXPECT_EQ(Input::pointerIsMouse(), c.mouse) << static_cast<int>(c.event.type);
    }
}

}  // namespace
