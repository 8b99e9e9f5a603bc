/*
 * Follows one pointer press at a time and turns it into drag and release callbacks. Each update
 * starts a press if none is held, works out where it is now, reports movement past the threshold,
 * and at its end reports the release and clears it. The press and the subscriber list live in one
 * shared state. Handlers may subscribe or unsubscribe while they run: additions then wait in a
 * pending list and removals only null the owner, and settle applies both after the walk.
 */
#include "engine/Gestures.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Input.h"

namespace {

enum class PressSource { None, Mouse, Touch };

struct Press {
    PressSource source = PressSource::None;
    int fingerId = 0;         // the finger of a touch press
    int button = 0;           // the mouse button of a mouse press: 0 or 1
    Vector2 start{0.0f};      // where it went down
    Vector2 last{0.0f};       // where it was at the end of the previous update
    bool dragging = false;    // it has moved more than the threshold from start
    bool multiTouch = false;  // a second finger came down while it was held
};

struct Subscription {
    Ref<Component> owner;  // null once unsubscribed or destroyed; the entry then goes
    Gestures::DragHandler onDrag;
    Gestures::ReleaseHandler onRelease;
};

struct GestureState {
    std::vector<Subscription> subscriptions;
    // Made by handlers during a dispatch; merged when it ends so the list being walked and the
    // handler being run stay put.
    std::vector<Subscription> pending;
    Press press;
    bool dispatching = false;
};

GestureState& state() {
    static GestureState gestures;
    return gestures;
}

// Owners are matched by address, so each has one entry. The reference points into the vector and
// is good only until the next insertion or erase.
Subscription& entryFor(const Ref<Component>& owner) {
    auto& list = state().subscriptions;
    const auto found = std::find_if(list.begin(), list.end(), [&](const Subscription& s) {
        return s.owner.get() == owner.get();
    });
    if (found != list.end()) return *found;
    return list.emplace_back(Subscription{owner, {}, {}});
}

// Copies over only the handlers that are set, so a release subscription leaves the owner's drag
// handler in place. An owner destroyed while its request was pending is dropped here.
void merge(Subscription&& made) {
    if (!made.owner) return;
    Subscription& entry = entryFor(made.owner);
    if (made.onDrag) entry.onDrag = std::move(made.onDrag);
    if (made.onRelease) entry.onRelease = std::move(made.onRelease);
}

void add(Subscription&& made) {
    if (!made.owner) {
        Debug::LogError("Gestures::subscribe: the owner is null or destroyed");
        return;
    }
    auto& gestures = state();
    if (gestures.dispatching) {
        gestures.pending.push_back(std::move(made));
        return;
    }
    merge(std::move(made));
}

// An owner that unsubscribes and subscribes again within one dispatch no longer matches its nulled
// entry: merging appends a new one, then the erase removes the old.
void settle() {
    auto& gestures = state();
    for (Subscription& made : gestures.pending)
        merge(std::move(made));
    gestures.pending.clear();
    std::erase_if(gestures.subscriptions, [](const Subscription& s) { return !s.owner; });
}

template <class Call>
void dispatch(Call call) {
    auto& gestures = state();
    gestures.dispatching = true;
    for (Subscription& subscription : gestures.subscriptions) {
        // Checked at each step, since an earlier handler in this same walk may have unsubscribed
        // or destroyed this owner.
        if (!subscription.owner) continue;
        try {
            call(subscription);
        } catch (const std::exception& error) {
            Debug::LogError(std::string("exception in a gesture handler: ") + error.what());
        }
    }
    gestures.dispatching = false;
    settle();
}

void reportDrag(const DragInfo& info) {
    dispatch([&](const Subscription& s) {
        if (s.onDrag) s.onDrag(info);
    });
}

void reportRelease(Vector2 position) {
    dispatch([&](const Subscription& s) {
        if (s.onRelease) s.onRelease(position);
    });
}

Vector2 mousePoint() {
    const Vector3 mouse = Input::mousePosition();
    return Vector2(mouse.x, mouse.y);
}

const Touch* findTouch(int fingerId) {
    for (const Touch& touch : Input::touches()) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

void startPress(Press& press) {
    for (const int button : {0, 1}) {
        if (!Input::GetMouseButtonDown(button)) continue;
        const Vector2 at = mousePoint();
        press = Press{PressSource::Mouse, 0, button, at, at};
        return;
    }
    // With two fingers down no press starts, and when one of them lifts the other is past Began,
    // so it cannot start one either.
    if (Input::touchCount() != 1) return;
    const Touch& touch = Input::touches()[0];
    if (touch.phase != TouchPhase::Began) return;
    press = Press{PressSource::Touch, touch.fingerId, 0, touch.position, touch.position};
}

// Where the press is this frame, and whether it ended in it.
struct PressState {
    Vector2 position;
    bool ended;
};

// A touch missing from this frame's list counts as ended at its last known position, so the
// release still has a place to report.
PressState follow(const Press& press) {
    if (press.source == PressSource::Mouse)
        return {mousePoint(), !Input::GetMouseButton(press.button)};
    const Touch* touch = findTouch(press.fingerId);
    if (!touch) return {press.last, true};
    const bool lifted = touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled;
    return {touch->position, lifted};
}

void reportMovement(Press& press, Vector2 position) {
    if (press.multiTouch || position == press.last) return;
    if (!press.dragging) {
        // With start at x=100, a move to 106 (6 pixels) reports nothing; a move on to 110 (10
        // pixels) starts the drag with a delta of 4, because last is already 106.
        if (glm::length(position - press.start) <= Gestures::kDragThreshold) return;
        press.dragging = true;
    }
    reportDrag(DragInfo{position, position - press.last});
}

}  // namespace

void Gestures::subscribe(Ref<Component> owner, DragHandler onDrag) {
    add(Subscription{std::move(owner), std::move(onDrag), {}});
}

void Gestures::subscribe(Ref<Component> owner, ReleaseHandler onRelease) {
    add(Subscription{std::move(owner), {}, std::move(onRelease)});
}

void Gestures::unsubscribe(const Component& owner) {
    auto& gestures = state();
    const auto owned = [&](const Subscription& s) { return s.owner.get() == &owner; };
    // Pending entries can go at once because nothing walks that list; the others are only nulled,
    // as a dispatch may be standing on one of them.
    std::erase_if(gestures.pending, owned);
    for (Subscription& subscription : gestures.subscriptions) {
        if (owned(subscription)) subscription.owner = nullptr;
    }
    if (!gestures.dispatching) settle();
}

bool Gestures::isDragging() {
    return state().press.dragging;
}

void Gestures::update() {
    Press& press = state().press;
    if (press.source == PressSource::None) startPress(press);
    if (press.source == PressSource::None) return;
    // Set before the movement is reported, so the very frame in which the second finger lands
    // already reports no drag.
    if (Input::touchCount() >= 2) press.multiTouch = true;
    const PressState now = follow(press);
    reportMovement(press, now.position);
    press.last = now.position;
    if (!now.ended) return;
    if (press.button == 0) reportRelease(now.position);
    // Cleared after the release handlers have run, because isDragging reads this press while they
    // do.
    press = Press{};
}

void Gestures::reset() {
    state() = GestureState{};
}
