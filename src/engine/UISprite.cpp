/*
 * Draws one rectangle, either stretched, rounded in plain colour or nine-sliced from a texture,
 * and cuts it on the right according to the fill amount.
 */
#include "engine/UISprite.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/UIGeometry.h"

namespace {

Vector2 uvBorderOf(const Texture& texture, float border) {
    if (border <= 0.0f) return Vector2(0.5f);
    // Capped at half the texture so opposite borders cannot cross; 16 pixels of a 64-pixel side
    // give 0.25.
    return glm::min(Vector2(border / static_cast<float>(std::max(1, texture.width())),
                            border / static_cast<float>(std::max(1, texture.height()))),
                    Vector2(0.5f));
}

}  // namespace

void UISprite::draw(DrawList2D& list, const UIPlacement& placement) const {
    const float shown = std::clamp(fillAmount, 0.0f, 1.0f);
    if (shown <= 0.0f) return;
    const Rect& rect = placement.rect;
    // The shape keeps its full width and is only cut, so a bar's texture is not squeezed as it
    // empties: 0.25 of a 200-pixel bar starting at x 100 ends at 150.
    const float clipMaxX = shown < 1.0f ? rect.min.x + rect.width() * shown : kNoClip;
    const Color tone = placement.color;
    if (type == Type::Simple) {
        addClippedRect(list, rect, Rect{Vector2(0.0f), Vector2(1.0f)}, tone, texture, clipMaxX);
        return;
    }
    const float border = cornerRadius * std::min(placement.scale.x, placement.scale.y);
    if (!texture) {
        addRoundedRect(list, rect, border, tone, clipMaxX);
        return;
    }
    addSlicedRect(list, rect, border, uvBorderOf(*texture, textureBorder), tone, texture, clipMaxX);
}

void UISprite::describe(FieldVisitor& fields) const {
    fields.field("fillAmount", fillAmount);
}
