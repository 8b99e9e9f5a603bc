// Cameras: screen, viewport and world points, rays for picking, and the GL matrices drawing uses,
// which must put every point on the pixel that picks it.
#include <cmath>
#include <limits>

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/Vector.h"
#include "support/EngineFixture.h"

namespace {

// One camera set-up for the tests that loop over poses. orthographic defaults to false, so the
// entries that leave it out are perspective views.
struct Pose {
    Vector3 position;
    Vector3 euler;  // degrees
    bool orthographic = false;
};

// Level, tilted down over a battlefield, turned and rolled, and flat orthographic views.
const Pose kPoses[] = {
    {Vector3(0.0f), Vector3(0.0f)},
    {Vector3(10.0f, 25.0f, -30.0f), Vector3(50.0f, 0.0f, 0.0f)},
    {Vector3(-5.0f, 3.0f, 8.0f), Vector3(20.0f, 135.0f, 0.0f)},
    {Vector3(1.0f, 2.0f, 3.0f), Vector3(-10.0f, -60.0f, 15.0f)},
    {Vector3(0.0f, 40.0f, 0.0f), Vector3(90.0f, 0.0f, 0.0f), true},
    {Vector3(7.0f, -2.0f, 4.0f), Vector3(30.0f, 200.0f, 10.0f), true},
};

// Pixels of the 1280x720 screen: two opposite corners, the exact centre, a fractional position and
// one well off centre. At another screen size they would no longer be corners and centre.
const Vector2 kScreenPoints[] = {
    {0.0f, 0.0f}, {640.0f, 360.0f}, {1280.0f, 720.0f}, {13.5f, 700.25f}, {1000.0f, 20.0f},
};

// Float positions some tens of units from the origin leave a few thousandths of a pixel.
constexpr float kPixelTolerance = 1e-2f;

::testing::AssertionResult nearPixel(Vector3 actual, Vector2 expected) {
    // Phrased as "within tolerance passes" so that a NaN coordinate, for which each comparison is
    // false, ends in failure. The depth in actual.z is not looked at; callers check it themselves
    // where it matters.
    if (std::fabs(actual.x - expected.x) <= kPixelTolerance &&
        std::fabs(actual.y - expected.y) <= kPixelTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << actual.x << ", " << actual.y
                                         << ") is not (" << expected.x << ", " << expected.y << ")";
}

// The cameras handed out belong to their game objects, so a test that calls World::destroyAll at
// the end of a loop pass has to make a new camera in the next one.
class CameraTest : public EngineTest {
  protected:
    // Application::reset puts the screen back to 1280x720 before and after each test.

    static Camera& makeCamera(const std::string& name, Vector3 position = Vector3(0.0f),
                              Vector3 eulerDegrees = Vector3(0.0f)) {
        GameObject& object = GameObject::Create(name);
        object.transform().setPositionAndRotation(
            position, euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z));
        return object.AddComponent<Camera>();
    }

    // A size of 12 is half the view height, so the orthographic poses show 24 world units over 720
    // pixels, which is 30 pixels per unit.
    static Camera& makeCamera(const Pose& pose) {
        Camera& camera = makeCamera("Main Camera", pose.position, pose.euler);
        camera.orthographic = pose.orthographic;
        camera.orthographicSize = 12.0f;
        return camera;
    }
};

// Takes each pixel into the world by two routes, along the picking ray and through
// ScreenToWorldPoint, and projects it back. The z of a screen point is depth along the camera's
// forward, not distance along the ray, so only the second route can compare it with `along`.
TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
    for (const Pose& pose : kPoses) {
        Camera& camera = makeCamera(pose);
        for (Vector2 pixel : kScreenPoints) {
            const Ray ray = camera.ScreenPointToRay(Vector3(pixel, 0.0f));
            for (float along : {0.5f, 10.0f, 250.0f}) {
                SCOPED_TRACE(::testing::Message()
                             << "pose at " << pose.position.x << " pixel " << pixel.x << ","
                             << pixel.y << " along " << along);
                EXPECT_TRUE(nearPixel(camera.WorldToScreenPoint(ray.GetPoint(along)), pixel));
                const Vector3 atDepth(pixel, along);
                const Vector3 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint(atDepth));
                EXPECT_TRUE(nearPixel(back, pixel));
                // The allowed depth error grows with the depth, as float rounding does: 0.0005 at
                // 0.5 units and 0.25 at 250.
                EXPECT_NEAR(back.z, along, 1e-3f * along);
            }
        }
        // Clears this pose's camera away before the next pass creates another of the same name.
        World::destroyAll();
    }
}

