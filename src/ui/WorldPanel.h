// The level buttons of one world in the menu: its children named "1" to "40". Once the manager is
// up it opens the unlocked levels, shows the rest as "?", and puts the record of each open level
// under its button as five markers, green for each difficulty beaten.
#pragma once

#include <string>

#include "engine/Component.h"

class Prefab;

inline constexpr int kLevelButtonsPerWorld = 40;  // buttons "1" to "40"; other children stay
class Transform;

class WorldPanel : public Component {
  public:
    std::string levelPrefix;   // the world shown
    bool initialized = false;  // the buttons are filled once per visit of the menu

    void Update() override;

  private:
    // `marker`: the record marker template, null when records are not shown.
    void fillButton(Transform& button, int level, int unlocked, const Prefab* marker);
    void addRecordMarkers(const Prefab& marker, const Transform& button, int level);
};
