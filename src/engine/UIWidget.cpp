/*
 * Gathers what a widget inherits from the objects above it, and draws the visible widgets in
 * order. Enabling a widget adds it to one shared list and disabling removes it; fillAll reads that
 * list, drops what does not show, sorts the rest and has each draw itself. The functions ending in
 * In work from a lineage already found, so fillAll walks up the hierarchy once per widget, while
 * isVisible, finalColor, order and fill make a fresh walk at each call.
 */
#include "engine/UIWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawList2D.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"

namespace {

constexpr float kUnturned = 1e-6f;  // radians; below this a widget draws square to the screen

// Widgets that are enabled on active objects, in the order they became so.
std::vector<Ref<UIWidget>>& enabledWidgets() {
    // Built on the first call, so it exists whichever widget is enabled first.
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
    // Reached only by a value outside the enum, which counts as the centre.
    return {0.5f, 0.5f};
}

UIWidget::Lineage UIWidget::lineage() const {
    Lineage found;
    // The walk starts at the widget's own object and ends with the object holding the root. A
    // panel on the root's object still counts, one above it does not. Panels of alpha 0.5 and 0.8
    // on the way give 0.4.
    for (const Transform* t = &transform(); t && !found.root; t = t->parent()) {
        const GameObject& object = t->gameObject();
        if (const UIPanel* group = object.GetComponent<UIPanel>()) {
            if (!found.panel) found.panel = group;
            found.alpha *= group->alpha;
        }
        found.root = object.GetComponent<UIRoot>();
    }
    return found;
}

bool UIWidget::visibleIn(const Lineage& lineage) const {
    if (!isActiveAndEnabled() || !lineage.root || !lineage.root->isActiveAndEnabled()) return false;
    // Only the nearest panel can hide the widget; a disabled one farther up still multiplies its
    // alpha.
    return !lineage.panel || lineage.panel->enabled();
}

UIOrder UIWidget::orderIn(const Lineage& lineage) const {
    // The id settles equal depths, so overlapping widgets do not swap places between calls.
    return UIOrder{lineage.panel ? lineage.panel->depth : 0, depth, instanceId()};
}

Color UIWidget::colorIn(const Lineage& lineage) const {
    Color result = color;
    result.a *= alpha * lineage.alpha;
    if (const UIButton* button = GetComponent<UIButton>()) result = result * button->tint();
    return result;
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
    return visibleIn(lineage());
}

Color UIWidget::finalColor() const {
    return colorIn(lineage());
}

UIOrder UIWidget::order() const {
    return orderIn(lineage());
}

void UIWidget::fill(DrawList2D& list) const {
    fillIn(list, lineage());
}

// The widget's turn in the screen's plane relative to its root, radians counter-clockwise; the
// other axes of its rotation do not show on a flat screen.
float UIWidget::screenTurn(const UIRoot& owner) const {
    // Undoing the root's rotation first keeps a turned root from turning its widgets. A quarter
    // turn about z takes (1, 0, 0) to (0, 1, 0), and atan2(1, 0) gives pi/2.
    const Quaternion relative = glm::inverse(owner.transform().rotation()) * transform().rotation();
    const Vector3 across = relative * Vector3(1.0f, 0.0f, 0.0f);
    return std::atan2(across.y, across.x);
}

void UIWidget::fillIn(DrawList2D& list, const Lineage& lineage) const {
    if (!lineage.root) return;
    const UIRoot& owner = *lineage.root;
    const UIPlacement placement{owner.screenRect(transform(), size(), pivotFraction(pivot)),
                                owner.scaleAt(transform()), colorIn(lineage)};
    // Must be read before draw: it marks where this widget's vertices begin, so the turn below
    // leaves earlier widgets alone.
    const std::size_t first = list.vertices().size();
    draw(list, placement);
    const float turn = screenTurn(owner);
    if (std::abs(turn) < kUnturned) return;
    const Rect& rect = placement.rect;
    // Turns about the pivot's place on screen: a rectangle from (100, 50) sized (40, 20) with a
    // centre pivot turns about (120, 60).
    list.rotateFrom(first, rect.min + rect.size() * pivotFraction(pivot), turn);
}

void UIWidget::fillAll(DrawList2D& list) {
    struct Entry {
        UIOrder order;
        const UIWidget* widget;
        Lineage lineage;
    };
    // Static to reuse its memory between calls, so a draw must not call fillAll itself. The raw
    // pointers are read only within the call that stored them.
    static std::vector<Entry> visible;
    visible.clear();
    for (const Ref<UIWidget>& ref : enabledWidgets()) {
        const UIWidget* widget = ref.get();
        if (!widget) continue;
        const Lineage above = widget->lineage();
        if (widget->visibleIn(above)) visible.push_back({widget->orderIn(above), widget, above});
    }
    std::sort(visible.begin(), visible.end(),
              [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const Entry& entry : visible)
        entry.widget->fillIn(list, entry.lineage);
}

void UIWidget::OnEnable() {
    enabledWidgets().emplace_back(this);
}

void UIWidget::OnDisable() {
    auto& widgets = enabledWidgets();
    // Sweeps out references to widgets that are gone along with this one.
    std::erase_if(widgets, [this](const Ref<UIWidget>& ref) { return !ref || ref.get() == this; });
}