// Pixel (640, 360) and viewport (0.5, 0.5) name the same spot and must give the same ray. Its
// origin lies on the near plane, not at the camera's position, in perspective and orthographic
// views alike.
TEST_F(CameraTest, RayThroughTheScreenCentreIsTheCameraForward) {
    for (const Pose& pose : kPoses) {
        Camera& camera = makeCamera(pose);
        const Vector3 forward = camera.transform().forward();
        for (const Ray& ray : {camera.ScreenPointToRay(Vector3(640.0f, 360.0f, 0.0f)),
                               camera.ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f))}) {
            EXPECT_TRUE(nearVector(ray.direction, forward));
            EXPECT_TRUE(nearVector(ray.origin, pose.position + forward * camera.nearClipPlane));
        }
        World::destroyAll();
    }
}

TEST_F(CameraTest, PointsLandWhereTheLensPutsThem) {
    // A square screen and a right-angle view: the edges are at 45 degrees.
    Screen::setSize(800, 800);
    Camera& camera = makeCamera("Main Camera");
    camera.fieldOfView = 90.0f;
    // At depth 10 this view reaches 10 units to each side of the axis, so x = 10 is the right
    // edge, pixel 800. The point (5, 5, 10) lies halfway from the centre to the edges: 400 + 0.5 *
    // 400 = 600.
    EXPECT_TRUE(nearVector(camera.WorldToScreenPoint(Vector3(10, 0, 10)), Vector3(800, 400, 10)));
    EXPECT_TRUE(nearVector(camera.WorldToScreenPoint(Vector3(0, -10, 10)), Vector3(400, 0, 10)));
    EXPECT_TRUE(nearVector(camera.WorldToScreenPoint(Vector3(5, 5, 10)), Vector3(600, 600, 10)));
    // At depth 4 the half-width is 4, so x = -2 is halfway to the left edge, or 0.25 in a viewport
    // that runs from 0 to 1.
    EXPECT_TRUE(nearVector(camera.WorldToViewportPoint(Vector3(-2, 0, 4)), Vector3(0.25, 0.5, 4)));

    // Turned to look along +x, the camera's right is -z.
    camera.transform().setPositionAndRotation(Vector3(1, 0, 0), euler(0, 90, 0));
    // The camera stands at x = 1, so a point at x = 11 has depth 10. The looser tolerance leaves
    // room for the rounding that the rotation brings in.
    EXPECT_TRUE(
        nearVector(camera.WorldToScreenPoint(Vector3(11, 0, 0)), Vector3(400, 400, 10), 1e-3f));
    EXPECT_TRUE(
        nearVector(camera.WorldToScreenPoint(Vector3(11, 0, -10)), Vector3(800, 400, 10), 1e-3f));
    EXPECT_TRUE(nearVector(camera.ScreenPointToRay(Vector3(800, 400, 0)).direction,
                           normalized(Vector3(1, 0, -1))));
    // Behind the camera the depth is negative.
    EXPECT_NEAR(camera.WorldToScreenPoint(Vector3(-4, 0, 0)).z, -5.0f, 1e-5f);
}

