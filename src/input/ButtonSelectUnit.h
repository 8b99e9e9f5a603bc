// A Dunmarch command-bar button that chooses the kind of unit the player launches next; a locked
// kind's button asks to unlock it instead.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class UILabel;
class UISprite;

class ButtonSelectUnit : public Component {
  public:
    std::string unitType;  // the launch kind it selects: "infantry", "sniper", ...
    int unitId = 0;        // index in the manager's catalogue
    int level = 1;         // 2 on hero buttons
    Ref<GameObject> glow;  // shown on the chosen button
    Ref<UISprite> heroIcon, icon, lockedIcon;
    Ref<UILabel> costLabel;
    bool unlocked = true;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }

    void Awake() override;  // Zephra has one kind, always open
    // Shows the lock, the price (white) or unlock cost (yellow) and the hero star; nothing on a
    // button without a lock icon.
    void init(float cost, bool hero, bool unlockedL, int unitIdL, int unlockCost);
    void hideGlow();
    // Chooses this kind for the next launch and lights this button alone; asks the manager to
    // unlock a locked kind.
    void OnClick();
};
