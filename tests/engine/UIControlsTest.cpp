// Check boxes and pop-up lists driven through the pointer: what they send, what they show, and
// how an open list takes the pointer.
#include "engine/UICheckbox.h"
#include "engine/UIFixture.h"
#include "engine/UILabel.h"
#include "engine/UIPopupList.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Clicks check boxes and pop-up lists through the same pointer input a player would use, then
// compares their state, their linked sprite or label, and the messages they sent. A pop-up needs
// two clicks, one on its control to open the list and one on a row to pick, and the row positions
// come from the list's own itemRect. An open list is reachable through the static
// UIPopupList::openList and takes pointer input ahead of the buttons around it.
class UIControlsTest : public UITest {
  protected:
    UIPopupList& makePopup(GameObject& root, Vector2 at) {
        // Sprite, probe and list sit on one object, so the recorded events carry the name Speed.
        // The label is a child and is tied to the list through textLabel.
        GameObject& object = makeSprite("Speed", root, at, {120, 30}).gameObject();
        object.AddComponent<UIEventProbe>();
        auto& popup = object.AddComponent<UIPopupList>();
        popup.items = {"Slow", "Normal", "Fast"};
        auto& shown = makeObject("Shown", object, {0, 0}).AddComponent<UILabel>();
        popup.textLabel = Ref<UILabel>(shown);
        return popup;
    }
};

// The box starts checked, so the first click turns it off and the second on again. The mark is
// hidden by disabling its sprite, not by deactivating its object.
TEST_F(UIControlsTest, ACheckBoxTogglesOnClickAndSaysSo) {
    GameObject& root = makeRoot();
    GameObject& object = makeSprite("Sound", root, {0, 0}, {30, 30}).gameObject();
    object.AddComponent<UIEventProbe>();
    auto& box = object.AddComponent<UICheckbox>();
    UISprite& mark = makeSprite("Mark", object, {0, 0}, {20, 20});
    box.checkSprite = Ref<UISprite>(mark);
    ASSERT_TRUE(box.isChecked());

    clickAt(onScreen({0, 0}));
    EXPECT_FALSE(box.isChecked());
    EXPECT_FALSE(mark.enabled());
    clickAt(onScreen({0, 0}));
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(mark.enabled());
    // The box is already checked at this point, so a third OnActivate in the list below would mean
    // that setting an unchanged state had sent a message.
    box.setChecked(true);
    EXPECT_THAT(eventsFor({"OnActivate(true)", "OnActivate(false)", "OnClick"}),
                ElementsAre("Sound.OnActivate(false)", "Sound.OnClick", "Sound.OnActivate(true)",
                            "Sound.OnClick"))
        << "the box toggles before the object hears of the click; setting the same state is quiet";
}

TEST_F(UIControlsTest, PickingAnItemSetsTheSelectionAndSaysSo) {
    GameObject& root = makeRoot();
    UIPopupList& popup = makePopup(root, {0, 100});
    runFrames(1);
    EXPECT_EQ(popup.selection(), "Slow") << "the first item until one is picked";
    EXPECT_EQ(popup.textLabel->text, "Slow");

    // hitRect and itemRect are already in screen coordinates, so their centres go to clickAt
    // without onScreen.
    clickAt(popup.hitRect().center());
    ASSERT_TRUE(popup.isOpen());
    EXPECT_EQ(UIPopupList::openList(), &popup);
    // Rows count from zero, so 2 is "Fast". This click sends the selection change but no second
    // OnClick, because it belongs to the list and not to the control that opened it.
    clickAt(popup.itemRect(2).center());
    EXPECT_FALSE(popup.isOpen());
    EXPECT_EQ(popup.selection(), "Fast");
    EXPECT_EQ(popup.textLabel->text, "Fast");
    EXPECT_THAT(eventsFor({"OnSelectionChange(Fast)", "OnSelectionChange(Slow)", "OnClick"}),
                ElementsAre("Speed.OnClick", "Speed.OnSelectionChange(Fast)"));
}

TEST_F(UIControlsTest, AnOpenListTakesEveryPress) {
    GameObject& root = makeRoot();
    UIPopupList& popup = makePopup(root, {0, 100});
    makeButton("Under", root, {0, 50}, {300, 40});  // where the list opens
    makeButton("Aside", root, {400, 0});
    popup.open();
    const Vector2 item = popup.itemRect(1).center();
    // Opening the list from code hovers nothing by itself; the pointer has to move onto a row
    // first.
    EXPECT_EQ(UICamera::hoveredObject(), nullptr);
    mouseMove(item);
    EXPECT_EQ(UICamera::hoveredObject(), &popup.gameObject()) << "the list covers the button";

    mouseDown(item);
    // A row is picked only when press and release fall on the same one. Otherwise the list stays
    // open, ready for another try.
    mouseUp(popup.itemRect(0).center());
    EXPECT_TRUE(popup.isOpen()) << "pressed on one item, released on another: nothing picked";
    // The point lies on the Aside button, which would be clicked if the list were closed. Instead
    // the press closes the list and still counts as the UI's, so the game does not act on it.
    clickAt(onScreen({400, 0}));
    EXPECT_FALSE(popup.isOpen());
    EXPECT_TRUE(UICamera::lastPressConsumed());
    EXPECT_EQ(popup.selection(), "Slow");
    EXPECT_THAT(eventsFor({"OnClick", "OnSelectionChange(Normal)", "OnSelectionChange(Slow)"}),
                IsEmpty())
        << "the press that closes the list clicks nothing";
}

// The control's centre is 20 pixels above the bottom of the screen and it is 30 high, which leaves
// 5 pixels below it for three rows.
TEST_F(UIControlsTest, AListWithNoRoomBelowOpensAbove) {
    GameObject& root = makeRoot();
    UIPopupList& popup = makePopup(root, {0, -340});
    popup.open();
    // Row 2 is the lowest, so the rows keep their top-to-bottom order when the list opens upwards,
    // and the last one clears the control.
    EXPECT_GE(popup.itemRect(2).min.y, popup.hitRect().max.y);
    EXPECT_LE(popup.itemRect(0).max.y, 720.0f);
    clickAt(popup.itemRect(1).center());
    EXPECT_EQ(popup.selection(), "Normal");
}

TEST_F(UIControlsTest, AnEmptyOrHiddenListStaysClosed) {
    GameObject& root = makeRoot();
    UIPopupList& popup = makePopup(root, {0, 0});
    popup.open();
    popup.gameObject().SetActive(false);
    EXPECT_EQ(UIPopupList::openList(), nullptr);
    // Active again before the second half, so that the lack of items alone keeps the list closed.
    popup.gameObject().SetActive(true);
    popup.items.clear();
    popup.open();
    EXPECT_FALSE(popup.isOpen());
}

}  // namespace
