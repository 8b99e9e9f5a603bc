/*
 * Builds widget shapes from textured rectangles: a rounded one is a sliced one, and a sliced one
 * is up to nine clipped ones, so the cut at clipMaxX is made in one place.
 */
#include "engine/UIGeometry.h"

#include <algorithm>

#include "engine/UITextures.h"

void addClippedRect(DrawList2D& list, const Rect& rect, const Rect& uv, Color color,
                    const TexturePtr& texture, float clipMaxX) {
    // Empty parts end here, which also keeps the division below from dividing by zero.
    if (rect.width() <= 0.0f || rect.height() <= 0.0f || rect.min.x >= clipMaxX) return;
    Rect shown = rect;
    Rect shownUv = uv;
    if (rect.max.x > clipMaxX) {
        // With x from 0 to 100 and a cut at 25, kept is 0.25, so a u range of 0 to 1 ends at 0.25.
        const float kept = (clipMaxX - rect.min.x) / rect.width();
        shown.max.x = clipMaxX;
        shownUv.max.x = uv.min.x + uv.width() * kept;
    }
    list.addRect(shown.min, shown.max, color, texture, shownUv.min, shownUv.max);
}

void addSlicedRect(DrawList2D& list, const Rect& rect, float border, Vector2 uvBorder, Color color,
                   const TexturePtr& texture, float clipMaxX) {
    // For 100 by 20 with border 16, edge is 10; the middle row then has no height and
    // addClippedRect drops it.
    const float edge = std::clamp(border, 0.0f, std::min(rect.width(), rect.height()) * 0.5f);
    const float xs[] = {rect.min.x, rect.min.x + edge, rect.max.x - edge, rect.max.x};
    const float ys[] = {rect.min.y, rect.min.y + edge, rect.max.y - edge, rect.max.y};
    const float us[] = {0.0f, uvBorder.x, 1.0f - uvBorder.x, 1.0f};
    const float vs[] = {0.0f, uvBorder.y, 1.0f - uvBorder.y, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect part{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
            const Rect partUv{{us[column], vs[row]}, {us[column + 1], vs[row + 1]}};
            addClippedRect(list, part, partUv, color, texture, clipMaxX);
        }
    }
}

void addRoundedRect(DrawList2D& list, const Rect& rect, float radius, Color color, float clipMaxX) {
    addSlicedRect(list, rect, radius, Vector2(0.5f), color, roundedCornerTexture(), clipMaxX);
}
