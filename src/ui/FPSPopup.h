// The frame-rate target of the settings screen. It goes on the object that carries the
// UIPopupList (whose OnSelectionChange it receives); fill the list with `items()`. A choice is
// stored, saved and handed to the engine's frame limiter at once.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class UIPopupList;

class FPSPopup : public Component {
  public:
    Ref<UIPopupList> popup;  // the list on this object, taken at start
    float timeAlive = 0.0f;  // real seconds since start

    // The list shows the stored selection at start; changes this early are not the player's.
    static constexpr float kStartGuard = 0.5f;
    static constexpr int kDefaultFps = 30;

    // What the list offers, in frames per second.
    static std::vector<std::string> items();
    // The stored "FPS" as a target: kDefaultFps when it is not a sensible number.
    static int storedTarget();
    // Hands a target to the engine.
    static void apply(int fps);

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    // Stores the default where "FPS" is missing, applies the stored target and shows it.
    void Start() override;
    void Update() override;
    void OnSelectionChange(const std::string& name);
};
