/*
 * Translates one SDL event at a time into at most one engine event, with nullopt for those the
 * engine ignores. translate dispatches on the event type; mouse and finger positions go through
 * separate conversions because SDL reports them in different units. setSizes has to run first and
 * after each resize, as both conversions depend on it. Fingers are the only input remembered
 * between events: their slot in mFingers is the id the engine sees from landing to lifting.
 */
#include "engine/SdlEvents.h"

#include <SDL2/SDL_touch.h>

#include <algorithm>

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    KeyCode key;
};

// Several SDL keys may share one engine key, as Return and keypad Enter do; the first match wins.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab},
    {SDLK_RETURN, KeyCode::Return},       {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape},       {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_SPACE, KeyCode::Space},         {SDLK_DELETE, KeyCode::Delete},
    {SDLK_UP, KeyCode::UpArrow},          {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_LSHIFT, KeyCode::LeftShift},    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},   {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},        {SDLK_RALT, KeyCode::RightAlt},
};

// Relies on the engine's letters, digits and function keys each being numbered consecutively in
// KeyCode.
KeyCode offset(KeyCode first, int steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}

// SDL numbers its buttons 1 left, 2 middle, 3 right; the engine 0 left, 1 right, 2 middle.
std::optional<int> mouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return std::nullopt;
    }
}

std::optional<InputEvent> keyEvent(const SDL_KeyboardEvent& event) {
    // A held key makes SDL repeat its key-down; dropping the repeats leaves one down and one up
    // per press.
    if (event.repeat) return std::nullopt;
    const KeyCode key = keyCodeFromSdl(event.keysym.sym);
    if (key == KeyCode::None) return std::nullopt;
    return event.type == SDL_KEYDOWN ? InputEvent::keyDown(key) : InputEvent::keyUp(key);
}

}  // namespace

KeyCode keyCodeFromSdl(SDL_Keycode key) {
    // SDL's codes run without gaps inside each of these ranges, so the distance from the first
    // carries over: SDLK_c is 2 past SDLK_a and gives A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return offset(KeyCode::A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return offset(KeyCode::Alpha0, key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return offset(KeyCode::F1, key - SDLK_F1);
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.sdl == key) return pair.key;
    }
    return KeyCode::None;
}

void SdlEventTranslator::setSizes(int windowWidth, int windowHeight, int pixelWidth,
                                  int pixelHeight) {
    // At least 1, because pointToPixels divides by the window size and a size of 0 would break it.
    mWindowWidth = std::max(windowWidth, 1);
    mWindowHeight = std::max(windowHeight, 1);
    mPixelWidth = std::max(pixelWidth, 1);
    mPixelHeight = std::max(pixelHeight, 1);
}

// The centre of the pixel under a window point, counted from the bottom left.
Vector2 SdlEventTranslator::pointToPixels(float x, float y) const {
    const Vector2 scale(float(mPixelWidth) / float(mWindowWidth),
                        float(mPixelHeight) / float(mWindowHeight));
    // With an 800x600 window on a 1600x1200 drawable, the top left point (0,0) becomes (0.5,
    // 599.5), then (1, 1199) after scaling by 2.
    return Vector2(x + 0.5f, float(mWindowHeight) - y - 0.5f) * scale;
}

// SDL gives finger positions as fractions of the window, from its top left.
Vector2 SdlEventTranslator::fingerToPixels(float x, float y) const {
    // Only the drawable's size matters for fractions: y = 0.25 on 1200 pixels flips to 0.75 and
    // lands at 900.
    return Vector2(x * float(mPixelWidth), (1.0f - y) * float(mPixelHeight));
}

std::optional<InputEvent> SdlEventTranslator::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return InputEvent::mouseMove(
                pointToPixels(float(event.motion.x), float(event.motion.y)));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const auto button = mouseButton(event.button.button);
            // Buttons beyond the three mapped ones are dropped here, along with clicks SDL derives
            // from touches.
            if (event.button.which == SDL_TOUCH_MOUSEID || !button) return std::nullopt;
            const Vector2 at = pointToPixels(float(event.button.x), float(event.button.y));
            return event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouseDown(*button, at)
                                                     : InputEvent::mouseUp(*button, at);
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            // With flipped ("natural") scrolling SDL reports the opposite sign; multiplying by -1
            // restores the usual direction.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            return InputEvent::wheel(Vector2(event.wheel.preciseX, event.wheel.preciseY) * flip);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return translateFinger(event.tfinger);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return keyEvent(event.key);
        default:
            return std::nullopt;
    }
}

std::optional<InputEvent> SdlEventTranslator::translateFinger(const SDL_TouchFingerEvent& event) {
    // The reverse case of the mouse checks above: a touch SDL made up from the mouse, which
    // already arrives as mouse events.
    if (event.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
    // A finger is identified by device and finger id together, as two touch devices may use the
    // same finger id.
    auto same = [&](const std::optional<Finger>& f) {
        return f && f->touch == event.touchId && f->finger == event.fingerId;
    };
    auto held = std::find_if(mFingers.begin(), mFingers.end(), same);
    const Vector2 at = fingerToPixels(event.x, event.y);
    if (event.type == SDL_FINGERDOWN) {
        // A second landing of a finger already down is ignored, so it cannot occupy two slots.
        if (held != mFingers.end()) return std::nullopt;
        // Reuses the first empty slot and grows the list only when all are taken: with 0 and 1
        // down, lifting 0 gives the next finger 0 again.
        auto free = std::find(mFingers.begin(), mFingers.end(), std::nullopt);
        if (free == mFingers.end()) free = mFingers.insert(mFingers.end(), std::nullopt);
        *free = Finger{event.touchId, event.fingerId};
        return InputEvent::touchBegan(int(free - mFingers.begin()), at);
    }
    // A move or lift of a finger whose landing was not seen has no id to report.
    if (held == mFingers.end()) return std::nullopt;
    const int id = int(held - mFingers.begin());
    if (event.type == SDL_FINGERMOTION) return InputEvent::touchMoved(id, at);
    // The slot is emptied, not erased; erasing would shift the later fingers and change their ids
    // while they are still down.
    held->reset();
    return InputEvent::touchEnded(id, at);
}
