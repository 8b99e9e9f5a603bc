// Keeps its object at a point of the screen: a side or corner, moved by a fraction of the
// screen's size and then by virtual pixels. The point is set in its root's virtual pixels when
// the anchor is enabled and at the start of every frame's UI pointer dispatch, so layouts follow
// a change of screen size; the object's z stays as it is.
#pragma once

#include "engine/Component.h"
#include "engine/MathTypes.h"

class UIAnchor : public Component {
  public:
    enum class Side {
        BottomLeft,
        Left,
        TopLeft,
        Top,
        TopRight,
        Right,
        BottomRight,
        Bottom,
        Center
    };

    Side side = Side::Center;
    Vector2 relativeOffset{0.0f};  // fractions of the screen's width and height
    Vector2 offset{0.0f};          // virtual pixels, after the relative offset

    // Where the anchor puts its object, in its root's virtual pixels; (0, 0) without a root.
    Vector2 anchoredPosition() const;
    // Moves its object there now; does nothing without a root.
    void apply();
    // Applies every enabled anchor on an active object, parents before children.
    static void applyAll();

    void OnEnable() override;
    void OnDisable() override;
};
