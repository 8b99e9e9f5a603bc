// Pointer dispatch before the field: which control a press belongs to, when a press becomes a
// click, what the game is told about UI presses, touches next to the mouse, and button tints.
#include <vector>

#include "engine/UICamera.h"
#include "engine/UIFixture.h"
#include "engine/UIPanel.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Moves a mouse or fingers over small button layouts and checks the messages the controls receive
// and the answers UICamera's static queries give. A test builds a root and its controls, turns
// layout points into screen points with onScreen, feeds in pointer input, then compares the
// recorded events as "Name.Message" strings in the order they were sent. World and event log are
// shared state, so the tests that loop over cases empty both at the end of a round; otherwise
// controls and events of one case would show up in the next.
class UICameraTest : public UITest {
  protected:
    // Leaves hover messages out, since moving the pointer onto a button also sends those and they
    // would clutter the expected lists. The order of sending is kept, so a release can be checked
    // to come before its click.
    std::vector<std::string> clicksAndPresses() {
        return eventsFor({"OnClick", "OnPress(true)", "OnPress(false)"});
    }
};

// The press belongs to the control under the first point, and that control also gets the release,
// wherever it happens. A click follows only when the release is over the same control, so sliding
// off A and back still clicks, while a press that starts on the field gives A nothing.
TEST_F(UICameraTest, AClickIsAPressAndAReleaseOnTheSameControl) {
    struct Case {
        const char* what;
        std::vector<Vector2>
            path;  // down at the first point, moves through the middle, up at the last
        std::vector<std::string> events;
    };
    const Vector2 onA = onScreen({-200, 0});
    const Vector2 onB = onScreen({200, 0});
    const Vector2 field = onScreen({0, 300});
    const Case cases[] = {
        {"on A", {onA, onA}, {"A.OnPress(true)", "A.OnPress(false)", "A.OnClick"}},
        {"from A to B", {onA, onB}, {"A.OnPress(true)", "A.OnPress(false)"}},
        {"from A to the field", {onA, field}, {"A.OnPress(true)", "A.OnPress(false)"}},
        {"from the field to A", {field, onA}, {}},
        {"off A and back", {onA, field, onA}, {"A.OnPress(true)", "A.OnPress(false)", "A.OnClick"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& root = makeRoot();
        makeButton("A", root, {-200, 0});
        makeButton("B", root, {200, 0});
        mouseDown(c.path.front());
        // Writing i + 1 < size avoids subtracting from an unsigned size. A two-point path makes no
        // moves here, and the three-point path makes one, to the field.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i)
            mouseMove(c.path[i]);
        mouseUp(c.path.back());
        EXPECT_EQ(clicksAndPresses(), c.events);
        // The next case makes A and B again, so the old pair must be gone before it presses at the
        // same points.
        World::destroyAll();
        clearEvents();
    }
}

// Panel depth is compared first, then widget depth, then creation order, with the later widget on
// top. In the third case Lower wins with panel 2 against 1, although Upper has widget depth 9
// against 0.
TEST_F(UICameraTest, TheTopMostControlUnderThePointerWins) {
    struct Case {
        const char* what;
        int lowerPanelDepth, upperPanelDepth;  // panels holding "Lower" (made first) and "Upper"
        int lowerDepth, upperDepth;
        const char* winner;
    };
    const Case cases[] = {
        {"later wins a tie", 0, 0, 0, 0, "Upper"},
        {"widget depth beats creation", 0, 0, 5, 1, "Lower"},
        {"panel depth beats widget depth", 2, 1, 0, 9, "Lower"},
        {"the higher panel wins", 0, 3, 9, 0, "Upper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& root = makeRoot();
        GameObject& lowerPanel = makeObject("LowerPanel", root, {0, 0});
        lowerPanel.AddComponent<UIPanel>().depth = c.lowerPanelDepth;
        GameObject& upperPanel = makeObject("UpperPanel", root, {0, 0});
        upperPanel.AddComponent<UIPanel>().depth = c.upperPanelDepth;
        makeButton("Lower", lowerPanel, {0, 0}, {200, 200}, c.lowerDepth);
        // Upper is shifted by 20 so the two buttons overlap without coinciding. Lower spans -100
        // to 100 and Upper -80 to 120 on both axes, so the point (10, 10) used below lies in both.
        makeButton("Upper", upperPanel, {20, 20}, {200, 200}, c.upperDepth);
        EXPECT_EQ(UICamera::Raycast(onScreen({10, 10}))->name(), c.winner);
        // The query and the real click are both checked, because a control reported by Raycast
        // must also be the one that gets the message.
        clickAt(onScreen({10, 10}));
        EXPECT_THAT(eventsFor({"OnClick"}), ElementsAre(std::string(c.winner) + ".OnClick"));
        World::destroyAll();
        clearEvents();
    }
}

TEST_F(UICameraTest, ADisabledButtonGetsNothingAndLetsThePointerThrough) {
    GameObject& root = makeRoot();
    makeButton("Below", root, {0, 0}, {300, 300});
    // Depth 1 puts this button in front of Below at the shared centre, so a click can reach Below
    // only if the disabled button is skipped.
    UIButton& above = makeButton("Above", root, {0, 0}, {100, 100}, 1);
    above.isEnabled = false;
    // Nothing lies behind this one, which shows that a press on a disabled button with no other
    // control there counts as a press on the field.
    UIButton& alone = makeButton("Alone", root, {400, 0});
    alone.isEnabled = false;

    clickAt(onScreen({0, 0}));
    EXPECT_THAT(eventsFor({"OnClick"}), ElementsAre("Below.OnClick"));
    clearEvents();
    mouseDown(onScreen({400, 0}));
    EXPECT_FALSE(UICamera::isPressOverUI()) << "a disabled button is the field for the pointer";
    mouseUp(onScreen({400, 0}));
    EXPECT_THAT(clicksAndPresses(), IsEmpty());
    EXPECT_FALSE(UICamera::lastPressConsumed());
}

// Being enabled at the press is not enough: the pointer never leaves the button here, yet
// disabling it before the release suppresses the click.
TEST_F(UICameraTest, AButtonDisabledDuringItsPressIsNotClicked) {
    GameObject& root = makeRoot();
    UIButton& button = makeButton("A", root, {0, 0});
    mouseDown(onScreen({0, 0}));
    button.isEnabled = false;
    mouseUp(onScreen({0, 0}));
    EXPECT_THAT(eventsFor({"OnClick"}), IsEmpty());
}

// The two queries differ in how long they last. isPressOverUI holds while the press is down,
// whereas lastPressConsumed keeps its answer after the release until a new press replaces it.
TEST_F(UICameraTest, TheGameCanTellAPressOnTheUIFromOneOnTheField) {
    GameObject& root = makeRoot();
    makeButton("A", root, {0, 0});
    mouseDown(onScreen({0, 0}));
    EXPECT_TRUE(UICamera::isPressOverUI());
    EXPECT_TRUE(UICamera::lastPressConsumed());
    mouseUp(onScreen({300, 300}));
    EXPECT_FALSE(UICamera::isPressOverUI()) << "nothing is held";
    EXPECT_TRUE(UICamera::lastPressConsumed()) << "released off the button, still the UI's press";
    mouseDown(onScreen({300, 300}));
    EXPECT_FALSE(UICamera::isPressOverUI());
    EXPECT_FALSE(UICamera::lastPressConsumed());
}

TEST_F(UICameraTest, TheMouseHoversWithoutPressing) {
    GameObject& root = makeRoot();
    makeButton("A", root, {0, 0});
    makeButton("B", root, {200, 0});
    mouseMove(onScreen({0, 0}));
    EXPECT_EQ(UICamera::hoveredObject()->name(), "A");
    mouseMove(onScreen({200, 0}));
    // Leaving B for empty space must send B its OnHover(false) too, not just clear the hovered
    // object. In the move from A to B, the old control hears of it before the new one.
    mouseMove(onScreen({0, 300}));
    EXPECT_EQ(UICamera::hoveredObject(), nullptr);
    EXPECT_THAT(
        eventsFor({"OnHover(true)", "OnHover(false)"}),
        ElementsAre("A.OnHover(true)", "A.OnHover(false)", "B.OnHover(true)", "B.OnHover(false)"));
}

// With simulation on, one finger arrives both as a touch and as a mouse, and handling both would
// double the press and the click. The same three events are expected either way.
TEST_F(UICameraTest, ATouchTapClicksOnceThoughItAlsoDrivesTheMouse) {
    for (bool simulateMouse : {true, false}) {
        SCOPED_TRACE(simulateMouse ? "with mouse simulation" : "touches only");
        Input::setSimulateMouseWithTouches(simulateMouse);
        GameObject& root = makeRoot();
        makeButton("A", root, {0, 0});
        frameWith(InputEvent::touchBegan(3, onScreen({0, 0})));
        EXPECT_TRUE(UICamera::isPressOverUI());
        // The root's first child is the button. A finger on it is reported as the hovered object
        // although no OnHover message is sent.
        EXPECT_EQ(UICamera::hoveredObject(), &root.transform().GetChild(0).gameObject());
        frameWith(InputEvent::touchEnded(3, onScreen({0, 0})));
        EXPECT_EQ(clicksAndPresses(),
                  (std::vector<std::string>{"A.OnPress(true)", "A.OnPress(false)", "A.OnClick"}));
        EXPECT_THAT(eventsFor({"OnHover(true)"}), IsEmpty()) << "fingers do not hover";
        World::destroyAll();
        clearEvents();
    }
}

TEST_F(UICameraTest, EachFingerPressesItsOwnControl) {
    GameObject& root = makeRoot();
    makeButton("A", root, {-200, 0});
    makeButton("B", root, {200, 0});
    // Both touches are queued before a frame runs, so two presses start in the same frame and must
    // be kept apart by finger id.
    Input::queueEvent(InputEvent::touchBegan(0, onScreen({-200, 0})));
    Input::queueEvent(InputEvent::touchBegan(1, onScreen({200, 0})));
    runFrames(1);
    Input::queueEvent(InputEvent::touchEnded(0, onScreen({-200, 0})));
    // The cancel comes at a point on B, where an ordinary end would have clicked, so the
    // cancellation alone is what stops it.
    Input::queueEvent(InputEvent::touchCanceled(1, onScreen({200, 0})));
    runFrames(1);
    EXPECT_THAT(eventsFor({"OnClick"}), ElementsAre("A.OnClick"))
        << "a cancelled touch clicks nothing";
}

// The tint multiplies the sprite's own colour: 0.5, 0.4, 0.2 becomes 0.6, 0.48, 0.24 under hover
// and 0.25, 0.2, 0.1 when pressed. The result shows in finalColor, while color keeps what was set.
TEST_F(UICameraTest, TintsFollowTheButtonsState) {
    GameObject& root = makeRoot();
    UIButton& button = makeButton("A", root, {0, 0});
    UISprite& face = *button.GetComponent<UISprite>();
    face.color = Color(0.5f, 0.4f, 0.2f, 1.0f);
    button.hover = Color(1.2f, 1.2f, 1.2f, 1.0f);
    button.pressed = Color(0.5f, 0.5f, 0.5f, 1.0f);
    button.disabledColor = Color(1.0f, 1.0f, 1.0f, 0.25f);

    EXPECT_EQ(face.finalColor(), face.color);
    mouseMove(onScreen({0, 0}));
    EXPECT_EQ(face.finalColor(), face.color * button.hover);
    mouseDown(onScreen({0, 0}));
    // The pointer is over the button and holding it, and the pressed tint replaces the hover tint
    // instead of multiplying with it.
    EXPECT_EQ(face.finalColor(), face.color * button.pressed);
    mouseMove(onScreen({0, 300}));
    EXPECT_EQ(face.finalColor(), face.color) << "pressed but no longer over it";
    // The mouse button is still down here, so the disabled tint has to take effect in the middle
    // of a press.
    button.isEnabled = false;
    EXPECT_EQ(face.finalColor(), face.color * button.disabledColor);
    EXPECT_EQ(face.color, Color(0.5f, 0.4f, 0.2f, 1.0f)) << "the game's colour is left alone";
}

TEST_F(UICameraTest, ExplicitHitAreasAndInactiveControls) {
    GameObject& root = makeRoot();
    UIButton& wide = makeButton("Wide", root, {0, 0}, {20, 20});
    wide.hitSize = Vector2(200.0f, 20.0f);
    // The hit area is centred 90 to the right and 200 wide, so it runs from -10 to 190, while the
    // sprite covers only -10 to 10. The point 170 therefore hits far outside the picture, and -20
    // misses.
    wide.hitCenter = Vector2(90.0f, 0.0f);
    EXPECT_EQ(UICamera::Raycast(onScreen({170, 0})), &wide.gameObject());
    EXPECT_EQ(UICamera::Raycast(onScreen({-20, 0})), nullptr);
    wide.gameObject().SetActive(false);
    EXPECT_EQ(UICamera::Raycast(onScreen({0, 0})), nullptr);
    // Made active again so that the disabled root is the one remaining reason for the next miss.
    wide.gameObject().SetActive(true);
    root.GetComponent<UIRoot>()->setEnabled(false);
    EXPECT_EQ(UICamera::Raycast(onScreen({0, 0})), nullptr) << "under a disabled root";
}

}  // namespace
