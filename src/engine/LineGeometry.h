// Turns vector lines into flat triangles in screen pixels: each segment a quad `width` pixels
// wide, with the joints between segments as the line asks (none, a filled bevel, or a mitred
// weld). World-space lines are projected with the camera's own matrices, so a line point lands
// on the pixel Camera::WorldToScreenPoint names; the part of a line behind the near plane is cut
// off there rather than mirrored.
#pragma once

#include <span>

#include "engine/Color.h"
#include "engine/DrawList2D.h"
#include "engine/MathTypes.h"
#include "engine/VectorLine.h"

class Camera;

// The pixel (origin bottom left) where a world point shows through `worldToClip` on a screen of
// `screenSize` pixels; the point must be in front of the camera.
Vector2 projectToScreen(const Matrix4x4& worldToClip, Vector3 worldPoint, Vector2 screenSize);

// Appends one polyline in screen pixels. Repeated points are skipped; fewer than two distinct
// points, or a width that is not positive, add nothing.
void appendPolyline(DrawList2D& list, std::span<const Vector2> points, float width,
                    LineJoints joints, Color color);

// Appends every visible line: screen-space lines as they are, world-space ones through `camera`
// (skipped when it is null).
void appendVisibleLines(DrawList2D& list, const Camera* camera, Vector2 screenSize);
