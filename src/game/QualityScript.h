// Turns the stored quality setting into the quality level the rest of the game reads. One per
// scene, on the object "_Quality". Declared with the manager because units, weapons and the
// manager itself read the level; the component's definitions live with the settings menus:
// applying a setting in ui/QualityScript.cpp, the automatic quality in ui/QualityAuto.cpp.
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

    // Automatic quality: the frame rate is real frames over real seconds, so pausing and
    // fast-forward do not distort it, and only a rate too low at several checks in a row lowers
    // the stored level, so one hitch does not cost every later run its quality.
    float updateInterval = 2.0f;  // real seconds between frame-rate checks
    float accum = 0.0f;           // real seconds of the frames counted since the last check
    int frames = 0;               // frames since the last check; zero-length ones are skipped
    float timeleft = 0.0f;        // real seconds until the next check
    int slowChecks = 0;           // checks in a row that found the rate too low

    static constexpr int kSlowChecksToLower = 2;
    static constexpr float kSettledLevelTime = 8.0f;  // level seconds before a level is judged

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void Start() override;
    // Re-reads "quality1" and "quality2", applies them and starts a fresh measurement.
    void updateQualitySettings();
    // Where "quality1" is missing: "Auto", in force "Highest" ("High" for the amazon store).
    static void storeFirstRunQuality();

    // Counts the frame and, every updateInterval, judges the rate (ui/QualityAuto.cpp).
    void Update() override;
    // The rate is too low for quality level `qualityNum` at this time scale.
    static bool tooLow(float fps, float timeScale, int qualityNum);
    // The level one step below; the lowest and unknown names stay.
    static std::string lowerStep(const std::string& quality2);

  private:
    void judge(float fps);
    // Level time above kSettledLevelTime, or no level requested yet in this installation.
    static bool settled();
};
