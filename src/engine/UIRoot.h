// The root of a tree of UI widgets, laid out in virtual pixels.
//
// Widgets, controls and anchors are components on objects under a root. A widget's place is its
// transform's position relative to the root's, in virtual pixels (x right, y up, z ignored), with
// the root's centre at the centre of the screen; scale on the transforms between the root and a
// widget scales it. The root turns virtual pixels into screen pixels: the screen is activeHeight()
// virtual pixels tall, so a smaller maximum height makes everything on a tall screen bigger.
#pragma once

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Rect.h"

class DrawList2D;

class UIRoot : public Component {
  public:
    enum class Scaling {
        PixelPerfect,  // the screen's height, kept within minimumHeight..maximumHeight
        FixedSize,     // always manualHeight, whatever the screen
    };

    Scaling scalingStyle = Scaling::PixelPerfect;
    int manualHeight = 720;    // virtual pixels, FixedSize
    int minimumHeight = 320;   // virtual pixels, PixelPerfect; at most maximumHeight
    int maximumHeight = 1536;  // virtual pixels, PixelPerfect

    // The height of the screen in virtual pixels; at least 1.
    int activeHeight() const;
    // Screen pixels per virtual pixel: the screen's height over activeHeight().
    float pixelScale() const;
    // The screen's size in virtual pixels.
    Vector2 virtualScreenSize() const;

    Vector2 virtualToScreen(Vector2 point) const;
    Vector2 screenToVirtual(Vector2 point) const;
    // Where `transform` is, in this root's virtual pixels.
    Vector2 virtualPosition(const Transform& transform) const;
    // Screen pixels per virtual pixel of something on `transform`, with the scale between them.
    Vector2 scaleAt(const Transform& transform) const;
    // The screen rectangle of `size` virtual pixels whose `pivot` point (0..1 across, 0..1 up)
    // sits `offset` virtual pixels from `transform`'s position.
    Rect screenRect(const Transform& transform, Vector2 size, Vector2 pivot,
                    Vector2 offset = Vector2(0.0f)) const;

    // Every widget of every active UI root, in drawing order, in screen pixels; the open pop-up
    // list last, over everything.
    static void drawAll(DrawList2D& list);
};