// Repeats by hand what the GPU does with the matrices: multiply by view and projection, divide by
// w, then stretch -1..1 over the screen, so that 0 lands on pixel 640 across and 360 up. If this
// and WorldToScreenPoint disagreed, a click would pick something other than what is drawn under
// it.
TEST_F(CameraTest, DrawingMatricesPutPointsOnThePixelThatPicksThem) {
    const Vector3 worldPoints[] = {
        {0, 0, 5}, {3, -2, 40}, {-20, 7, 100}, {0.5f, 0.25f, -3}, {15, 1, 12},
    };
    for (const Pose& pose : kPoses) {
        Camera& camera = makeCamera(pose);
        const Matrix4x4 view = camera.worldToCameraMatrix();
        const Matrix4x4 viewProjection = camera.projectionMatrix() * view;
        for (Vector3 world : worldPoints) {
            const Vector4 clip = viewProjection * Vector4(world, 1.0f);
            const Vector2 ndc = Vector2(clip.x, clip.y) / clip.w;
            const Vector2 pixel = (ndc + 1.0f) * 0.5f * Vector2(1280.0f, 720.0f);
            const Vector3 shown = camera.WorldToScreenPoint(world);
            // A point level with or behind the camera has no pixel to compare, since in
            // perspective its w is zero or negative. For the first pose (0.5, 0.25, -3) is such a
            // point, with depth -3.
            if (shown.z <= 0.0f) continue;
            EXPECT_TRUE(nearPixel(shown, pixel));
            // GL eye space looks down -z, so depth in front is -eye.z.
            EXPECT_NEAR((view * Vector4(world, 1.0f)).z, -shown.z, 1e-4f);
        }
        // Depth runs from -1 on the near plane to 1 on the far plane.
        const Vector3 forward = camera.transform().forward();
        // Both points lie on the camera's axis, so the check depends on the depth mapping alone.
        for (auto [distance, depth] :
             {std::pair{camera.nearClipPlane, -1.0f}, std::pair{camera.farClipPlane, 1.0f}}) {
            const Vector4 clip = viewProjection * Vector4(pose.position + forward * distance, 1);
            EXPECT_NEAR(clip.z / clip.w, depth, 1e-4f);
        }
        World::destroyAll();
    }
}

