// A control that opens a list of items on a click; picking one sets the selection and sends
// OnSelectionChange(string) to its object. A list that starts without a selection takes its
// first item at Start, quietly.
//
// The list opens below the control, or above it when there is no room below, and draws over
// every widget. While it is open the UI takes every press: a press and release on one item picks
// it, a press anywhere else only closes the list. One list is open at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Font.h"
#include "engine/UIControl.h"

class DrawList2D;
class UILabel;

class UIPopupList : public UIControl {
  public:
    std::vector<std::string> items;
    Ref<UILabel> textLabel;  // shows the selection; may be null
    float fontSize = 22.0f;  // virtual pixels, the list's text
    float padding = 8.0f;    // virtual pixels around the items
    Color textColor = Color(0.92f, 0.94f, 0.98f, 1.0f);
    Color backgroundColor = Color(0.07f, 0.09f, 0.13f, 0.95f);
    Color highlightColor = Color(0.24f, 0.44f, 0.74f, 0.95f);
    std::shared_ptr<const Font> font;  // null: Font::defaultFont()

    const std::string& selection() const { return mSelection; }
    // A change updates textLabel and sends OnSelectionChange(value) to its object.
    void setSelection(const std::string& value);

    bool isOpen() const;
    // Opens the list (closing any other); a list without items does not open.
    void open();
    void close();
    // The list that is open; null when none is.
    static UIPopupList* openList();

    // The item of the open list under a screen point; -1 when none (or it is not open).
    int itemAt(Vector2 screenPoint) const;
    // The screen rectangle of an item of the list, open or not.
    Rect itemRect(int index) const;
    // Picks an item: sets the selection to it and closes the list. Out of range does nothing.
    void pick(int index);
    // The item drawn highlighted; the pointer dispatch keeps it under the mouse.
    void setHighlight(int index) { mHighlight = index; }

    // Draws the open list, if any, over everything.
    static void drawOpenList(DrawList2D& list);

    void onClick() override { open(); }
    void Start() override;
    void OnDisable() override;
    void describe(FieldVisitor& fields) const override;

  private:
    const Font& activeFont() const;
    Rect listRect() const;
    Rect itemRectIn(const Rect& list, int index) const;
    float rowHeight() const;
    void draw(DrawList2D& list) const;

    std::string mSelection;
    int mHighlight = -1;
};
