// The bar display over a Dunmarch unit: health, level and capture progress.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class ShipController;

enum class HudType { structure = 0, unit = 1 };

class StructureHud : public Component {
  public:
    Ref<ShipController> ship;
    HudType hudType = HudType::structure;

    void setLevel(int level);
};
