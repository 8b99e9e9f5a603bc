/*
 * Turns the frame's mouse and touch input into OnHover, OnPress and OnClick messages for control
 * objects. dispatch() drives it: anchors settle first, then the mouse and then the touches each
 * find what lies under them and run the same press and release steps. The pointer state lives in
 * one static record that survives between frames, because a release must be matched with the press
 * that began it. While a pop-up list is open, presses go to its items instead of to Raycast. The
 * static queries read that same record, so message handlers see the state as of that moment.
 */
#include "engine/UICamera.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UIAnchor.h"
#include "engine/UIControl.h"
#include "engine/UIPopupList.h"

namespace {

struct Pointer {
    int fingerId = -1;  // touches only
    bool held = false;
    bool consumed = false;         // its press started on the UI
    // Touches fill this in too, but without sending OnHover.
    Ref<GameObject> over;          // the control object under it now
    Ref<GameObject> pressed;       // the control object its press started on
    Ref<UIPopupList> pressedList;  // the open list its press started on, with the item
    // -1 unless the press began on a list item; release() tests this number to choose between the
    // list path and the object path.
    int pressedItem = -1;
};

struct CameraState {
    Pointer mouse;
    std::vector<Pointer> touches;   // the fingers that are down, in the order they landed
    bool mouseEchoesTouch = false;  // the held mouse button is a touch's simulated press
    bool lastPressConsumed = false;
};

CameraState& state() {
    static CameraState camera;
    return camera;
}

Vector2 mousePoint() {
    const Vector3 mouse = Input::mousePosition();
    return Vector2(mouse.x, mouse.y);
}

// While a list is open only its items are under the pointer.
GameObject* objectAt(Vector2 point) {
    if (UIPopupList* list = UIPopupList::openList())
        return list->itemAt(point) >= 0 ? &list->gameObject() : nullptr;
    return UICamera::Raycast(point);
}

// Stores the new object before sending, so a handler that asks hoveredObject() or isHovered()
// already sees the change.
void setOver(Pointer& pointer, GameObject* object, bool sendHover) {
    if (pointer.over.get() == object) return;
    const Ref<GameObject> previous = pointer.over;
    pointer.over = Ref<GameObject>(object);
    if (!sendHover) return;
    if (previous) previous->SendMessage("OnHover", false);
    if (object) object->SendMessage("OnHover", true);
}

void press(Pointer& pointer, Vector2 at) {
    pointer.held = true;
    pointer.pressed = nullptr;
    pointer.pressedList = nullptr;
    pointer.pressedItem = -1;
    // An open list takes the press even outside its items: that press closes the list and counts
    // as consumed, but no object under it gets OnPress.
    if (UIPopupList* list = UIPopupList::openList()) {
        pointer.pressedItem = list->itemAt(at);
        if (pointer.pressedItem >= 0) {
            pointer.pressedList = Ref<UIPopupList>(list);
        } else {
            list->close();
        }
        pointer.consumed = true;
        state().lastPressConsumed = true;
        return;
    }
    GameObject* target = UICamera::Raycast(at);
    pointer.consumed = target != nullptr;
    state().lastPressConsumed = pointer.consumed;
    if (!target) return;
    // Recorded before the message so that isPressed() is already true inside the OnPress handler;
    // the callers set `over` beforehand for the same reason.
    pointer.pressed = Ref<GameObject>(target);
    target->SendMessage("OnPress", true);
}

void releaseOnList(Pointer& pointer, Vector2 at, bool canceled) {
    UIPopupList* list = pointer.pressedList.get();
    const int item = pointer.pressedItem;
    pointer.pressedList = nullptr;
    pointer.pressedItem = -1;
    // The item must match the one pressed: down on item 2 and up on item 3 picks nothing. A list
    // closed in between gives -1, which never equals a pressed item.
    if (!canceled && list && list->itemAt(at) == item) list->pick(item);
}

void release(Pointer& pointer, Vector2 at, bool canceled) {
    if (!pointer.held) return;
    pointer.held = false;
    if (pointer.pressedItem >= 0) return releaseOnList(pointer, at, canceled);
    const Ref<GameObject> target = pointer.pressed;
    pointer.pressed = nullptr;
    if (!target) return;
    target->SendMessage("OnPress", false);
    // The target is checked again because its OnPress(false) handler may have destroyed it. A
    // fresh Raycast is used since `over` is already null for a touch that ended.
    if (!canceled && target && UICamera::Raycast(at) == target.get()) UICamera::click(*target);
}

// A touch that lands while no other finger is down presses mouse button 0 at the same spot in the
// same frame; that press is the touch's, not a second one.
bool echoesTouch(Vector2 at) {
    if (!Input::simulateMouseWithTouches()) return false;
    return std::any_of(Input::touches().begin(), Input::touches().end(), [&](const Touch& t) {
        return t.phase == TouchPhase::Began && t.position == at;
    });
}

void highlight(Vector2 at) {
    if (UIPopupList* list = UIPopupList::openList()) {
        // Off the items the last highlight stays, since -1 is not passed on.
        if (const int item = list->itemAt(at); item >= 0) list->setHighlight(item);
    }
}

void updateMouse() {
    CameraState& camera = state();
    const Vector2 at = mousePoint();
    if (Input::GetMouseButtonDown(0)) camera.mouseEchoesTouch = echoesTouch(at);
    // Read before the button-up line clears the flag, so the frame that ends an echoed press is
    // skipped as well.
    const bool echo = camera.mouseEchoesTouch;
    if (Input::GetMouseButtonUp(0)) camera.mouseEchoesTouch = false;
    if (echo || Input::touchCount() > 0) {
        setOver(camera.mouse, nullptr, true);
        return;
    }
    // Hover comes first, then press, then release, so a button that goes down and up within one
    // frame still makes a full click.
    setOver(camera.mouse, objectAt(at), true);
    highlight(at);
    if (Input::GetMouseButtonDown(0)) press(camera.mouse, at);
    if (Input::GetMouseButtonUp(0)) release(camera.mouse, at, false);
}

Pointer* findPointer(int fingerId) {
    for (Pointer& pointer : state().touches) {
        if (pointer.fingerId == fingerId) return &pointer;
    }
    return nullptr;
}

void updateTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        Pointer& pointer = state().touches.emplace_back();
        pointer.fingerId = touch.fingerId;
        setOver(pointer, objectAt(touch.position), false);
        press(pointer, touch.position);
        return;
    }
    Pointer* pointer = findPointer(touch.fingerId);
    // A finger whose Began was not seen here has no entry and is ignored.
    if (!pointer) return;
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    setOver(*pointer, ended ? nullptr : objectAt(touch.position), false);
    highlight(touch.position);
    if (ended) release(*pointer, touch.position, touch.phase == TouchPhase::Canceled);
}

