/*
 * Opens a help page by its index when a button's message asks for it, leaving pages already open
 * as they are.
 */
#include "ui/HelpPanel.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"

const MessageTable& HelpPanel::messageTable() {
    static const MessageTable table = MessageTable(&Component::messageTable())
                                          .on<&HelpPanel::showPanel>("showPanel")
                                          .on<&HelpPanel::hidePanel>("hidePanel");
    return table;
}

void HelpPanel::showPanel(int panel) {
    // With 3 pages, 0 to 2 are listed; an unset entry ends in the same error as -1 or 3.
    const bool listed = panel >= 0 && static_cast<std::size_t>(panel) < panels.size();
    GameObject* page = listed ? panels[static_cast<std::size_t>(panel)].get() : nullptr;
    if (!page) {
        Debug::LogError("HelpPanel \"" + name() + "\" has no page " + std::to_string(panel));
        return;
    }
    page->SetActive(true);
}

void HelpPanel::hidePanel(int) {}
