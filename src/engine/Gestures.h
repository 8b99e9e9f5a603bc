// Drags and primary-button releases reported to subscribers.
//
// A press is mouse button 0 going down, else button 1 (the right button drags a selection box
// on a desktop), or, when neither does, a touch landing while it is the only one. The press becomes
// a drag once it has moved more than kDragThreshold pixels from where it went down; from then on
// each frame in which it moves reports one drag event, the first carrying that frame's movement, so
// the deltas of a drag add up to its movement since the frame it started. While two or more touches
// are down no drag is reported, and a press that saw a second finger reports none until it ends.
// Every end of a press but a right-button one is reported as a release with its position, after a
// drag too: the receiver decides what a release means.
//
// Subscriptions belong to a component and are dropped without a call once it is destroyed; a
// component subscribes when it becomes active and unsubscribes when it stops being active.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/MathTypes.h"

struct DragInfo {
    Vector2 pos{0.0f};    // where the pointer is now, pixels, origin bottom left
    Vector2 delta{0.0f};  // its movement in this step, pixels
};

class Gestures {
  public:
    using DragHandler = std::function<void(const DragInfo&)>;
    using ReleaseHandler = std::function<void(Vector2 position)>;

    // Pixels a press must move, strictly more than, to become a drag.
    static constexpr float kDragThreshold = 8.0f;

    // One drag and one release subscription per owner: subscribing again replaces the handler.
    // A null owner is refused with an error.
    static void subscribe(Ref<Component> owner, DragHandler onDrag);
    static void subscribe(Ref<Component> owner, ReleaseHandler onRelease);
    // Drops both of the owner's subscriptions; safe inside a handler.
    static void unsubscribe(const Component& owner);

    // Whether the current press has become a drag; inside release handlers, whether the press
    // that just ended had.
    static bool isDragging();

    // Application loop only: turns this frame's pointer state into gesture events.
    static void update();
    // Back to no press and no subscribers.
    static void reset();
};
