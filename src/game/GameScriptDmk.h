// What only Dunmarch level scenes need beside the manager: the launchable unit templates, the
// marker materials and the labels showing the computer's resources.
#pragma once

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Object.h"

class Prefab;
class UILabel;

class GameScriptDmk : public Component {
  public:
    static inline Ref<GameScriptDmk> s_Game;  // set when the component starts; may be null

    const Prefab* unitGuy = nullptr;
    const Prefab* unitGirl = nullptr;
    const Prefab* unitGrenadier = nullptr;
    const Prefab* unitChopper = nullptr;
    const Prefab* unitTank = nullptr;
    const Prefab* unitMortarTank = nullptr;
    MaterialPtr unitShadow, unitSelected, unitArrow, unitTarget, unitStop;
    Ref<UILabel> labelRedCurrentRes;  // the computer's resources
    Ref<UILabel> labelRedEnergyRate;  // the computer's production per second

    void Start() override;
};
