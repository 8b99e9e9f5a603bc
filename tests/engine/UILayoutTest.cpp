// Virtual pixels to screen pixels: the root's active height and scale, where widgets land with
// their pivots and parents' scale, and anchors following the screen.
#include "engine/UIAnchor.h"
#include "engine/UIFixture.h"
#include "engine/UILabel.h"

namespace {

using Pivot = UIWidget::Pivot;

class UILayoutTest : public UITest {};

::testing::AssertionResult nearRect(const Rect& actual, const Rect& expected) {
    // Each coordinate of both corners is compared on its own, so one bad edge fails the check even
    // when the size is right. The slack of 0.001 pixel absorbs rounding from scales such as
    // 2048/1536.
    const Vector2 a = glm::abs(actual.min - expected.min);
    const Vector2 b = glm::abs(actual.max - expected.max);
    if (std::max({a.x, a.y, b.x, b.y}) <= 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.min.x << ", " << actual.min.y << ")-(" << actual.max.x << ", "
           << actual.max.y << ") is not (" << expected.min.x << ", " << expected.min.y << ")-("
           << expected.max.x << ", " << expected.max.y << ")";
}

// The scale is always the screen height divided by the active height. In PixelPerfect the active
// height is the screen height held between 320 and the maximum: 200 rows become 320 at scale
// 0.625, and 1080 rows under a maximum of 480 give 480 at 2.25. FixedSize ignores the screen
// height, so 1440 rows still count as 720 at scale 2.
TEST_F(UILayoutTest, ActiveHeightClampsTheScreenAndSetsTheScale) {
    struct Case {
        int screenHeight;
        int maximumHeight;
        UIRoot::Scaling scaling;
        int activeHeight;
        float scale;
    };
    const Case cases[] = {
        {720, 1536, UIRoot::Scaling::PixelPerfect, 720, 1.0f},
        {2048, 1536, UIRoot::Scaling::PixelPerfect, 1536, 2048.0f / 1536.0f},
        {200, 1536, UIRoot::Scaling::PixelPerfect, 320, 0.625f},
        {1080, 480, UIRoot::Scaling::PixelPerfect, 480, 2.25f},
        {720, 480, UIRoot::Scaling::PixelPerfect, 480, 1.5f},
        {400, 480, UIRoot::Scaling::PixelPerfect, 400, 1.0f},
        {1440, 1536, UIRoot::Scaling::FixedSize, 720, 2.0f},
    };
    UIRoot& root = *makeRoot().GetComponent<UIRoot>();
    // One root serves all the rows and no frame runs between them, so both getters must answer for
    // the current screen and fields, not for values kept from an earlier row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenHeight);
        // Multiplying before the integer division keeps 720 rows at exactly 1280 columns. The
        // expected values depend on the height alone, so a truncated width such as 355 for 200
        // rows does no harm.
        Screen::setSize(c.screenHeight * 16 / 9, c.screenHeight);
        root.maximumHeight = c.maximumHeight;
        root.scalingStyle = c.scaling;
        EXPECT_EQ(root.activeHeight(), c.activeHeight);
        EXPECT_FLOAT_EQ(root.pixelScale(), c.scale);
    }
}

TEST_F(UILayoutTest, ASmallerMaximumHeightMakesTheSameWidgetBigger) {
    Screen::setSize(1920, 1080);
    GameObject& rootObject = makeRoot();
    UISprite& sprite = makeSprite("Box", rootObject, {100, -50}, {40, 20});
    // At scale 1 the centre is 960 + 100 = 1060 across and 540 - 50 = 490 up, with half sizes of
    // 20 and 10 around it.
    EXPECT_TRUE(nearRect(sprite.screenRect(), Rect{{1040, 480}, {1080, 500}}));
    rootObject.GetComponent<UIRoot>()->maximumHeight = 480;
    EXPECT_TRUE(nearRect(sprite.screenRect(), Rect{{1140, 405}, {1230, 450}}))
        << "centre at 960 + 100 x 2.25, 540 - 50 x 2.25; 90 by 45 pixels";
}

TEST_F(UILayoutTest, PivotsPlaceTheRectangleAroundThePosition) {
    struct Case {
        Pivot pivot;
        // Lower left corner of the 40 by 20 sprite relative to its position, with y growing
        // upwards. A Top pivot puts the position on the upper edge, so the corner lies 20 below
        // it; a Right pivot puts it 40 to the left.
        Vector2 min;
    };
    const Case cases[] = {
        {Pivot::TopLeft, {0, -20}},  {Pivot::Top, {-20, -20}},    {Pivot::TopRight, {-40, -20}},
        {Pivot::Left, {0, -10}},     {Pivot::Center, {-20, -10}}, {Pivot::Right, {-40, -10}},
        {Pivot::BottomLeft, {0, 0}}, {Pivot::Bottom, {-20, 0}},   {Pivot::BottomRight, {-40, 0}},
    };
    GameObject& root = makeRoot();
    UISprite& sprite = makeSprite("Box", root, {0, 0}, {40, 20});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pivot));
        sprite.pivot = c.pivot;
        const Vector2 min = onScreen(c.min);
        EXPECT_TRUE(nearRect(sprite.screenRect(), Rect{min, min + Vector2(40, 20)}));
    }
}

