// The buttons of the menu scene. Each acts on the engine's click ("OnClick"). Choosing a level
// stores its identity in the stored settings and puts the loading scene on top; the buttons that
// load a scene count a tap once (see ui/LoadingTaps.h).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class Transform;

// A menu button that stores `setValue` under `setKey` and flies the menu camera to `camToNode`;
// it also sets where the back key goes. The play button of a player who never played goes
// straight into the first level instead. 0.5 s.
class ButtonCommon : public Component {
  public:
    std::string setKey, setValue;
    Ref<Transform> camToNode;  // may be null: the camera stays
    float lastClickTime = 0.0f;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void OnClick();
};

// Flies the menu camera to `camToNode`.
class ButtonMainMenuPlay : public Component {
  public:
    Ref<Transform> camToNode;  // may be null: the tap does nothing

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void OnClick();
};

// A level button of a world panel: the level is its object's name, 1 to 40, or "?" for the
// first level with the tutorial forced. The world is the stored "levelPrefix".
class ButtonLoadLevel : public Component {
  public:
    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    // A button named otherwise stays disabled, with a warning.
    void Start() override;
    void OnClick();

  private:
    float mLastClickTime = 0.0f;
};

// Starts one given level.
class ButtonLoadLevelSpecific : public Component {
  public:
    std::string levelPrefix;
    int levelNum = 1;
    int capturedOption = 0;  // stored in "preCaptured"

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void OnClick();

  private:
    float mLastClickTime = 0.0f;
};

// Starts a Dunmarch skirmish of field size `mode`. 0.1 s.
class ButtonStartSkirmish : public Component {
  public:
    std::string mode;
    float lastClickTime = 0.0f;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void OnClick();
};

// Whether a skirmish's structures start owned by the teams; on an object with a UICheckbox.
class CheckboxSkirmishUnitsCaptured : public Component {
  public:
    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void Start() override;
    void OnActivate(bool checked);
};

class ButtonExit : public Component {
  public:
    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void OnClick();
};