void updateTouches() {
    for (const Touch& touch : Input::touches())
        updateTouch(touch);
    // Ended fingers are removed only after the loop, so erasing never shifts entries while
    // updateTouch() holds a pointer to one.
    std::erase_if(state().touches, [](const Pointer& pointer) { return !pointer.held; });
}

bool pressedAndOver(const Pointer& pointer, const GameObject& object) {
    return pointer.held && pointer.pressed.get() == &object && pointer.over.get() == &object;
}

}  // namespace

void UICamera::click(GameObject& object) {
    const Ref<GameObject> target(object);
    for (UIControl* control : object.GetComponents<UIControl>()) {
        // Asked anew for each control, because an earlier onClick() may have changed whether the
        // next one accepts the pointer.
        if (control->acceptsPointer()) control->onClick();
    }
    if (target) target->SendMessage("OnClick");
}

GameObject* UICamera::hoveredObject() {
    const CameraState& camera = state();
    if (GameObject* mouse = camera.mouse.over.get()) return mouse;
    // Newest finger first: with two fingers on controls, the one that landed last is reported.
    for (auto it = camera.touches.rbegin(); it != camera.touches.rend(); ++it) {
        if (GameObject* touched = it->over.get()) return touched;
    }
    return nullptr;
}

bool UICamera::isPressOverUI() {
    const CameraState& camera = state();
    if (camera.mouse.held && camera.mouse.consumed) return true;
    return std::any_of(camera.touches.begin(), camera.touches.end(),
                       [](const Pointer& p) { return p.held && p.consumed; });
}

bool UICamera::lastPressConsumed() {
    return state().lastPressConsumed;
}

GameObject* UICamera::Raycast(Vector2 screenPoint) {
    GameObject* best = nullptr;
    UIOrder bestOrder;
    for (const Ref<UIControl>& ref : UIControl::enabledControls()) {
        const UIControl* control = ref.get();
        if (!control || !control->hitRect().Contains(screenPoint)) continue;
        if (!control->acceptsPointer() || control->gameObject().destroyRequested()) continue;
        const UIOrder order = control->order();
        // Equal orders do not skip, so on a tie the control later in the enabled list wins: with
        // ranks 1, 2, 2 the third is returned.
        if (best && order < bestOrder) continue;
        best = &control->gameObject();
        bestOrder = order;
    }
    return best;
}

bool UICamera::isHovered(const GameObject& object) {
    return state().mouse.over.get() == &object;
}

// Dragging off the object makes this false while the pointer is still held, and dragging back
// makes it true again.
bool UICamera::isPressed(const GameObject& object) {
    const CameraState& camera = state();
    if (pressedAndOver(camera.mouse, object)) return true;
    return std::any_of(camera.touches.begin(), camera.touches.end(),
                       [&](const Pointer& p) { return pressedAndOver(p, object); });
}

void UICamera::dispatch() {
    // Runs first so that hit areas match the current screen size before any pointer is tested.
    UIAnchor::applyAll();
    updateMouse();
    updateTouches();
}

void UICamera::reset() {
    // Drops everything silently: no OnHover(false) or OnPress(false) goes out, and
    // lastPressConsumed() returns to false.
    state() = CameraState{};
}
