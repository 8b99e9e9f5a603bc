/*
 * Maps points between screen, viewport and world, and chooses the main camera from a list that
 * constructors and destructors keep current. Points going out to the world are built from the
 * lens's half extents and the transform; points coming in go through the view and projection
 * matrices. Both directions read the lens through lensOf, so they agree even when a setting is out
 * of range.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace {

// Every camera alive, in creation order.
std::vector<Camera*>& cameras() {
    // Built on first use, so it exists whenever the first camera is constructed.
    static std::vector<Camera*> all;
    return all;
}

bool usable(const Camera& camera) {
    return camera.isActiveAndEnabled() && !camera.gameObject().destroyRequested();
}

bool namedMain(const Camera& camera) {
    const std::string& name = camera.gameObject().name();
    return name == "MainCamera" || name == "Main Camera";
}

// The lens as the matrices use it: values a projection cannot work with are pulled back into
// range (NaN included), so a bad setting gives an odd picture rather than infinities.
struct Lens {
    float fieldOfView;
    float nearClip;
    float farClip;
    float orthographicSize;
    float aspect;
    bool orthographic;
};

Lens lensOf(const Camera& camera) {
    // std::fmax and std::fmin return the other operand when one is NaN, which std::max doesn't
    // promise. The near plane is settled first because the far plane is held just beyond it: near
    // 0.3 with far 0.1 gives a far of 0.3003.
    const float nearClip = std::fmax(camera.nearClipPlane, 1e-5f);
    return Lens{
        std::fmin(std::fmax(camera.fieldOfView, 1e-5f), 179.0f),
        nearClip,
        std::fmax(camera.farClipPlane, nearClip * 1.001f),
        std::fmax(camera.orthographicSize, 1e-5f),
        camera.aspect(),
        camera.orthographic,
    };
}

// Half the width and height of the view, in world units, at `depth` in front of the camera.
Vector2 halfExtent(const Lens& lens, float depth) {
    // In perspective the view widens with depth: 60 degrees at depth 10 gives tan(30°) x 10, about
    // 5.77. An orthographic view has the same height at every depth.
    const float halfHeight = lens.orthographic
                                 ? lens.orthographicSize
                                 : std::tan(glm::radians(lens.fieldOfView) * 0.5f) * depth;
    return Vector2(halfHeight * lens.aspect, halfHeight);
}

// The point in the camera's own axes (+z forward) at a viewport point, `depth` in front.
Vector3 localPoint(const Lens& lens, Vector3 viewportPoint, float depth) {
    const Vector2 ndc = Vector2(viewportPoint.x, viewportPoint.y) * 2.0f - 1.0f;
    return Vector3(ndc * halfExtent(lens, depth), depth);
}

// Pixels per viewport unit; a screen with no size counts as one pixel.
Vector3 screenScale() {
    // The z of 1 lets callers divide or multiply whole points while the depth passes through
    // unchanged.
    return Vector3(std::max(Screen::width(), 1), std::max(Screen::height(), 1), 1.0f);
}

}  // namespace

Camera::Camera() {
    cameras().push_back(this);
}

Camera::~Camera() {
    std::erase(cameras(), this);
}

float Camera::aspect() const {
    // A zero width or height would put a zero or an infinity into the projection.
    if (Screen::width() <= 0 || Screen::height() <= 0) return 1.0f;
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Camera* Camera::main() {
    Camera* firstUsable = nullptr;
    for (Camera* camera : cameras()) {
        if (!usable(*camera)) continue;
        // A named camera wins at once, even over a usable one created earlier; that one is
        // returned only after the whole list holds no named camera.
        if (namedMain(*camera)) return camera;
        if (!firstUsable) firstUsable = camera;
    }
    return firstUsable;
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    return ViewportPointToRay(screenPoint / screenScale());
}

Ray Camera::ViewportPointToRay(Vector3 viewportPoint) const {
    const Lens lens = lensOf(*this);
    const Quaternion rotation = transform().rotation();
    const Vector3 origin = localPoint(lens, viewportPoint, lens.nearClip);
    // The step from depth 0 to depth 1 gives the direction for both lenses. In perspective the
    // depth 0 point is the eye itself, so rays fan out; in orthographic x and y cancel and leave
    // (0, 0, 1), so rays run parallel.
    const Vector3 along =
        localPoint(lens, viewportPoint, 1.0f) - localPoint(lens, viewportPoint, 0.0f);
    return Ray(transform().position() + rotation * origin, rotation * along);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    return ViewportToWorldPoint(screenPoint / screenScale());
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewportPoint) const {
    const Vector3 local = localPoint(lensOf(*this), viewportPoint, viewportPoint.z);
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    return WorldToViewportPoint(worldPoint) * screenScale();
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
    const Vector4 eye = worldToCameraMatrix() * Vector4(worldPoint, 1.0f);
    const Vector4 clip = projectionMatrix() * eye;
    // In perspective w is the distance in front of the camera, so this division makes far things
    // small; in orthographic w is 1 and changes nothing.
    const Vector2 ndc = Vector2(clip.x, clip.y) / clip.w;
    // Eye space looks down -z, so a point 10 units ahead has eye.z of -10 and is returned with z
    // 10.
    return Vector3((ndc + 1.0f) * 0.5f, -eye.z);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Matrix4x4 flipZ = glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f));
    // The conjugate undoes a unit rotation without a general matrix inverse. Read from the right,
    // the product moves the camera to the origin, turns the world into its axes and flips z last;
    // another order would give a different view.
    const Matrix4x4 unrotate = glm::mat4_cast(glm::conjugate(transform().rotation()));
    return flipZ * glm::translate(unrotate, -transform().position());
}

Matrix4x4 Camera::projectionMatrix() const {
    const Lens lens = lensOf(*this);
    if (!lens.orthographic) {
        return glm::perspective(glm::radians(lens.fieldOfView), lens.aspect, lens.nearClip,
                                lens.farClip);
    }
    // The depth passed has no effect here, as the orthographic branch of halfExtent ignores it.
    const Vector2 half = halfExtent(lens, lens.nearClip);
    return glm::ortho(-half.x, half.x, -half.y, half.y, lens.nearClip, lens.farClip);
}

void Camera::describe(FieldVisitor& fields) const {
    fields.field("fieldOfView", fieldOfView);
    fields.field("nearClipPlane", nearClipPlane);
    fields.field("farClipPlane", farClipPlane);
    fields.field("orthographic", orthographic);
    fields.field("orthographicSize", orthographicSize);
    const float background[] = {backgroundColor.r, backgroundColor.g, backgroundColor.b,
                                backgroundColor.a};
    fields.field("backgroundColor", std::span<const float>(background));
}
