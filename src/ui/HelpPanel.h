// The help panel's pages by number (0 the main page, then the topics), for the buttons that switch
// between them.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

class HelpPanel : public Component {
  public:
    std::vector<Ref<GameObject>> panels;  // entries may be unset

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }

    // Shows page `panel`; a number with no page logs an error and shows nothing.
    void showPanel(int panel);
    // Pages are hidden by the buttons that show another one.
    void hidePanel(int panel);
};
