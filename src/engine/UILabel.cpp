/*
 * Lays out text once and reuses the result: size and draw both go through layout, which recomputes
 * when an input differs from the cached copy.
 */
#include "engine/UILabel.h"

#include "engine/DrawList2D.h"
#include "engine/FieldVisitor.h"

Vector2 UILabel::size() const {
    return layout().size;
}

const Font& UILabel::activeFont() const {
    // The default font lives as long as the program, so the reference outlasts the pointer.
    return font ? *font : *Font::defaultFont();
}

// The returned reference is to the cache, so a later call with changed fields rewrites what it
// refers to.
const TextLayout& UILabel::layout() const {
    const Font& face = activeFont();
    if (mCache.font == &face && mCache.text == text && mCache.fontSize == fontSize &&
        mCache.maxWidth == maxWidth) {
        return mCache.layout;
    }
    mCache.text = text;
    mCache.font = &face;
    mCache.fontSize = fontSize;
    mCache.maxWidth = maxWidth;
    mCache.layout = layoutText(face, text, fontSize, maxWidth);
    return mCache.layout;
}

void UILabel::draw(DrawList2D& list, const UIPlacement& placement) const {
    const TextLayout& lines = layout();
    if (lines.lines.empty()) return;
    const Font& face = activeFont();
    const Vector2 scale = placement.scale;
    // Screen y grows upwards, so the top is max.y.
    const Vector2 topLeft(placement.rect.min.x, placement.rect.max.y);
    const Color main = placement.color;
    const auto drawAt = [&](Vector2 offset, Color tone) {
        drawText(list, face, text, lines, fontSize, alignment, topLeft + offset * scale, scale,
                 tone);
    };
    Color shade = effectColor;
    // Effects fade with the text: an effect alpha of 0.75 on text at 0.5 gives 0.375.
    shade.a *= main.a;
    const Vector2 d = effectDistance;
    // Effects are drawn before the text, so it covers them; -d.y moves the shadow down.
    if (effect == Effect::Shadow) drawAt(Vector2(d.x, -d.y), shade);
    if (effect == Effect::Outline) {
        for (Vector2 offset :
             {Vector2(d.x, d.y), Vector2(-d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, -d.y)}) {
            drawAt(offset, shade);
        }
    }
    drawAt(Vector2(0.0f), main);
}

void UILabel::describe(FieldVisitor& fields) const {
    fields.field("text", text);
}
