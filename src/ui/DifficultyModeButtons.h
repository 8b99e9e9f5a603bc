// The buttons of the first-run difficulty dialog, shown by the menu start-up when the game uses
// the older, adaptive difficulty. Each stores its choice in "difficulty" (or keeps what is
// there), closes the dialog and lets the menu run again.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

class DifficultyModeButton : public Component {
  public:
    Ref<GameObject> uiRoot;  // the dialog to close; may be null

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void OnClick();

  protected:
    // Nothing: the stored difficulty stays.
    explicit DifficultyModeButton(std::optional<std::string> mode) : mMode(std::move(mode)) {}

  private:
    std::optional<std::string> mMode;
};

// The difficulty follows how the player does.
class ButtonSetAdaptive : public DifficultyModeButton {
  public:
    ButtonSetAdaptive() : DifficultyModeButton("Normal (Adaptive)") {}
};

// The computer plays the same whatever happens.
class ButtonSetBalanced : public DifficultyModeButton {
  public:
    ButtonSetBalanced() : DifficultyModeButton("Balanced") {}
};

class ButtonSetNoChange : public DifficultyModeButton {
  public:
    ButtonSetNoChange() : DifficultyModeButton(std::nullopt) {}
};
