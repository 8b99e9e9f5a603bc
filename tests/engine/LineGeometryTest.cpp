// Vector lines as screen triangles: quads of the asked width, the three kinds of joint, world
// lines landing where the camera says their points show, and the cut at the near plane.
#include "engine/LineGeometry.h"

#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/Vector.h"
#include "support/EngineFixture.h"

namespace {

// The z part of the 3D cross product. It is positive when b lies counterclockwise of a and zero
// when they are parallel, so its sign tells the side of an edge.
float cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Whether any triangle of the list covers `point` (edges included, either winding).
bool covered(const DrawList2D& list, Vector2 point) {
    const auto& v = list.vertices();
    const auto& i = list.indices();
    // Testing t + 2 against the size keeps a whole triple in range and is sound for an empty list,
    // where an unsigned size minus two would wrap round.
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const Vector2 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
        // One cross product per edge. For the triangle (0,0), (10,0), (0,10) the point (2,2) gives
        // 20, 60 and 20, all of one sign, so it is inside. The point (8,8) gives -60 for the
        // second edge against 80 for the first, so it is outside.
        const float d1 = cross(b - a, point - a), d2 = cross(c - b, point - b),
                    d3 = cross(a - c, point - c);
        // Values within 1e-4 of zero count for neither sign, which lets points on an edge pass as
        // covered.
        const bool anyNegative = d1 < -1e-4f || d2 < -1e-4f || d3 < -1e-4f;
        const bool anyPositive = d1 > 1e-4f || d2 > 1e-4f || d3 > 1e-4f;
        if (!(anyNegative && anyPositive)) return true;
    }
    return false;
}

float rightmost(const DrawList2D& list) {
    // An empty list returns this start value, which any upper bound would accept, so pair the
    // result with a check that something was drawn.
    float x = -1e30f;
    for (const Vertex2D& v : list.vertices())
        x = std::max(x, v.position.x);
    return x;
}

std::size_t triangles(const DrawList2D& list) {
    return list.indices().size() / 3;
}

TEST(LineGeometryTest, ASegmentIsAQuadOfTheLineWidthAcrossIt) {
    DrawList2D list;
    // The width is centred on the points: 6 pixels around y = 10 span 7 to 13, so 12.9 and 7.1 are
    // inside and 13.2 is not.
    const std::vector<Vector2> points = {{10, 10}, {110, 10}};
    appendPolyline(list, points, 6.0f, LineJoints::none, Color::red());
    EXPECT_EQ(triangles(list), 2u);
    EXPECT_TRUE(covered(list, {10.0f, 12.9f}));
    EXPECT_TRUE(covered(list, {109.0f, 7.1f}));
    EXPECT_FALSE(covered(list, {60.0f, 13.2f})) << "no wider than 6 pixels";
    EXPECT_FALSE(covered(list, {111.0f, 10.0f})) << "no longer than the segment";
    for (const Vertex2D& v : list.vertices())
        EXPECT_EQ(v.color, Color::red());
    // One plain colour and no texture need a single batch.
    EXPECT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].texture, nullptr);
}

// A right-angled turn, 2 pixels wide: the outer corner of the bend is where the joints differ.
TEST(LineGeometryTest, JointsFillTheOuterCornerOfABendAsAsked) {
    struct Case {
        LineJoints joints;
        bool bevelFilled;  // the triangle cut off the outer corner
        bool miterFilled;  // the tip of the outer corner
        std::size_t triangles;
    };
    // Each of the two segments is a quad, which makes 4 triangles. Fill adds a bevel as the fifth,
    // while weld stays at 4 because it moves the quads' own corners out to meet.
    const Case cases[] = {
        {LineJoints::none, false, false, 4},
        {LineJoints::fill, true, false, 5},
        {LineJoints::weld, true, true, 4},
    };
    const std::vector<Vector2> bend = {{0, 0}, {10, 0}, {10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.joints));
        DrawList2D list;
        appendPolyline(list, bend, 2.0f, c.joints, Color::white());
        EXPECT_EQ(triangles(list), c.triangles);
        // With a half width of 1 the open corner is the square from x 10 to 11 and y -1 to 0, and
        // the bevel covers the half of it nearest the bend. This point is 0.4 out both ways, a sum
        // of 0.8 and within the bevel. The next is 0.9 out both ways, a sum of 1.8, which only the
        // full tip reaches.
        EXPECT_EQ(covered(list, {10.4f, -0.4f}), c.bevelFilled);
        EXPECT_EQ(covered(list, {10.9f, -0.9f}), c.miterFilled);
        EXPECT_TRUE(covered(list, {9.5f, 0.5f})) << "the inside of the bend";
    }
}

