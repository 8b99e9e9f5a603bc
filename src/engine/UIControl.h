// What the pointer can press: the common part of buttons, check boxes and pop-up lists.
//
// A control's object is hit where its hit area is: an explicit hitSize around its position, or
// else the rectangle of the widget on its object. Of all controls under a point the one on top
// wins, by the same order widgets draw in. UICamera delivers presses and clicks; see there.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Rect.h"
#include "engine/UIWidget.h"

class UIControl : public Component {
  public:
    Vector2 hitSize{0.0f};  // virtual pixels; zero: the widget's rectangle
    Vector2 hitCenter{
        0.0f};  // an explicit area's centre from the object's position, virtual pixels

    // The hit area in screen pixels; empty when it has no root, or neither a size nor a widget.
    Rect hitRect() const;
    // Which control is on top where hit areas overlap.
    UIOrder order() const;
    // Active, enabled, under an active root, and not on the object of a disabled button.
    bool acceptsPointer() const;
    // A click reached its object; called before the object gets OnClick.
    virtual void onClick() {}

    // The control on the first active object named `name` that carries one, roots in creation
    // order and each tree depth first; null when there is none.
    static const UIControl* findByName(std::string_view name);
    // Every enabled control on an active object, in the order they became so; entries may be null.
    static const std::vector<Ref<UIControl>>& enabledControls();

    void OnEnable() override;
    void OnDisable() override;
};
