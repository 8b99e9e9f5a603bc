// The flat shapes widgets are drawn with, in screen pixels. Every shape can be cut off on the
// right at `clipMaxX`, which is how bars show a fill amount; what is cut keeps its texture in
// place rather than squeezing it.
#pragma once

#include <limits>

#include "engine/Color.h"
#include "engine/DrawList2D.h"
#include "engine/Rect.h"

inline constexpr float kNoClip = std::numeric_limits<float>::infinity();

// A rectangle showing the `uv` part of `texture` (null: solid colour).
void addClippedRect(DrawList2D& list, const Rect& rect, const Rect& uv, Color color,
                    const TexturePtr& texture, float clipMaxX = kNoClip);

// A nine-sliced rectangle: the texture's corners, `uvBorder` of it at each edge, keep a size of
// `border` pixels; its edges stretch along one axis and its middle along both. A border larger
// than half the rectangle shrinks to fit.
void addSlicedRect(DrawList2D& list, const Rect& rect, float border, Vector2 uvBorder, Color color,
                   const TexturePtr& texture, float clipMaxX = kNoClip);

// A rounded rectangle in one colour with corners of `radius` pixels.
void addRoundedRect(DrawList2D& list, const Rect& rect, float radius, Color color,
                    float clipMaxX = kNoClip);