TEST(LineGeometryTest, TheBevelGoesOnTheOutsideWhicheverWayTheLineTurns) {
    // Turns towards negative y, the mirror of the bend above, so the open corner now lies above y
    // = 0.
    const std::vector<Vector2> right = {{0, 0}, {10, 0}, {10, -10}};
    DrawList2D list;
    appendPolyline(list, right, 2.0f, LineJoints::fill, Color::white());
    EXPECT_TRUE(covered(list, {10.4f, 0.4f}));
}

TEST(LineGeometryTest, AHairpinWeldIsBevelledRatherThanSpiking) {
    // The line doubles back at an angle of about 0.01 radians. A full weld would put its tip at
    // the half width over the sine of half that angle, 2 / 0.005, some 400 pixels past the turn.
    const std::vector<Vector2> hairpin = {{0, 0}, {100, 0}, {0, 1}};
    DrawList2D list;
    appendPolyline(list, hairpin, 4.0f, LineJoints::weld, Color::white());
    EXPECT_LT(rightmost(list), 100.0f + 2.0f * 4.0f) << "within four half widths of the turn";
    EXPECT_EQ(triangles(list), 5u) << "two quads and the bevel across the turn";
}

TEST(LineGeometryTest, DegenerateLinesAddNothing) {
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        std::vector<Vector2> points;
        float width;
    };
    // A width that is not a number compares false with everything, so a test for zero or less
    // would not catch it by itself.
    const Case cases[] = {
        {"no points", {}, 2.0f},
        {"one point", {{5, 5}}, 2.0f},
        {"the same point twice", {{5, 5}, {5, 5}}, 2.0f},
        {"zero width", {{0, 0}, {10, 0}}, 0.0f},
        {"negative width", {{0, 0}, {10, 0}}, -3.0f},
        {"not-a-number width", {{0, 0}, {10, 0}}, nan},
        {"a point that is not a number", {{0, 0}, {nan, 1}}, 2.0f},
    };
    for (const Case& c : cases) {
        DrawList2D list;
        appendPolyline(list, c.points, c.width, LineJoints::weld, Color::white());
        EXPECT_TRUE(list.indices().empty()) << c.what;
    }
}

TEST(LineGeometryTest, RepeatedPointsDoNotBreakTheLine) {
    // The repeated point makes a segment of no length, and so of no direction. Normalising it
    // would divide zero by zero and spread NaN into the vertices.
    const std::vector<Vector2> points = {{0, 0}, {10, 0}, {10, 0}, {20, 0}};
    DrawList2D list;
    appendPolyline(list, points, 2.0f, LineJoints::fill, Color::white());
    // Two quads and no bevel: a joint that goes straight on has no gap to fill, even when fill is
    // asked for.
    EXPECT_EQ(triangles(list), 4u);
    for (const Vertex2D& v : list.vertices()) {
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
    }
}

// World lines need a camera to become pixels. This one is off centre and turned about two axes, so
// a mixed-up axis or sign would shift the projected points.
class WorldLineTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::setSize(1280, 720);
        GameObject& view = GameObject::Create("Main Camera");
        view.transform().setPositionAndRotation(Vector3(3, 12, -9), euler(50, 20, 0));
        camera = &view.AddComponent<Camera>();
    }

    // Drops the depth that the camera returns along with the pixel.
    static Vector2 pixel(const Camera& camera, Vector3 world) {
        const Vector3 p = camera.WorldToScreenPoint(world);
        return Vector2(p.x, p.y);
    }
    static Vector2 screenSize() { return Vector2(Screen::width(), Screen::height()); }

    Camera* camera = nullptr;
};

