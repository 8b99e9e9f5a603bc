// The buttons that start a level, choose its difficulty and leave it from the end panel. Each
// acts on the engine's click ("OnClick"), sent when a press is released over it; the ones with
// a lastClickTime ignore taps closer than their debounce in real time, and those that change the
// scene also ignore taps while a change is under way (ui/LoadingTaps.h).
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

// On the preview panel: zooms in (twice on a narrow field) and lets the level run. 0.5 s.
class ButtonStartLevel : public Component {
  public:
    float lastClickTime = 0.0f;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void OnClick();
};

// Chooses difficulty `dif` for the level. Its face ("Background") is green when the level's
// record reaches `dif`; Saltreign names the difficulties one step harder ("Casual" reads "Normal").
class ButtonDifficulty : public Component {
  public:
    int dif = 3;
    bool firstUpdate = true;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void Start() override;
    void Update() override;
    void OnClick();
};

// The next level of the world, or the main menu past a world's last level. 0.1 s.
class ButtonNextLevel : public Component {
  public:
    float lastClickTime = 0.0f;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void OnClick();
};

// Plays the level again; a generated map is kept. 0.1 s.
class ButtonRestart : public Component {
  public:
    float lastClickTime = 0.0f;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void OnClick();
};

// Back to the main menu. 0.1 s.
class ButtonMainMenu : public Component {
  public:
    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void OnClick();

  private:
    float mLastClickTime = 0.0f;
};
