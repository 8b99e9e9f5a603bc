// A Dunmarch command-bar button that chooses the kind of unit the player launches next.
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
};
