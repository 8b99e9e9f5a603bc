// The UI's share of the pointer, each frame before gestures and the field see it.
//
// For the primary mouse button and for each touch: a press that starts on a control (a button,
// check box or pop-up list that accepts the pointer) belongs to the UI; that control's object
// gets OnPress(true), and OnPress(false) when the press ends. If it ends over the same object, that
// is a click: the object's controls react (a check box toggles, a pop-up list opens) and then the
// object gets OnClick. A press that ends elsewhere, or a touch that is cancelled, clicks nothing.
// The mouse also hovers: the object under it gets OnHover(true), and OnHover(false) once it leaves.
// A mouse press that is only a touch's echo (Input's mouse simulation) counts once, as the touch.
//
// The game asks isPressOverUI() or lastPressConsumed() to leave UI presses alone; gestures still
// report them.
#pragma once

#include "engine/MathTypes.h"

class GameObject;

class UICamera {
  public:
    // The control object under the mouse, or else under a held touch; null when none.
    static GameObject* hoveredObject();
    // Whether a press that started on the UI is held now.
    static bool isPressOverUI();
    // Whether the latest press, held or ended, started on the UI (an open pop-up list takes every
    // press).
    static bool lastPressConsumed();

    // The object of the top-most control that accepts the pointer at a screen point, leaving out
    // any open pop-up list; null when none.
    static GameObject* Raycast(Vector2 screenPoint);
    // Whether the mouse is over the object now.
    static bool isHovered(const GameObject& object);
    // Whether a pointer that pressed the object is held and over it now.
    static bool isPressed(const GameObject& object);

    // What a press released over `object` does: its controls that accept the pointer react, then
    // the object gets OnClick.
    static void click(GameObject& object);

    // Application loop only: anchors, then this frame's presses, releases and hovering.
    static void dispatch();
    // No pointers held, nothing hovered.
    static void reset();
};
