// The bar display over a Dunmarch unit: health, level and capture progress.
#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"

class ShipController;
class Transform;

enum class HudType { structure = 0, unit = 1 };

class StructureHud : public Component {
  public:
    Ref<Transform> hpBar;  // its local x scale is the health fraction
    Ref<Transform> hpBarBack;
    std::vector<Ref<Transform>> levels;  // one marker per level
    Ref<Transform> levelsParent;
    Ref<Transform> capturing;
    Ref<Transform> hero;
    HudType hudType = HudType::structure;
    int level = 0;             // last shown, within 0..levels.size()
    int team = 0;              // whose colour is shown
    float hp = -1.0f;          // health last shown
    Ref<ShipController> ship;  // the unit displayed; may be null

    void Update() override;
    // Lights as many markers as the level, or the hero marker of a level-2 unit. A level outside
    // the markers is clamped to them.
    void setLevel(int newLevel);
    void setColor(Color color);

    void describe(FieldVisitor& fields) const override;
};