TEST_F(WorldLineTest, WorldPointsProjectWhereTheCameraSaysTheyShow) {
    const Vector3 points[] = {{0, 0, 0}, {5, 0, 3}, {-8, 2, 10}, {3, 0.5f, -1}};
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        // Built inside the loop because the projection depends on the flag just set. The camera
        // matrix stands on the right and so applies first.
        const Matrix4x4 worldToClip = camera->projectionMatrix() * camera->worldToCameraMatrix();
        for (Vector3 p : points) {
            const Vector2 expected = pixel(*camera, p);
            const Vector2 actual = projectToScreen(worldToClip, p, screenSize());
            EXPECT_NEAR(actual.x, expected.x, 1e-2f) << orthographic;
            EXPECT_NEAR(actual.y, expected.y, 1e-2f) << orthographic;
        }
    }
}

TEST_F(WorldLineTest, AWorldLineRunsBetweenThePixelsOfItsEnds) {
    const Vector3 from(0, 0, 0), to(6, 0, 4);
    VectorLine& line = VectorLine::Create("capture", {from, to}, 4.0f, LineSpace::world);
    // A line shows only once it has been drawn; creating it is not enough.
    line.Draw();
    DrawList2D list;
    appendVisibleLines(list, camera, screenSize());
    const Vector2 a = pixel(*camera, from), b = pixel(*camera, to);
    EXPECT_TRUE(covered(list, glm::mix(a, b, 0.5f)));
    EXPECT_TRUE(covered(list, glm::mix(a, b, 0.02f)));
    // The line's direction on screen turned by a quarter and scaled to length 1, so the factors
    // below are pixels from the centre line. Half of 4 is 2, so 1.9 is covered and 2.2 is not.
    const Vector2 across = Vector2(-(b - a).y, (b - a).x) / glm::distance(a, b);
    EXPECT_TRUE(covered(list, glm::mix(a, b, 0.5f) + across * 1.9f));
    EXPECT_FALSE(covered(list, glm::mix(a, b, 0.5f) + across * 2.2f)) << "4 pixels wide";
}

TEST_F(WorldLineTest, APartBehindTheCameraIsCutAtTheNearPlane) {
    const Vector3 ahead(0, 0, 0);
    // Five units behind the camera along its line of sight.
    const Vector3 behind = camera->transform().position() - camera->transform().forward() * 5.0f;
    VectorLine& line = VectorLine::Create("long", {ahead, behind}, 2.0f, LineSpace::world);
    line.Draw();
    DrawList2D list;
    appendVisibleLines(list, camera, screenSize());
    ASSERT_FALSE(list.indices().empty()) << "the part in front still shows";
    EXPECT_TRUE(covered(list, pixel(*camera, ahead)));
    // Perspective divides by a depth that passes through zero at the camera. Without the cut,
    // vertices there would be infinite or land far outside the screen.
    for (const Vertex2D& v : list.vertices()) {
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        EXPECT_LT(std::fabs(v.position.x), 1e5f) << "nothing thrown off towards infinity";
        EXPECT_LT(std::fabs(v.position.y), 1e5f);
    }

    // The points change after Draw and there is no second Draw, so this also shows that the
    // current points are read when the list is built.
    line.points = {behind, behind + Vector3(1, 0, 0)};
    DrawList2D none;
    appendVisibleLines(none, camera, screenSize());
    EXPECT_TRUE(none.indices().empty()) << "a line wholly behind the camera";
}

TEST_F(WorldLineTest, ScreenLinesPassStraightThroughAndOnlyVisibleLinesDraw) {
    VectorLine& box =
        VectorLine::Create("box", {{10, 10, 0}, {50, 10, 0}}, 2.0f, LineSpace::screen);
    box.Draw();
    VectorLine& hidden =
        VectorLine::Create("hidden", {{10, 100, 0}, {50, 100, 0}}, 2.0f, LineSpace::screen);
    hidden.Draw();
    // Drawn first and switched off afterwards, so it is the flag that hides it.
    hidden.active = false;
    VectorLine::Create("undrawn", {{10, 200, 0}, {50, 200, 0}}, 2.0f, LineSpace::screen);

    DrawList2D list;
    // Screen lines are already in pixels and need no camera, so null is enough here.
    appendVisibleLines(list, nullptr, screenSize());
    // Two triangles are one quad, which leaves room for the box alone.
    EXPECT_EQ(triangles(list), 2u);
    EXPECT_TRUE(covered(list, {30.0f, 10.9f}));
    EXPECT_FALSE(covered(list, {30.0f, 11.2f})) << "2 pixels wide";
}

}  // namespace
