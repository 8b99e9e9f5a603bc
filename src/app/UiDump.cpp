/*
 * Walks the object hierarchies and flattens them into one JSON array. The walk starts at each root
 * with an empty path; the recursion carries the path and the shared output array down, and an
 * object with UI is turned into an entry before its children are visited.
 */
#include "app/UiDump.h"

#include <string>

#include "app/StateDump.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UICheckbox.h"
#include "engine/UILabel.h"
#include "engine/UIPopupList.h"
#include "engine/UISprite.h"
#include "engine/World.h"

using nlohmann::ordered_json;

namespace {

bool carriesUi(const GameObject& object) {
    return object.GetComponent<UIWidget>() || object.GetComponent<UIControl>();
}

ordered_json colorJson(const Color& c) {
    return ordered_json::array({tidy(c.r), tidy(c.g), tidy(c.b), tidy(c.a)});
}

ordered_json entryJson(const GameObject& object, const std::string& path) {
    ordered_json entry{
        {"name", object.name()}, {"path", path}, {"active", object.activeInHierarchy()}};
    if (const UILabel* label = object.GetComponent<UILabel>()) entry["text"] = label->text;
    if (const UIWidget* widget = object.GetComponent<UIWidget>()) {
        entry["color"] = colorJson(widget->color);
        const Rect r = widget->screenRect();
        // Written as min x, min y, width, height: corners (10, 20) and (110, 50) give [10, 20,
        // 100, 30].
        entry["rect"] =
            ordered_json::array({tidy(r.min.x), tidy(r.min.y), tidy(r.width()), tidy(r.height())});
    }
    if (const UIButton* button = object.GetComponent<UIButton>())
        entry["enabled"] = button->isEnabled;
    if (const UICheckbox* box = object.GetComponent<UICheckbox>())
        entry["value"] = box->isChecked();
    // Shares its key with the check box, so on an object with both, the selection replaces the
    // state.
    if (const UIPopupList* list = object.GetComponent<UIPopupList>())
        entry["value"] = list->selection();
    return entry;
}

void collect(const GameObject& object, const std::string& parentPath, ordered_json& out) {
    // Returning here also leaves out everything below an object due to be destroyed.
    if (object.destroyRequested()) return;
    // An object without UI gets no entry but still counts in the path, as in "Root/Panel/Label".
    const std::string path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
    if (carriesUi(object)) out.push_back(entryJson(object, path));
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        collect(transform.GetChild(i).gameObject(), path, out);
}

}  // namespace

ordered_json uiJson() {
    ordered_json entries = ordered_json::array();
    for (const GameObject* root : World::roots())
        collect(*root, "", entries);
    return entries;
}
