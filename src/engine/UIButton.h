// A control that is clicked. A click sends OnClick (no argument, no receiver needed) to its
// object; a disabled button lets the pointer through and shows its disabled tint.
//
// The tints multiply the colour of every widget on its object, so colours the game sets survive
// hovering and pressing: normal when idle, hover while the mouse is over it, pressed while a
// pointer that pressed it is over it, disabled while isEnabled is false.
#pragma once

#include "engine/Color.h"
#include "engine/UIControl.h"

class UIButton : public UIControl {
  public:
    bool isEnabled = true;
    Color defaultColor = Color::white();
    Color hover = Color(1.15f, 1.15f, 1.15f, 1.0f);
    Color pressed = Color(0.75f, 0.75f, 0.75f, 1.0f);
    Color disabledColor = Color(0.5f, 0.5f, 0.5f, 0.7f);

    // The tint for its state now.
    Color tint() const;

    void describe(FieldVisitor& fields) const override;
};
