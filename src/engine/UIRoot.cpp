/*
 * Converts between virtual and screen pixels, using the screen's size, the scaling style and the
 * root's transform. activeHeight() chooses the virtual height, pixelScale() divides the screen's
 * height by it, and the conversions apply that one factor to both axes, so the virtual width
 * follows the screen's shape.
 */
#include "engine/UIRoot.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/UIPopupList.h"
#include "engine/UIWidget.h"

namespace {

Vector2 screenCenter() {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) *
           0.5f;
}

// A zero scale on the root would divide by zero; such a root draws nothing useful anyway.
float safeDivisor(float value) {
    return value == 0.0f ? 1.0f : value;
}

}  // namespace

int UIRoot::activeHeight() const {
    if (scalingStyle == Scaling::FixedSize) return std::max(1, manualHeight);
    const int low = std::max(1, minimumHeight);
    // std::clamp needs its bounds in order, so a maximum below the minimum is raised to it. With
    // the default limits a 2160-pixel screen gives 1536.
    return std::clamp(Screen::height(), low, std::max(low, maximumHeight));
}

float UIRoot::pixelScale() const {
    // At least 1 on top keeps the factor above zero, because screenToVirtual() and
    // virtualScreenSize() divide by it.
    return static_cast<float>(std::max(1, Screen::height())) / static_cast<float>(activeHeight());
}

Vector2 UIRoot::virtualScreenSize() const {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
           pixelScale();
}

Vector2 UIRoot::virtualToScreen(Vector2 point) const {
    return screenCenter() + point * pixelScale();
}

Vector2 UIRoot::screenToVirtual(Vector2 point) const {
    return (point - screenCenter()) / pixelScale();
}

Vector2 UIRoot::virtualPosition(const Transform& transform) const {
    const Vector3 local = this->transform().InverseTransformPoint(transform.position());
    return Vector2(local.x, local.y);
}

Vector2 UIRoot::scaleAt(const Transform& transform) const {
    const Vector3 rootScale = this->transform().lossyScale();
    const Vector3 scale = transform.lossyScale();
    // The root's own scale is divided out, to match virtualPosition(), which measures in the
    // root's local space.
    return Vector2(scale.x / safeDivisor(rootScale.x), scale.y / safeDivisor(rootScale.y)) *
           pixelScale();
}

Rect UIRoot::screenRect(const Transform& transform, Vector2 size, Vector2 pivot,
                        Vector2 offset) const {
    const Vector2 scale = scaleAt(transform);
    const Vector2 at = virtualToScreen(virtualPosition(transform)) + offset * scale;
    // A 100 by 100 widget at scale 1 with a centre pivot at (400, 300) starts at (350, 250).
    const Vector2 min = at - size * scale * pivot;
    return Rect{min, min + size * scale};
}

void UIRoot::drawAll(DrawList2D& list) {
    UIWidget::fillAll(list);
    UIPopupList::drawOpenList(list);
}
