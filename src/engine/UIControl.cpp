#include "engine/UIControl.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"

namespace {

std::vector<Ref<UIControl>>& controls() {
    static std::vector<Ref<UIControl>> list;
    return list;
}

}  // namespace

Rect UIControl::hitRect() const {
    const UIRoot* root = GetComponentInParent<UIRoot>();
    if (!root) return Rect{};
    if (hitSize.x > 0.0f && hitSize.y > 0.0f)
        return root->screenRect(transform(), hitSize, Vector2(0.5f), hitCenter);
    const UIWidget* widget = GetComponent<UIWidget>();
    return widget ? widget->screenRect() : Rect{};
}

UIOrder UIControl::order() const {
    if (const UIWidget* widget = GetComponent<UIWidget>()) return widget->order();
    const UIPanel* panel = GetComponentInParent<UIPanel>();
    return UIOrder{panel ? panel->depth : 0, 0, instanceId()};
}

bool UIControl::acceptsPointer() const {
    if (!isActiveAndEnabled()) return false;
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
