// The HUD buttons that pause the game or change its speed. Each acts on the engine's click
// ("OnClick"), sent when a press is released over it.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"

class UILabel;
class UISprite;

// Pauses, or resumes when paused. Taps closer than 0.5 s of real time count once.
class ButtonPause : public Component {
  public:
    float lastClickTime = 0.0f;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void Start() override;
    void OnClick();
};

// Back to normal speed, leaving the panels as they are.
class ButtonUnPause : public Component {
  public:
    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void OnClick();
};

// Cycles normal, fast (2) and slow (0.33) speed, and blinks its face while not at normal speed.
// A panel that holds the clock (pause, hint, preview, difficulty, end) keeps it: the tap is
// ignored.
class ButtonFast : public Component {
  public:
    float lastClickTime = 0.0f;
    Ref<UISprite> bg;  // the face: the sprite of the child "Background"
    float animTime = 0.0f;
    Color animColor;
    Color animColor2;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void Start() override;
    void Update() override;
    void OnClick();

  private:
    void setLabel(const char* text) const;
};

// Toggles half speed.
class ButtonSlow : public Component {
  public:
    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void OnClick();
};
