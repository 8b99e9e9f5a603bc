/*
 * Keeps the check mark in step with the stored state, on each change and on enabling.
 */
#include "engine/UICheckbox.h"

#include "engine/FieldVisitor.h"
#include "engine/UISprite.h"

void UICheckbox::setChecked(bool checked) {
    if (checked == mChecked) return;
    // State and mark change before the message, so a receiver reads the new value.
    mChecked = checked;
    showMark();
    SendMessage("OnActivate", checked);
}

void UICheckbox::OnEnable() {
    UIControl::OnEnable();
    showMark();
}

void UICheckbox::showMark() const {
    if (UISprite* mark = checkSprite.get()) mark->setEnabled(mChecked);
}

void UICheckbox::describe(FieldVisitor& fields) const {
    fields.field("isChecked", mChecked);
}
