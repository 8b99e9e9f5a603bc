/*
 * Places objects at points of the screen by turning a side into a screen point, then into the
 * root's virtual pixels, then into a world position. Enabled anchors sit in one shared list that
 * OnEnable and OnDisable maintain and applyAll works through from the top of the hierarchy down.
 */
#include "engine/UIAnchor.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/UIRoot.h"

namespace {

std::vector<Ref<UIAnchor>>& anchors() {
    static std::vector<Ref<UIAnchor>> list;
    return list;
}

// The side's point as a fraction of the screen: (0, 0) bottom left, (1, 1) top right.
Vector2 sideFraction(UIAnchor::Side side) {
    using Side = UIAnchor::Side;
    switch (side) {
        case Side::BottomLeft:
            return {0.0f, 0.0f};
        case Side::Left:
            return {0.0f, 0.5f};
        case Side::TopLeft:
            return {0.0f, 1.0f};
        case Side::Top:
            return {0.5f, 1.0f};
        case Side::TopRight:
            return {1.0f, 1.0f};
        case Side::Right:
            return {1.0f, 0.5f};
        case Side::BottomRight:
            return {1.0f, 0.0f};
        case Side::Bottom:
            return {0.5f, 0.0f};
        case Side::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 0.5f};
}

int depthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent())
        ++depth;
    return depth;
}

}  // namespace

Vector2 UIAnchor::anchoredPosition() const {
    const UIRoot* root = GetComponentInParent<UIRoot>();
    if (!root) return Vector2(0.0f);
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Both terms are fractions, so they are added before scaling: on an 800 by 600 screen,
    // TopRight with a relative offset of (-0.1, 0) gives (720, 600). The virtual-pixel offset is
    // added after the conversion.
    const Vector2 point = screen * (sideFraction(side) + relativeOffset);
    return root->screenToVirtual(point) + offset;
}

void UIAnchor::apply() {
    const UIRoot* root = GetComponentInParent<UIRoot>();
    if (!root) return;
    const Transform& rootTransform = root->transform();
    // Compared and changed in the root's local space, where x and y are virtual pixels; z passes
    // through unchanged.
    Vector3 local = rootTransform.InverseTransformPoint(transform().position());
    const Vector2 at = anchoredPosition();
    // Moving marks everything below as moved; an anchor in place leaves it be.
    if (local.x == at.x && local.y == at.y) return;
    local.x = at.x;
    local.y = at.y;
    transform().setPosition(rootTransform.TransformPoint(local));
}

void UIAnchor::applyAll() {
    static std::vector<std::pair<int, UIAnchor*>> ordered;
    ordered.clear();
    for (const Ref<UIAnchor>& ref : anchors()) {
        if (UIAnchor* anchor = ref.get())
            ordered.emplace_back(depthOf(anchor->transform()), anchor);
    }
    // Moving a parent carries its children along, so a child placed first would be shifted off its
    // point. Equal depths keep the order in which they were enabled.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, anchor] : ordered)
        anchor->apply();
}

void UIAnchor::OnEnable() {
    anchors().emplace_back(this);
    apply();
}

void UIAnchor::OnDisable() {
    // Also sweeps out entries whose anchor is gone.
    std::erase_if(anchors(),
                  [this](const Ref<UIAnchor>& ref) { return !ref || ref.get() == this; });
}
