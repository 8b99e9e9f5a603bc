// What UIRoot::drawAll hands the renderer: every visible widget's geometry inside its rectangle,
// in drawing order, with panel fades and fill amounts applied, and nothing for hidden widgets.
#include <algorithm>
#include <set>

#include "engine/DrawList2D.h"
#include "engine/UICheckbox.h"
#include "engine/UIFixture.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIPopupList.h"
#include "engine/UITextures.h"
#include "engine/Vector.h"

namespace {

class UIDrawTest : public UITest {
  protected:
    // Collects the whole UI into a fresh list, so results of separate calls can be compared.
    DrawList2D draw() {
        DrawList2D list;
        UIRoot::drawAll(list);
        return list;
    }
};

Rect boundsOf(const std::vector<Vertex2D>& vertices) {
    // The bounds start inside out, so the first vertex replaces both corners. With no vertices
    // they stay that way, which is why callers first make sure that something was drawn.
    Rect bounds{Vector2(1e9f), Vector2(-1e9f)};
    for (const Vertex2D& v : vertices) {
        bounds.min = glm::min(bounds.min, v.position);
        bounds.max = glm::max(bounds.max, v.position);
    }
    return bounds;
}

// Slack widens the outer rectangle on each side, in screen pixels.
bool inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

TEST_F(UIDrawTest, EachWidgetDrawsInsideItsRectangle) {
    GameObject& root = makeRoot();
    // The screen is 720 pixels high, and 720 / 480 = 1.5. A scale other than 1 exposes geometry
    // that was left in virtual units.
    root.GetComponent<UIRoot>()->maximumHeight = 480;  // scale 1.5
    UISprite& plain = makeSprite("Plain", root, {-300, 100}, {120, 40});
    UISprite& panel = makeSprite("Panel", root, {0, 100}, {200, 90});
    panel.type = UISprite::Type::Sliced;
    panel.cornerRadius = 12.0f;
    UISprite& tick = makeSprite("Tick", root, {300, 100}, {30, 30});
    tick.texture = checkmarkTexture();
    std::vector<const UIWidget*> widgets = {&plain, &panel, &tick};
    // Both fonts get the same hard text: a character outside ASCII, a line break, letters that
    // hang below the baseline, and an outline.
    for (const auto& font : {Font::defaultFont(), Font::builtIn()}) {
        auto& label = makeObject("Label", root, {0, -100}).AddComponent<UILabel>();
        label.font = font;
        label.text = "Saltreign \u00B7 Zephra\nDunmarch, jpgqy";
        label.effect = UILabel::Effect::Outline;
        widgets.push_back(&label);
    }
    for (const UIWidget* widget : widgets) {
        SCOPED_TRACE(widget->name());
        DrawList2D list;
        // Calling fill on the widget itself keeps the other widgets' vertices out of the bounds.
        widget->fill(list);
        ASSERT_FALSE(list.vertices().empty());
        const Rect rect = widget->screenRect();
        // Glyphs may reach a pixel or two past their advance box, and outlines one virtual pixel.
        const float slack = dynamic_cast<const UILabel*>(widget) ? 4.0f : 1e-3f;
        EXPECT_TRUE(inside(boundsOf(list.vertices()), rect, slack));
    }
    DrawList2D sliced;
    panel.fill(sliced);
    // Compared exactly, since a gap or overhang of even a fraction would show at the panel's
    // edges.
    EXPECT_EQ(boundsOf(sliced.vertices()), panel.screenRect())
        << "a sliced panel covers its rectangle exactly";
}

TEST_F(UIDrawTest, WidgetsDrawInPanelThenDepthThenCreationOrder) {
    GameObject& root = makeRoot();
    // Front is created first but has the higher panel depth, so creation order alone would put its
    // sprite too early.
    GameObject& front = makeObject("Front", root, {0, 0});
    front.AddComponent<UIPanel>().depth = 1;
    GameObject& back = makeObject("Back", root, {0, 0});
    // The red values identify the sprites in the list and rise in the expected drawing order. B is
    // made before A but has depth 2, so it follows A and A2, which share a depth and keep their
    // creation order.
    makeSprite("C", front, {0, 0}, {10, 10}).color = Color(0.3f, 0, 0, 1);
    makeSprite("B", back, {0, 0}, {10, 10}, 2).color = Color(0.2f, 0, 0, 1);
    makeSprite("A", back, {0, 0}, {10, 10}).color = Color(0.1f, 0, 0, 1);
    makeSprite("A2", back, {0, 0}, {10, 10}).color = Color(0.15f, 0, 0, 1);
    const DrawList2D list = draw();
    std::vector<float> reds;
    // A simple sprite is one quad of four vertices, so every fourth vertex starts the next sprite.
    for (std::size_t i = 0; i < list.vertices().size(); i += 4)
        reds.push_back(list.vertices()[i].color.r);
    EXPECT_THAT(reds, ::testing::ElementsAre(0.1f, 0.15f, 0.2f, 0.3f));
}

TEST_F(UIDrawTest, PanelsFadeTheirWidgetsAndFillAmountCutsFromTheRight) {
    GameObject& root = makeRoot();
    GameObject& outer = makeObject("Outer", root, {0, 0});
    outer.AddComponent<UIPanel>().alpha = 0.5f;
    GameObject& inner = makeObject("Inner", outer, {0, 0});
    inner.AddComponent<UIPanel>().alpha = 0.5f;
    UISprite& bar = makeSprite("Bar", inner, {0, 0}, {200, 20});
    bar.type = UISprite::Type::Sliced;
    // Nested panels multiply: 0.5 * 0.5 * 0.8 = 0.2 is the alpha that each vertex must carry.
    bar.alpha = 0.8f;
    bar.fillAmount = 0.25f;
    const DrawList2D list = draw();
    ASSERT_FALSE(list.vertices().empty());
    const Rect drawn = boundsOf(list.vertices());
    // The bar is 200 wide and centred at 640, so it starts at 540. A quarter of it is 50 pixels,
    // and the right edge moves to 590 while the left one stays.
    EXPECT_FLOAT_EQ(drawn.min.x, 540.0f);
    EXPECT_FLOAT_EQ(drawn.max.x, 590.0f);
    for (const Vertex2D& v : list.vertices())
        EXPECT_FLOAT_EQ(v.color.a, 0.2f);
    // An empty bar adds no vertices at all, rather than quads of zero width.
    bar.fillAmount = 0.0f;
    EXPECT_TRUE(draw().vertices().empty());
}

TEST_F(UIDrawTest, HiddenWidgetsDrawNothing) {
    GameObject& root = makeRoot();
    UISprite& sprite = makeSprite("Sprite", root, {0, 0}, {10, 10});
    GameObject& grouped = makeObject("Grouped", root, {0, 0});
    UIPanel& panel = grouped.AddComponent<UIPanel>();
    makeSprite("InPanel", grouped, {0, 0}, {10, 10});
    // Two sprites of four vertices each. This count shows that both were visible before anything
    // is hidden.
    EXPECT_EQ(draw().vertices().size(), 8u);

    sprite.setEnabled(false);
    // Disabling the panel hides the sprite in its group, though that sprite is itself still
    // enabled.
    panel.setEnabled(false);
    EXPECT_TRUE(draw().vertices().empty());
    sprite.setEnabled(true);
    sprite.gameObject().SetActive(false);
    EXPECT_TRUE(draw().vertices().empty());
    sprite.gameObject().SetActive(true);
    // The sprite is visible again at this point, so an empty list here is due to the root alone.
    root.GetComponent<UIRoot>()->setEnabled(false);
    EXPECT_TRUE(draw().vertices().empty());
    root.GetComponent<UIRoot>()->setEnabled(true);
    panel.setEnabled(true);
    Destroy(sprite.gameObject());
    // Destroy takes effect when a frame runs, so one is needed before drawing.
    runFrames(1);
    EXPECT_EQ(draw().vertices().size(), 4u) << "only the sprite in the panel is left";
}

TEST_F(UIDrawTest, LabelsUseTheFontAtlasAndAnOpenListDrawsOnTop) {
    GameObject& root = makeRoot();
    auto& label = makeObject("Label", root, {0, 0}).AddComponent<UILabel>();
    label.text = "Go";
    GameObject& popupObject = makeSprite("Speed", root, {0, 100}, {120, 30}).gameObject();
    auto& popup = popupObject.AddComponent<UIPopupList>();
    popup.items = {"Slow", "Normal", "Fast"};
    DrawList2D closed = draw();
    // A new batch starts when the texture changes, and the label comes first because it was
    // created first.
    ASSERT_EQ(closed.batches().size(), 2u) << "the label's glyphs, then the sprite made after it";
    EXPECT_EQ(closed.batches()[0].texture, label.activeFont().atlasFor(24.0f).texture());
    // Each glyph is a quad of two triangles, so 2 * 6 = 12.
    EXPECT_EQ(closed.batches()[0].indexCount, 12u) << "two glyphs";
    EXPECT_EQ(closed.batches()[1].texture, nullptr);

    popup.open();
    const DrawList2D open = draw();
    ASSERT_GT(open.vertices().size(), closed.vertices().size());
    // The open list is drawn last, so its vertices are the ones after those of the closed state.
    // The split holds because opening does not change how many vertices the label and the sprite
    // produce.
    const std::vector<Vertex2D> list(open.vertices().begin() + closed.vertices().size(),
                                     open.vertices().end());
    Rect items = Rect::encapsulate(popup.itemRect(0), popup.itemRect(2));
    // The background may reach past the items by the padding, hence the slack.
    EXPECT_TRUE(inside(boundsOf(list), items, popup.padding));
    // Screen y grows upwards, so the top of the items must not be above the bottom of the button.
    EXPECT_LE(items.max.y, popup.hitRect().min.y) << "it opens below";
}

TEST_F(UIDrawTest, ACheckMarkShowsWhileChecked) {
    GameObject& root = makeRoot();
    GameObject& boxObject = makeSprite("Box", root, {0, 0}, {30, 30}).gameObject();
    auto& box = boxObject.AddComponent<UICheckbox>();
    UISprite& mark = makeSprite("Mark", boxObject, {0, 0}, {24, 24}, 1);
    mark.texture = checkmarkTexture();
    box.checkSprite = Ref<UISprite>(mark);
    const auto textures = [&] {
        // The raw pointers are used for comparison only, so they may outlive the draw list.
        // Sprites without a texture add a null entry.
        std::set<const Texture*> seen;
        const DrawList2D list = draw();
        for (const DrawBatch2D& batch : list.batches())
            seen.insert(batch.texture.get());
        return seen;
    };
    // The box has not been touched yet, so this also fixes that a new checkbox starts out checked.
    EXPECT_TRUE(textures().count(checkmarkTexture().get()));
    box.setChecked(false);
    EXPECT_FALSE(textures().count(checkmarkTexture().get()));
}

// The unit bar's fold arrow is a sprite turned about the screen axis: the quad the renderer gets
// must be turned too, about the widget's pivot, or the arrow never changes direction.
TEST_F(UIDrawTest, ATurnedSpriteDrawsItsCornersTurnedAboutItsPivot) {
    // Positive degrees turn anticlockwise with y pointing up. About the centre the top right
    // corner lies at (20, 10), and 90 degrees make that (-10, 20), so it lands on (730, 430). With
    // the pivot at the bottom left the same corner lies at (40, 20) and goes to (-20, 40), which
    // is (720, 450).
    struct Case {
        float degrees;
        UIWidget::Pivot pivot;
        Vector2 topRight;  // where the unturned top right corner ends up
    };
    // 40x20 sprites at virtual (100, 50), i.e. screen (740, 410).
    const Case cases[] = {
        {0.0f, UIWidget::Pivot::Center, {760.0f, 420.0f}},
        {180.0f, UIWidget::Pivot::Center, {720.0f, 400.0f}},
        {90.0f, UIWidget::Pivot::Center, {730.0f, 430.0f}},
        {90.0f, UIWidget::Pivot::BottomLeft, {720.0f, 450.0f}},
        {-90.0f, UIWidget::Pivot::BottomLeft, {760.0f, 370.0f}},
    };
    GameObject& root = makeRoot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        UISprite& arrow = makeSprite("Arrow", root, {100, 50}, {40, 20});
        arrow.pivot = c.pivot;
        arrow.transform().setLocalRotation(euler(0.0f, 0.0f, c.degrees));
        DrawList2D list;
        // Earlier arrows stay in the world, so the sprite is filled directly instead of drawing
        // the whole UI.
        arrow.fill(list);
        ASSERT_EQ(list.vertices().size(), 4u);
        // The check depends on the order of the corners: vertex 2 is the top right one, and
        // vertices 0 and 1 span the width.
        EXPECT_NEAR(list.vertices()[2].position.x, c.topRight.x, 1e-3f);
        EXPECT_NEAR(list.vertices()[2].position.y, c.topRight.y, 1e-3f);
        // A turn moves the corners but keeps the quad's size.
        const Vector2 edge = list.vertices()[1].position - list.vertices()[0].position;
        EXPECT_NEAR(glm::length(edge), 40.0f, 1e-3f);
    }
}

}  // namespace
