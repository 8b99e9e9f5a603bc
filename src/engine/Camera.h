// A view of the world from its object's position and rotation (scale plays no part). The
// camera looks along its +z with +y up. Screen points are pixels with the origin at the bottom
// left, as Screen sizes the screen, and z the distance in front of the camera along its view
// axis, in world units; viewport points run from (0, 0) at the bottom left to (1, 1) at the top
// right. Picking and drawing use the same two matrices, so a point drawn at a pixel is the point
// a tap on that pixel finds. Lens values out of range are pulled into range where they are used.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Ray.h"

// How a camera wants transparent objects ordered: by distance from it (perspective) or by depth
// along its view axis (orthographic), which keeps flat overlays from swapping as it pans. Default
// follows the projection.
enum class TransparencySortMode { Default, Perspective, Orthographic };

class Camera final : public Component {
  public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;     // vertical, degrees, in (0, 180)
    float nearClipPlane = 0.3f;    // world units in front of the camera, > 0
    float farClipPlane = 1000.0f;  // world units, > nearClipPlane
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units, when orthographic
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};  // what shows where nothing is drawn
    TransparencySortMode transparencySortMode = TransparencySortMode::Default;

    // Screen width over height; 1 when the screen has no size.
    float aspect() const;

    // The first enabled camera on an active object named "MainCamera" or "Main Camera", else
    // the first enabled camera on an active object, in creation order; nullptr when there is
    // none. Objects destroyed this frame no longer count.
    static Camera* main();

    // The ray from the near plane through a screen point (its z is ignored).
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ViewportPointToRay(Vector3 viewportPoint) const;
    // The world point at a screen or viewport point, z world units in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    // Where a world point shows; z is its distance in front of the camera (negative behind it,
    // where x and y come out mirrored).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;

    // World to OpenGL eye space: the camera's +z becomes -z, as GL looks down -z.
    Matrix4x4 worldToCameraMatrix() const;
    // Eye space to OpenGL clip space (depth -1 at the near plane, 1 at the far plane).
    Matrix4x4 projectionMatrix() const;

    void describe(FieldVisitor& fields) const override;
};
