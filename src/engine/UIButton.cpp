/*
 * Picks a button's tint by priority: disabled beats pressed, pressed beats hover, and the default
 * colour comes last.
 */
#include "engine/UIButton.h"

#include "engine/FieldVisitor.h"
#include "engine/UICamera.h"

Color UIButton::tint() const {
    if (!isEnabled) return disabledColor;
    if (UICamera::isPressed(gameObject())) return pressed;
    if (UICamera::isHovered(gameObject())) return hover;
    return defaultColor;
}

void UIButton::describe(FieldVisitor& fields) const {
    fields.field("isEnabled", isEnabled);
}
