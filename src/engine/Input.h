// Pointer, touch and keyboard state for the current frame.
//
// Everything comes from one queue of platform events: the window layer and the scenario harness
// only call Input::queueEvent, and the frame loop applies the queue at the start of each frame.
// So GetMouseButtonDown, GetMouseButtonUp, GetKeyDown, GetKeyUp and mouseScrollDelta last exactly
// the frame the event was applied in, and a touch shows TouchPhase::Began in the frame its finger
// lands, Moved or Stationary while it is held, Ended (or Canceled) in the frame it lifts, and is
// gone the frame after. When one frame's events would press and release the same button, key or
// finger, the queue stops at the second change and the rest waits for the next frame, so every
// press is seen for at least one frame, in order.
//
// Positions are pixels with the origin at the bottom left of the screen, as Screen sizes it.
#pragma once

#include <span>
#include <string_view>

#include "engine/KeyCode.h"
#include "engine/MathTypes.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;            // stable while the finger is down; reused after it lifts
    Vector2 position{0.0f};       // pixels, origin bottom left
    Vector2 deltaPosition{0.0f};  // movement since the previous frame, pixels
    TouchPhase phase = TouchPhase::Canceled;
};

enum class InputEventType {
    MouseMove,
    MouseButtonDown,
    MouseButtonUp,
    MouseWheel,
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCanceled,
    KeyDown,
    KeyUp,
};

// One thing the platform saw happen. Build them with the named constructors.
struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    Vector2 position{0.0f};  // mouse and touch events: pixels, origin bottom left
    int button = 0;          // mouse buttons: 0 left, 1 right, 2 middle
    int fingerId = 0;        // touch events
    Vector2 scroll{0.0f};    // wheel: notches turned, +y away from the user
    KeyCode key = KeyCode::None;

    static InputEvent mouseMove(Vector2 at) {
        return {.type = InputEventType::MouseMove, .position = at};
    }
    static InputEvent mouseDown(int button, Vector2 at) {
        return {.type = InputEventType::MouseButtonDown, .position = at, .button = button};
    }
    static InputEvent mouseUp(int button, Vector2 at) {
        return {.type = InputEventType::MouseButtonUp, .position = at, .button = button};
    }
    static InputEvent wheel(Vector2 notches) {
        return {.type = InputEventType::MouseWheel, .scroll = notches};
    }
    static InputEvent touchBegan(int finger, Vector2 at) {
        return {.type = InputEventType::TouchBegan, .position = at, .fingerId = finger};
    }
    static InputEvent touchMoved(int finger, Vector2 at) {
        return {.type = InputEventType::TouchMoved, .position = at, .fingerId = finger};
    }
    static InputEvent touchEnded(int finger, Vector2 at) {
        return {.type = InputEventType::TouchEnded, .position = at, .fingerId = finger};
    }
    static InputEvent touchCanceled(int finger, Vector2 at) {
        return {.type = InputEventType::TouchCanceled, .position = at, .fingerId = finger};
    }
    static InputEvent keyDown(KeyCode pressed) {
        return {.type = InputEventType::KeyDown, .key = pressed};
    }
    static InputEvent keyUp(KeyCode released) {
        return {.type = InputEventType::KeyUp, .key = released};
    }
};

class Input {
  public:
    // The "Mouse ScrollWheel" axis per wheel notch, as Unity scales it.
    static constexpr float kScrollAxisPerNotch = 0.1f;

    // Queues an event for the next frame. One with no such mouse button or key is refused with
    // an error.
    static void queueEvent(const InputEvent& event);

    // Touches of this frame in the order their fingers landed.
    static int touchCount();
    static std::span<const Touch> touches();
    // Touch `index` of this frame; out of range logs an error and gives a Canceled touch with
    // finger -1.
    static Touch GetTouch(int index);

    // Mouse buttons 0 (left), 1 (right), 2 (middle); any other button is an error and false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Where the pointer last was, pixels, origin bottom left; z is 0.
    static Vector3 mousePosition();
    // Wheel notches turned this frame.
    static Vector2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // "Horizontal" (right or D +1, left or A -1) and "Vertical" (up or W +1, down or S -1),
    // -1..1 with no smoothing; "Mouse ScrollWheel", mouseScrollDelta().y scaled by
    // kScrollAxisPerNotch. Any other name logs an error, once per name, and gives 0.
    static float GetAxis(std::string_view axisName);

    // When on (the default), a touch that lands while no other finger is down also presses
    // mouse button 0 and moves the mouse position until it lifts. Switching it off leaves a
    // press already driven by a touch to end with that touch.
    static bool simulateMouseWithTouches();
    static void setSimulateMouseWithTouches(bool simulate);

    // Whether the latest pointer event applied came from a mouse rather than a finger; false
    // before any. Touches that press mouse button 0 for the mouse's readers do not count as one.
    static bool pointerIsMouse();

    // Application loop only: applies the events queued since the last frame.
    static void beginFrame();
    // Back to no pointer, no touches and no keys held, nothing queued, mouse simulation on.
    static void reset();
};