TEST_F(UILayoutTest, PositionsAndScalesAddUpDownTheHierarchy) {
    GameObject& root = makeRoot();
    root.transform().setLocalScale(Vector3(0.01f));  // the root's own scale is divided out
    GameObject& group = makeObject("Group", root, {0, 0});
    group.transform().setLocalPosition(Vector3(100, 50, 7));
    group.transform().setLocalScale(Vector3(2.0f, 0.5f, 1.0f));
    UISprite& sprite = makeSprite("Box", group, {10, 20}, {40, 20});
    // The group's scale applies to the child's offset as well as its size. The centre is 100 + 10
    // x 2 = 120 and 50 + 20 x 0.5 = 60, and the size is 80 by 10, which gives 80 to 160 and 55 to
    // 65. The group's z of 7 has no effect.
    EXPECT_TRUE(nearRect(sprite.screenRect(), Rect{onScreen({80, 55}), onScreen({160, 65})}));
    EXPECT_EQ(sprite.screenScale(), Vector2(2.0f, 0.5f));
}

TEST_F(UILayoutTest, WidgetsOutsideARootHaveNoPlaceAndDoNotDraw) {
    GameObject& loose = GameObject::Create("Loose");
    UISprite& sprite = loose.AddComponent<UISprite>();
    // With no UIRoot above it there is no scale to place the sprite by, so the result is an empty
    // rectangle, not an error.
    EXPECT_EQ(sprite.screenRect(), Rect{});
    EXPECT_FALSE(sprite.isVisible());
}

TEST_F(UILayoutTest, AnchorsFollowTheScreenAtEverySize) {
    using Side = UIAnchor::Side;
    struct Case {
        Side side;
        Vector2 fraction;  // of the screen
    };
    const Case cases[] = {
        {Side::BottomLeft, {0, 0}},  {Side::Left, {0, 0.5f}},   {Side::TopLeft, {0, 1}},
        {Side::Top, {0.5f, 1}},      {Side::TopRight, {1, 1}},  {Side::Right, {1, 0.5f}},
        {Side::BottomRight, {1, 0}}, {Side::Bottom, {0.5f, 0}}, {Side::Center, {0.5f, 0.5f}},
    };
    GameObject& rootObject = makeRoot();
    UIRoot& root = *rootObject.GetComponent<UIRoot>();
    // A maximum below both screen heights makes the scale differ from 1, so a mix-up of screen and
    // virtual pixels would show.
    root.maximumHeight = 480;
    GameObject& anchored = makeObject("Anchored", rootObject, {0, 0});
    // The anchor owns x and y only. The z of 3 is set here so the checks below can see that it
    // survives.
    anchored.transform().setLocalPosition(Vector3(0, 0, 3));
    auto& anchor = anchored.AddComponent<UIAnchor>();
    anchor.relativeOffset = Vector2(0.1f, -0.05f);
    anchor.offset = Vector2(8.0f, 4.0f);
    for (Vector2 size : {Vector2(1280, 720), Vector2(1080, 2160)}) {
        Screen::setSize(static_cast<int>(size.x), static_cast<int>(size.y));
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << size.x << "x" << size.y << " side " << static_cast<int>(c.side));
            anchor.side = c.side;
            // The anchor moves its object during a frame, so a new side or screen size shows in
            // localPosition only after one has run.
            runFrames(1);
            // The two offsets use different units. relativeOffset is a fraction of the screen and
            // is added before the conversion to virtual pixels; offset is already virtual and is
            // added after it, so it does not shrink with the scale.
            const Vector2 screenPoint = size * (c.fraction + anchor.relativeOffset);
            const Vector2 expected = root.screenToVirtual(screenPoint) + anchor.offset;
            EXPECT_TRUE(
                nearVector(anchored.transform().localPosition(), Vector3(expected, 3.0f), 1e-3f));
        }
    }
    // The top right corner in numbers: scale 1.5 on the wide screen, 4.5 on the tall one.
    anchor.side = Side::TopRight;
    Screen::setSize(1280, 720);
    runFrames(1);
    // Across: 1280 x 1.1 = 1408, less the centre 640 is 768, over 1.5 is 512, plus 8 is 520. Up:
    // 720 x 0.95 = 684, less 360 is 324, over 1.5 is 216, plus 4 is 220.
    EXPECT_TRUE(nearVector(anchored.transform().localPosition(), Vector3(520, 220, 3), 1e-3f));
    Screen::setSize(1080, 2160);
    runFrames(1);
    // Across: 1080 x 1.1 = 1188, less 540 is 648, over 4.5 is 144, plus 8 is 152. The height
    // matches the wide screen because both have 480 virtual rows.
    EXPECT_TRUE(nearVector(anchored.transform().localPosition(), Vector3(152, 220, 3), 1e-3f));
}

TEST_F(UILayoutTest, AnAnchorBuiltWithItsSceneIsInPlaceBeforeAnyFrame) {
    GameObject* anchored = nullptr;
    {
        // The inner braces matter: the scope must close before the position is checked. The side
        // is assigned after AddComponent returns, so a placement made while the component was
        // being added would come too early to use it.
        ConstructionScope building;
        GameObject& root = makeRoot();
        anchored = &makeObject("Anchored", root, {0, 0});
        anchored->AddComponent<UIAnchor>().side = UIAnchor::Side::TopRight;
    }
    // At scale 1 the top right corner is half the screen from the centre: 640 across and 360 up.
    EXPECT_TRUE(nearVector(anchored->transform().localPosition(), Vector3(640, 360, 0)));
}

}  // namespace
