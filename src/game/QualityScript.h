// Turns the stored quality setting into the quality level the rest of the game reads. One per
// scene, on the object "_Quality". Declared with the manager because units, weapons and the
// manager itself read the level; the component's definitions live with the settings menus in
// ui/QualityScript.cpp.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

class QualityScript : public Component {
  public:
    static inline std::string s_qualitySetting1;  // copy of "quality1": "Auto" or a level name
    static inline std::string s_qualitySetting2;  // copy of "quality2": the level in force
    static inline int s_qualityNum = 0;           // 1 (lowest) to 5 (highest); 0 until applied

    // Alternative water surfaces; exactly one is shown. Any may be unset.
    Ref<GameObject> waterFast, waterFast2, waterFast3, waterLow, waterHigh;
    float updateInterval = 2.0f;  // seconds between frame-rate checks
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void Start() override;
    // Re-reads "quality1" and "quality2" and applies them.
    void updateQualitySettings();
};
