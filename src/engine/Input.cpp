/*
 * Turns queued platform events into per-frame state for the mouse, touches and keys, and answers
 * the game's queries from it. Events are checked once on entry by queueEvent, so the code that
 * applies them indexes its arrays without checking again. Each frame beginFrame clears what lasted
 * one frame, then hands events in order to apply() until one returns false; that event and those
 * behind it stay queued. This relies on a handler changing nothing before it returns false, since
 * the same event is applied again next frame. Touches can also drive mouse button 0, through the
 * same switches that real mouse events use.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"

namespace {

constexpr int kMouseButtonCount = 3;

// A button or key: whether it is held, and whether it went down or up this frame.
struct Switch {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct InputState {
    std::vector<InputEvent> queue;
    std::vector<Touch> touches;
    std::array<Switch, kMouseButtonCount> buttons{};
    std::array<Switch, kKeyCodeCount> keys{};
    Vector2 mousePosition{0.0f};
    Vector2 scrollDelta{0.0f};
    std::optional<int> mouseFinger;  // the touch pressing mouse button 0, while it is down
    bool simulateMouse = true;
    bool pointerIsMouse = false;            // what the latest pointer event came from
    std::vector<std::string> reportedAxes;  // unknown axis names already logged
};

// The single state behind the static Input functions, built on first use.
InputState& state() {
    static InputState input;
    return input;
}

// A switch that changed one way this frame waits for the next frame to change back.
bool canPress(const Switch& s) {
    return !s.up;
}
bool canRelease(const Switch& s) {
    return !s.down;
}
// Pressing a switch already held changes nothing, so a repeated key-down event does not raise
// `down` a second time. release() mirrors this for a switch that is not held.
void press(Switch& s) {
    if (s.held) return;
    s.held = true;
    s.down = true;
}
void release(Switch& s) {
    if (!s.held) return;
    s.held = false;
    s.up = true;
}

bool validButton(int button) {
    return button >= 0 && button < kMouseButtonCount;
}
// None is refused although it is a KeyCode, so an InputEvent whose key was never set cannot be
// queued as a key event.
bool validKey(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    return key != KeyCode::None && index < kKeyCodeCount;
}
// Indexes without a check: callers pass a key that validKey has accepted, either in readKey or
// when the event was queued.
Switch& keySwitch(KeyCode key) {
    return state().keys[static_cast<std::size_t>(key)];
}
const Switch* readKey(KeyCode key) {
    return validKey(key) ? &keySwitch(key) : nullptr;
}
const Switch* readButton(int button) {
    if (validButton(button)) return &state().buttons[static_cast<std::size_t>(button)];
    Debug::LogError("no mouse button " + std::to_string(button) + " (0 left, 1 right, 2 middle)");
    return nullptr;
}

bool finished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Finds at most one entry per finger, because beginTouch does not add a finger that is still
// listed. The pointer goes stale once the touch list grows or shrinks.
Touch* findTouch(int fingerId) {
    auto& touches = state().touches;
    const auto found = std::find_if(touches.begin(), touches.end(),
                                    [&](const Touch& t) { return t.fingerId == fingerId; });
    return found == touches.end() ? nullptr : &*found;
}

// Touches that lifted this frame are still listed but do not count as down.
bool anyFingerDown() {
    const auto& touches = state().touches;
    return std::any_of(touches.begin(), touches.end(),
                       [](const Touch& t) { return !finished(t.phase); });
}

void fingerError(int fingerId, const char* what) {
    Debug::LogError("input: finger " + std::to_string(fingerId) + " " + what);
}

bool pressButton(int button, Vector2 at) {
    auto& input = state();
    Switch& pressed = input.buttons[static_cast<std::size_t>(button)];
    // Tested before the position moves: a press that has to wait must not shift the pointer a
    // frame early.
    if (!canPress(pressed)) return false;
    input.mousePosition = at;
    press(pressed);
    return true;
}

bool releaseButton(int button, Vector2 at) {
    auto& input = state();
    Switch& released = input.buttons[static_cast<std::size_t>(button)];
    if (!canRelease(released)) return false;
    input.mousePosition = at;
    release(released);
    return true;
}

bool beginTouch(const InputEvent& event) {
    auto& input = state();
    if (const Touch* existing = findTouch(event.fingerId)) {
        // The finger's previous touch lifted this frame and is still on show, so the new landing
        // waits until startFrame has removed it.
        if (finished(existing->phase)) return false;
        fingerError(event.fingerId, "landed again without lifting; ignored");
        return true;
    }
    const bool drivesMouse = input.simulateMouse && !input.mouseFinger && !anyFingerDown();
    // Must come before the touch is added; otherwise the retry next frame would find the finger
    // listed and report a second landing. Example: finger 1, driving the mouse, lifts and finger 2
    // lands in the same batch. Button 0 then has `up` set, so finger 2 waits one frame and presses
    // it then.
    if (drivesMouse && !canPress(input.buttons[0])) return false;
    input.touches.push_back(
        Touch{event.fingerId, event.position, Vector2(0.0f), TouchPhase::Began});
    if (!drivesMouse) return true;
    input.mouseFinger = event.fingerId;
    // Cannot fail here, because canPress was already tested for this button above.
    return pressButton(0, event.position);
}

bool moveTouch(const InputEvent& event) {
    auto& input = state();
    Touch* touch = findTouch(event.fingerId);
    if (!touch || finished(touch->phase)) {
        fingerError(event.fingerId, "moved while not down; ignored");
        return true;
    }
    const Vector2 step = event.position - touch->position;
    // Adds up over the frame: moves from x 10 to 13 and then to 18 leave a delta of 8.
    touch->deltaPosition += step;
    touch->position = event.position;
    // A touch that landed this frame stays Began even if it moves, so readers do not miss the
    // landing. A move to the same spot leaves a resting touch Stationary.
    if (touch->phase != TouchPhase::Began && step != Vector2(0.0f))
        touch->phase = TouchPhase::Moved;
    if (input.mouseFinger == event.fingerId) input.mousePosition = event.position;
    return true;
}

bool endTouch(const InputEvent& event) {
    auto& input = state();
    Touch* touch = findTouch(event.fingerId);
    if (!touch || finished(touch->phase)) {
        fingerError(event.fingerId, "lifted while not down; ignored");
        return true;
    }
    const bool drivesMouse = input.mouseFinger == event.fingerId;
    // The landing has to be seen for a frame first; next frame startFrame has made the touch
    // Stationary and the lift goes through.
    if (touch->phase == TouchPhase::Began) return false;
    // Also decided before the touch changes: once marked Ended, a retried lift would be reported
    // as coming from a finger that is not down.
    if (drivesMouse && !canRelease(input.buttons[0])) return false;
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    touch->phase =
        event.type == InputEventType::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
    if (!drivesMouse) return true;
    input.mouseFinger.reset();
    // If a mouse event has already let go of button 0, this moves the pointer but raises no second
    // `up`.
    return releaseButton(0, event.position);
}

bool changeKey(KeyCode key, bool down) {
    Switch& changed = keySwitch(key);
    if (down ? !canPress(changed) : !canRelease(changed)) return false;
    down ? press(changed) : release(changed);
    return true;
}

bool isTouchEvent(InputEventType type) {
    return type == InputEventType::TouchBegan || type == InputEventType::TouchMoved ||
           type == InputEventType::TouchEnded || type == InputEventType::TouchCanceled;
}

bool isMouseEvent(InputEventType type) {
    return type == InputEventType::MouseMove || type == InputEventType::MouseButtonDown ||
           type == InputEventType::MouseButtonUp || type == InputEventType::MouseWheel;
}

// Sees only the types of applied events, so a touch pressing button 0 still counts as a touch. Key
// events leave the answer as it was.
void notePointer(InputEventType type) {
    if (isTouchEvent(type)) state().pointerIsMouse = false;
    if (isMouseEvent(type)) state().pointerIsMouse = true;
}

// Applies one event; false when it has to wait for the next frame.
bool apply(const InputEvent& event) {
    auto& input = state();
    switch (event.type) {
        case InputEventType::MouseMove:
            input.mousePosition = event.position;
            return true;
        case InputEventType::MouseButtonDown:
            return pressButton(event.button, event.position);
        case InputEventType::MouseButtonUp:
            return releaseButton(event.button, event.position);
        case InputEventType::MouseWheel:
            input.scrollDelta += event.scroll;
            return true;
        case InputEventType::TouchBegan:
            return beginTouch(event);
        case InputEventType::TouchMoved:
            return moveTouch(event);
        case InputEventType::TouchEnded:
        case InputEventType::TouchCanceled:
            return endTouch(event);
        case InputEventType::KeyDown:
            return changeKey(event.key, true);
        case InputEventType::KeyUp:
            return changeKey(event.key, false);
    }
    // A type outside the list counts as applied, so it leaves the queue instead of blocking it.
    return true;
}

bool finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Why the event cannot be queued, or nullptr when it can.
const char* eventFault(const InputEvent& event) {
    // Each type is checked for the fields it uses: wheel and key events return early because their
    // position is not read, while the rest fall through to the position check. A NaN let in here
    // would stay in the pointer position or spoil the frame's scroll sum.
    switch (event.type) {
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp:
            if (!validButton(event.button)) return "no such mouse button";
            break;
        case InputEventType::MouseWheel:
            if (!finite(event.scroll)) return "the wheel turn is not a finite number";
            return nullptr;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            return validKey(event.key) ? nullptr : "no such key";
        default:
            break;
    }
    return finite(event.position) ? nullptr : "the position is not a finite number";
}

void startFrame(InputState& input) {
    // Finished touches go first: the loop below makes every remaining touch Stationary, which
    // would hide that a finger had lifted and keep its touch listed.
    std::erase_if(input.touches, [](const Touch& t) { return finished(t.phase); });
    for (Touch& touch : input.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2(0.0f);
    }
    for (Switch& s : input.buttons)
        s.down = s.up = false;
    for (Switch& s : input.keys)
        s.down = s.up = false;
    input.scrollDelta = Vector2(0.0f);
}

// Two keys for the same direction count once, and opposite directions cancel: Right with D gives
// 1, Right with A gives 0.
float keyAxis(KeyCode positive, KeyCode positiveAlt, KeyCode negative, KeyCode negativeAlt) {
    float value = 0.0f;
    if (Input::GetKey(positive) || Input::GetKey(positiveAlt)) value += 1.0f;
    if (Input::GetKey(negative) || Input::GetKey(negativeAlt)) value -= 1.0f;
    return value;
}

void reportUnknownAxis(std::string_view axisName) {
    auto& reported = state().reportedAxes;
    if (std::find(reported.begin(), reported.end(), axisName) != reported.end()) return;
    // Stores its own copy of the name, since the caller's view may not outlive the call.
    reported.emplace_back(axisName);
    Debug::LogError("input axis \"" + std::string(axisName) +
                    "\" is not set up (Horizontal, Vertical or Mouse ScrollWheel)");
}

}  // namespace

void Input::queueEvent(const InputEvent& event) {
    if (const char* fault = eventFault(event)) {
        Debug::LogError(std::string("input event refused: ") + fault);
        return;
    }
    state().queue.push_back(event);
}

int Input::touchCount() {
    return static_cast<int>(state().touches.size());
}

std::span<const Touch> Input::touches() {
    // A view of the live list, not a copy: do not keep it past the next beginFrame or reset, which
    // can change the list underneath it.
    return state().touches;
}

Touch Input::GetTouch(int index) {
    if (index >= 0 && index < touchCount()) return state().touches[static_cast<std::size_t>(index)];
    Debug::LogError("GetTouch(" + std::to_string(index) + "): there are " +
                    std::to_string(touchCount()) + " touches this frame");
    return Touch{};
}

bool Input::GetMouseButton(int button) {
    const Switch* s = readButton(button);
    return s && s->held;
}

bool Input::GetMouseButtonDown(int button) {
    const Switch* s = readButton(button);
    return s && s->down;
}

bool Input::GetMouseButtonUp(int button) {
    const Switch* s = readButton(button);
    return s && s->up;
}

Vector3 Input::mousePosition() {
    return Vector3(state().mousePosition, 0.0f);
}

Vector2 Input::mouseScrollDelta() {
    return state().scrollDelta;
}

bool Input::GetKey(KeyCode key) {
    const Switch* s = readKey(key);
    return s && s->held;
}

bool Input::GetKeyDown(KeyCode key) {
    const Switch* s = readKey(key);
    return s && s->down;
}

bool Input::GetKeyUp(KeyCode key) {
    const Switch* s = readKey(key);
    return s && s->up;
}

float Input::GetAxis(std::string_view axisName) {
    if (axisName == "Horizontal") {
        return keyAxis(KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
    }
    if (axisName == "Vertical") {
        return keyAxis(KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
    }
    if (axisName == "Mouse ScrollWheel") return state().scrollDelta.y * kScrollAxisPerNotch;
    reportUnknownAxis(axisName);
    return 0.0f;
}

bool Input::simulateMouseWithTouches() {
    return state().simulateMouse;
}

void Input::setSimulateMouseWithTouches(bool simulate) {
    state().simulateMouse = simulate;
}

bool Input::pointerIsMouse() {
    return state().pointerIsMouse;
}

void Input::beginFrame() {
    auto& input = state();
    // Has to run before the queue is applied, because it clears the flags and finished touches
    // that made an event wait. The first queued event therefore always goes through, and the queue
    // cannot stall. Example: key down, key up, mouse move queued together apply the key down in
    // one frame, then the key up and the move in the next.
    startFrame(input);
    std::size_t applied = 0;
    while (applied < input.queue.size() && apply(input.queue[applied]))
        notePointer(input.queue[applied++].type);
    input.queue.erase(input.queue.begin(), input.queue.begin() + static_cast<long>(applied));
}

void Input::reset() {
    // Also forgets which unknown axis names were logged, so each is reported once more.
    state() = InputState{};
}
