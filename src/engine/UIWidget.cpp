#include "engine/UIWidget.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"

namespace {

// Widgets that are enabled on active objects, in the order they became so.
std::vector<Ref<UIWidget>>& enabledWidgets() {
    static std::vector<Ref<UIWidget>> widgets;
    return widgets;
}

}  // namespace

Vector2 UIWidget::pivotFraction(Pivot pivot) {
    switch (pivot) {
        case Pivot::TopLeft:
            return {0.0f, 1.0f};
        case Pivot::Top:
            return {0.5f, 1.0f};
        case Pivot::TopRight:
            return {1.0f, 1.0f};
        case Pivot::Left:
            return {0.0f, 0.5f};
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Right:
            return {1.0f, 0.5f};
        case Pivot::BottomLeft:
            return {0.0f, 0.0f};
        case Pivot::Bottom:
            return {0.5f, 0.0f};
        case Pivot::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

Rect UIWidget::screenRect() const {
    const UIRoot* owner = root();
    if (!owner) return Rect{};
    return owner->screenRect(transform(), size(), pivotFraction(pivot));
}

Vector2 UIWidget::screenScale() const {
    const UIRoot* owner = root();
    return owner ? owner->scaleAt(transform()) : Vector2(1.0f);
}

UIRoot* UIWidget::root() const {
    return GetComponentInParent<UIRoot>();
}

UIPanel* UIWidget::panel() const {
    return GetComponentInParent<UIPanel>();
}

bool UIWidget::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    const UIPanel* group = panel();
    if (group && !group->enabled()) return false;
    const UIRoot* owner = root();
    return owner && owner->isActiveAndEnabled();
}

Color UIWidget::finalColor() const {
    Color result = color;
    result.a *= alpha * UIPanel::alphaAt(transform());
    if (const UIButton* button = GetComponent<UIButton>()) result = result * button->tint();
    return result;
}

UIOrder UIWidget::order() const {
    const UIPanel* group = panel();
    return UIOrder{group ? group->depth : 0, depth, instanceId()};
}

const std::vector<const UIWidget*>& UIWidget::inDrawOrder() {
    static std::vector<std::pair<UIOrder, const UIWidget*>> keyed;
    static std::vector<const UIWidget*> ordered;
    keyed.clear();
    ordered.clear();
    for (const Ref<UIWidget>& ref : enabledWidgets()) {
        const UIWidget* widget = ref.get();
        if (widget && widget->isVisible()) keyed.emplace_back(widget->order(), widget);
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, widget] : keyed)
        ordered.push_back(widget);
    return ordered;
}

void UIWidget::OnEnable() {
    enabledWidgets().emplace_back(this);
}

void UIWidget::OnDisable() {
    auto& widgets = enabledWidgets();
    std::erase_if(widgets, [this](const Ref<UIWidget>& ref) { return !ref || ref.get() == this; });
}
