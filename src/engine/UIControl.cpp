/*
 * Keeps the list of enabled controls that pointer dispatch searches, and answers where a control
 * is hit, how it ranks and whether it reacts. OnEnable and OnDisable maintain that list, so a
 * subclass overriding either must call the base version.
 */
#include "engine/UIControl.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/World.h"

namespace {

std::vector<Ref<UIControl>>& controls() {
    static std::vector<Ref<UIControl>> list;
    return list;
}

}  // namespace

Rect UIControl::hitRect() const {
    const UIRoot* root = GetComponentInParent<UIRoot>();
    if (!root) return Rect{};
    // Both sides must be positive; a size of (80, 0) falls back to the widget's rectangle.
    if (hitSize.x > 0.0f && hitSize.y > 0.0f)
        return root->screenRect(transform(), hitSize, Vector2(0.5f), hitCenter);
    const UIWidget* widget = GetComponent<UIWidget>();
    return widget ? widget->screenRect() : Rect{};
}

UIOrder UIControl::order() const {
    if (const UIWidget* widget = GetComponent<UIWidget>()) return widget->order();
    const UIPanel* panel = GetComponentInParent<UIPanel>();
    // Without a widget the control ranks by its panel's depth, or 0 without a panel.
    return UIOrder{panel ? panel->depth : 0, 0, instanceId()};
}

bool UIControl::acceptsPointer() const {
    if (!isActiveAndEnabled()) return false;
    // A disabled button silences every control on its object, not just itself.
    const UIButton* button = GetComponent<UIButton>();
    if (button && !button->isEnabled) return false;
    const UIRoot* root = GetComponentInParent<UIRoot>();
    return root && root->isActiveAndEnabled();
}

const std::vector<Ref<UIControl>>& UIControl::enabledControls() {
    return controls();
}

void UIControl::OnEnable() {
    controls().emplace_back(this);
}

void UIControl::OnDisable() {
    std::erase_if(controls(),
                  [this](const Ref<UIControl>& ref) { return !ref || ref.get() == this; });
}

namespace {

const UIControl* findControl(const GameObject& object, std::string_view name) {
    // Cuts off the whole subtree.
    if (!object.activeInHierarchy() || object.destroyRequested()) return nullptr;
    if (object.name() == name) {
        // A name match without a control does not end the search; the children are still tried.
        if (const UIControl* control = object.GetComponent<UIControl>()) return control;
    }
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        if (const UIControl* found = findControl(transform.GetChild(i).gameObject(), name))
            return found;
    }
    return nullptr;
}

}  // namespace

const UIControl* UIControl::findByName(std::string_view name) {
    for (const GameObject* root : World::roots()) {
        if (const UIControl* found = findControl(*root, name)) return found;
    }
    return nullptr;
}
