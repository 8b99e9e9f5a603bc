/*
 * Keeps one shared reference to the list that is open, and works out its rectangles and drawing
 * afresh at each call from the items, font and root scale. open() fills that reference and finds
 * the highlight; pick() clears it and hands the item to setSelection(), which updates the label
 * and sends the message. Hit testing and drawing take rows from the same listRect() and
 * itemRectIn(), so a press lands on the row that is seen. Rectangles are in screen pixels, y up.
 */
#include "engine/UIPopupList.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/UIGeometry.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UIText.h"

namespace {

constexpr float kRowsPerFontSize = 1.5f;
constexpr float kCornerRadius = 6.0f;  // virtual pixels

// A single slot for all lists: storing one here displaces the one before, so open() needs no
// separate close.
Ref<UIPopupList>& openOne() {
    static Ref<UIPopupList> list;
    return list;
}

}  // namespace

void UIPopupList::setSelection(const std::string& value) {
    if (value == mSelection) return;
    mSelection = value;
    if (UILabel* label = textLabel.get()) label->text = value;
    // Sent last, so a receiver that reads selection() already gets the new value.
    SendMessage("OnSelectionChange", value);
}

bool UIPopupList::isOpen() const {
    return openOne().get() == this;
}

void UIPopupList::open() {
    if (items.empty()) return;
    openOne() = Ref<UIPopupList>(this);
    const auto selected = std::find(items.begin(), items.end(), mSelection);
    // With duplicate items the first match is highlighted; a selection that is not among the items
    // gives -1, and no row is.
    mHighlight = selected == items.end() ? -1 : static_cast<int>(selected - items.begin());
}

void UIPopupList::close() {
    // Without this test, disabling one list would close another that is open.
    if (isOpen()) openOne() = nullptr;
}

UIPopupList* UIPopupList::openList() {
    UIPopupList* list = openOne().get();
    return list && list->isActiveAndEnabled() ? list : nullptr;
}

const Font& UIPopupList::activeFont() const {
    return font ? *font : *Font::defaultFont();
}

float UIPopupList::rowHeight() const {
    const UIRoot* root = GetComponentInParent<UIRoot>();
    const float scale = root ? root->scaleAt(transform()).y : 1.0f;
    return fontSize * kRowsPerFontSize * scale;
}

Rect UIPopupList::listRect() const {
    const UIRoot* root = GetComponentInParent<UIRoot>();
    if (!root) return Rect{};
    const Vector2 scale = root->scaleAt(transform());
    const Rect anchor = hitRect();
    float widest = 0.0f;
    for (const std::string& item : items)
        widest = std::max(widest, activeFont().lineWidth(item, fontSize));
    const float width = std::max(anchor.width(), (widest + 2.0f * padding) * scale.x);
    // The padding is added once and split between top and bottom: three items at size 22 and scale
    // 1 give 3 * 33 + 8 = 107 pixels.
    const float height = rowHeight() * static_cast<float>(items.size()) + padding * scale.y;
    const bool roomBelow = anchor.min.y - height >= 0.0f;
    const bool roomAbove = anchor.max.y + height <= static_cast<float>(Screen::height());
    // With no room on either side the list still hangs below and runs off the screen. For a
    // control at y 100..140 on a 720-pixel screen, a height of 107 does not fit below (-7) but
    // does above, so the top is 247.
    const float top = roomBelow || !roomAbove ? anchor.min.y : anchor.max.y + height;
    return Rect{{anchor.min.x, top - height}, {anchor.min.x + width, top}};
}

Rect UIPopupList::itemRect(int index) const {
    return itemRectIn(listRect(), index);
}

Rect UIPopupList::itemRectIn(const Rect& list, int index) const {
    const float row = rowHeight();
    // Recovers the half padding from the list's height; in the 107-pixel example it is 4.
    const float inset = (list.height() - row * static_cast<float>(items.size())) * 0.5f;
    const float top = list.max.y - inset - row * static_cast<float>(index);
    return Rect{{list.min.x, top - row}, {list.max.x, top}};
}

int UIPopupList::itemAt(Vector2 screenPoint) const {
    if (!isOpen()) return -1;
    // Found once before the loop, because listRect() measures the text of every item.
    const Rect list = listRect();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (itemRectIn(list, i).Contains(screenPoint)) return i;
    }
    return -1;
}

void UIPopupList::pick(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    // Closed before the message goes out, so a receiver that opens a list in response does not
    // have it closed again here.
    close();
    setSelection(items[static_cast<std::size_t>(index)]);
}

void UIPopupList::drawOpenList(DrawList2D& list) {
    if (const UIPopupList* open = openList()) open->draw(list);
}

void UIPopupList::draw(DrawList2D& list) const {
    const UIRoot* root = GetComponentInParent<UIRoot>();
    if (!root) return;
    const Vector2 scale = root->scaleAt(transform());
    const float alpha = UIPanel::alphaAt(transform());
    const auto faded = [alpha](Color c) { return Color(c.r, c.g, c.b, c.a * alpha); };
    const Rect area = listRect();
    addRoundedRect(list, area, kCornerRadius * scale.y, faded(backgroundColor));
    const Font& face = activeFont();
    const float textHeight = face.lineHeight(fontSize) * scale.y;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const Rect row = itemRectIn(area, i);
        if (i == mHighlight)
            addRoundedRect(list, row, kCornerRadius * 0.5f * scale.y, faded(highlightColor));
        const std::string& item = items[static_cast<std::size_t>(i)];
        // A width of 0 turns wrapping off; listRect() already made the list wide enough for the
        // widest item.
        const TextLayout layout = layoutText(face, item, fontSize, 0.0f);
        const Vector2 topLeft(row.min.x + padding * scale.x,
                              row.max.y - (row.height() - textHeight) * 0.5f);
        drawText(list, face, item, layout, fontSize, TextAlignment::Left, topLeft, scale,
                 faded(textColor));
    }
}

void UIPopupList::Start() {
    if (!mSelection.empty() || items.empty()) return;
    // Set directly, since setSelection() would send the message.
    mSelection = items.front();
    if (UILabel* label = textLabel.get()) label->text = mSelection;
}

void UIPopupList::OnDisable() {
    // Empties the shared slot; otherwise the list would show as open again once this control is
    // re-enabled.
    close();
    UIControl::OnDisable();
}

void UIPopupList::describe(FieldVisitor& fields) const {
    fields.field("selection", mSelection);
}