// One camera serves all the sizes, so its aspect must follow each Screen::setSize and not keep the
// value it was created with.
TEST_F(CameraTest, AspectFollowsTheScreen) {
    Camera& camera = makeCamera("Main Camera");
    camera.fieldOfView = 90.0f;
    struct Case {
        int width, height;
        float aspect;
    };
    // The 0x0 screen must give an aspect of 1, where a plain division would be 0/0.
    for (const Case& c : {Case{1280, 720, 16.0f / 9.0f}, Case{720, 1280, 9.0f / 16.0f},
                          Case{1600, 800, 2.0f}, Case{0, 0, 1.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        Screen::setSize(c.width, c.height);
        EXPECT_FLOAT_EQ(camera.aspect(), c.aspect);
        // The field of view is vertical: the width of the view grows with the aspect.
        const Vector3 rightEdge = camera.ViewportToWorldPoint(Vector3(1.0f, 0.5f, 10.0f));
        // With 90 degrees of vertical view the half-height at depth 10 is 10, so the right edge
        // lies at 10 * aspect: about 17.78 for 1280x720 and 5.625 for 720x1280.
        EXPECT_TRUE(nearVector(rightEdge, Vector3(10.0f * c.aspect, 0.0f, 10.0f)));
    }
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndSizeIsHalfTheHeight) {
    Camera& camera = makeCamera("Main Camera", Vector3(0, 50, 0), Vector3(90, 0, 0));
    camera.orthographic = true;
    camera.orthographicSize = 10.0f;
    // In a perspective view these directions would fan out from pixel to pixel; here they must all
    // be straight down.
    for (Vector2 pixel : kScreenPoints) {
        EXPECT_TRUE(
            nearVector(camera.ScreenPointToRay(Vector3(pixel, 0)).direction, Vector3(0, -1, 0)));
    }
    // Looking straight down, screen up is world +z and screen right world +x.
    const float halfWidth = 10.0f * 16.0f / 9.0f;
    // Size 10 means 20 units over 720 pixels, 36 pixels per unit, so 10 units up is 360 pixels
    // above the centre. The depth is 50 because the camera hangs 50 above the plane y = 0.
    EXPECT_TRUE(nearVector(camera.WorldToScreenPoint(Vector3(halfWidth, 0, 10)),
                           Vector3(1280, 720, 50), 1e-3f));
    EXPECT_TRUE(nearVector(camera.ScreenToWorldPoint(Vector3(0, 0, 50)),
                           Vector3(-halfWidth, 0, -10), 1e-3f));
}

// Walks through the choice of main camera one change at a time. Both "MainCamera" and "Main
// Camera" count as the name, and a camera that is inactive, disabled or being destroyed is passed
// over, whatever it is called.
TEST_F(CameraTest, MainIsTheNamedCameraElseTheFirstUsable) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& overview = makeCamera("Overview");
    EXPECT_EQ(Camera::main(), &overview);
    Camera& hidden = makeCamera("MainCamera");
    hidden.gameObject().SetActive(false);
    Camera& spaced = makeCamera("Main Camera");
    EXPECT_EQ(Camera::main(), &spaced) << "the name wins over creation order";
    spaced.setEnabled(false);
    EXPECT_EQ(Camera::main(), &overview);
    // The named camera is usable again and takes over from the older "Overview".
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &hidden);
    Destroy(hidden.gameObject());
    EXPECT_EQ(Camera::main(), &overview) << "a camera being destroyed no longer counts";
    runFrames(1);
    // The spaced camera still exists after this but is disabled, so no usable camera is left and
    // main() must be null.
    Destroy(overview.gameObject());
    runFrames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, BadLensValuesStillGiveFiniteResults) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float fieldOfView, nearClip, farClip, size;
    };
    // Values that would upset a plain projection formula: tan(fov / 2) is 0 at 0 degrees and
    // unbounded at 180, the near plane is zero, negative or beyond the far one, everything is NaN,
    // or an orthographic size of 0 ends up as a divisor.
    for (const Case& c : {Case{0, 0.3f, 1000, 5}, Case{180, 0.3f, 1000, 5}, Case{60, 0, 1000, 5},
                          Case{60, -1, 1000, 5}, Case{60, 10, 5, 5}, Case{nan, nan, nan, nan},
                          Case{60, 0.3f, 1000, 0}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.fieldOfView << " " << c.nearClip << " " << c.farClip << " " << c.size);
        // Each case runs in both modes, because the field of view matters only to perspective and
        // the size only to orthographic views.
        for (bool orthographic : {false, true}) {
            Camera& camera = makeCamera("Main Camera", Vector3(1, 2, 3), Vector3(10, 20, 0));
            camera.fieldOfView = c.fieldOfView;
            camera.nearClipPlane = c.nearClip;
            camera.farClipPlane = c.farClip;
            camera.orthographicSize = c.size;
            camera.orthographic = orthographic;
            const Matrix4x4 projection = camera.projectionMatrix();
            for (int column = 0; column < 4; ++column) {
                for (int row = 0; row < 4; ++row)
                    EXPECT_TRUE(std::isfinite(projection[column][row]));
            }
            const Ray ray = camera.ScreenPointToRay(Vector3(100, 600, 0));
            // One bad component makes the whole magnitude infinite or NaN, so this covers x, y and
            // z together. The direction must still have length 1, which a NaN fails as well.
            EXPECT_TRUE(std::isfinite(magnitude(ray.origin)));
            EXPECT_NEAR(magnitude(ray.direction), 1.0f, 1e-4f);
            World::destroyAll();
        }
    }
}

}  // namespace
