// SDL's events as the engine's input events. Positions become pixels of the drawable with the
// origin at the bottom left (SDL counts window points from the top left); fingers get small
// numbers, the lowest free one when they land, kept while they are down; keys are mapped by
// name, with Android's back button as Escape. The mouse events SDL makes up from touches are
// dropped, since Input makes its own from the touches themselves.
#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Input.h"
#include "engine/KeyCode.h"

class SdlEventTranslator {
  public:
    // The window's size in points and its drawable's in pixels; they differ on dense screens.
    void setSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // The input event `event` stands for, if any.
    std::optional<InputEvent> translate(const SDL_Event& event);

  private:
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
    };
    Vector2 pointToPixels(float x, float y) const;
    Vector2 fingerToPixels(float x, float y) const;
    std::optional<InputEvent> translateFinger(const SDL_TouchFingerEvent& event);

    int mWindowWidth = 1;
    int mWindowHeight = 1;
    int mPixelWidth = 1;
    int mPixelHeight = 1;
    std::vector<std::optional<Finger>> mFingers;  // index: the engine's finger id
};

// The engine's key for an SDL key; KeyCode::None for keys the game has no name for.
KeyCode keyCodeFromSdl(SDL_Keycode key);
