// SDL's events as input events: bottom-left pixel positions on plain and dense screens, the
// button and key names, small finger numbers reused after a lift, and the events to drop.
#include "engine/SdlEvents.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_touch.h>

namespace {

// The event is zeroed first, so fields not set here read as zero. The default device number stands
// for an ordinary mouse, as opposed to SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y counted from the top,
// not as points like the mouse. The default touch device differs from SDL_MOUSE_TOUCHID, so these
// events count as real touches.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A repeat other than zero marks the key events that SDL sends while a key is held.
SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

class SdlEventsTest : public ::testing::Test {
  protected:
    // Window size in points first, then drawable size in pixels. With both equal a point is a
    // pixel, which the tests rely on unless they set other sizes.
    void SetUp() override { translator.setSizes(1280, 720, 1280, 720); }
    SdlEventTranslator translator;
};

TEST_F(SdlEventsTest, MousePositionsCountFromTheBottomLeftPixelCentre) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 0;
    move.motion.y = 0;
    const auto topLeft = translator.translate(move);
    ASSERT_TRUE(topLeft);
    EXPECT_EQ(topLeft->type, InputEventType::MouseMove);
    // Half a pixel is added to reach the centre and y is turned over: x = 0 + 0.5, y = 720 - 0 -
    // 0.5 = 719.5.
    EXPECT_EQ(topLeft->position, Vector2(0.5f, 719.5f));

    const auto down =
        translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 99, 719));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, InputEventType::MouseButtonDown);
    // The bottom row: x = 99 + 0.5, y = 720 - 719 - 0.5 = 0.5.
    EXPECT_EQ(down->position, Vector2(99.5f, 0.5f));
}

TEST_F(SdlEventsTest, OnADenseScreenPointsBecomeDrawablePixels) {
    translator.setSizes(640, 360, 1280, 720);
    const auto up = translator.translate(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 320, 90));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, InputEventType::MouseButtonUp);
    // Two pixels to a point, with the half added before scaling: x = (320 + 0.5) * 2 = 641 and y =
    // (360 - 90 - 0.5) * 2 = 539.
    EXPECT_EQ(up->position, Vector2(641.0f, 539.0f));
}

TEST_F(SdlEventsTest, ButtonsAreNumberedAsTheEngineNumbersThem) {
    struct Case {
        Uint8 sdl;
        int engine;
    };
    // SDL counts left 1, middle 2, right 3, so subtracting one would swap right and middle; the
    // translator has to map them one by one.
    for (const Case c : {Case{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}}) {
        const auto event = translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, c.sdl, 5, 5));
        ASSERT_TRUE(event);
        EXPECT_EQ(event->button, c.engine);
    }
    EXPECT_FALSE(translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5)))
        << "no name for it";
    // SDL can send a mouse event for a touch as well, marked with this device. Passing it on would
    // report the same touch twice.
    EXPECT_FALSE(translator.translate(
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID)))
        << "made up from a touch";
}

TEST_F(SdlEventsTest, TheWheelTurnsAwayFromTheUserAsPositive) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise value is set and the whole-number y stays 0, so the scroll has to come from
    // preciseY.
    wheel.wheel.preciseY = 1.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    auto event = translator.translate(wheel);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type, InputEventType::MouseWheel);
    EXPECT_EQ(event->scroll, Vector2(0.0f, 1.0f));
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    // With the flipped direction SDL reports the amount with its sign reversed, so the translator
    // turns 1 back into -1.
    EXPECT_EQ(translator.translate(wheel)->scroll, Vector2(0.0f, -1.0f)) << "natural scrolling";
}

TEST_F(SdlEventsTest, FingersGetTheLowestFreeNumberAndKeepItWhileDown) {
    const auto first = translator.translate(finger(SDL_FINGERDOWN, 501, 0.25f, 0.25f));
    const auto second = translator.translate(finger(SDL_FINGERDOWN, 502, 0.5f, 1.0f));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->type, InputEventType::TouchBegan);
    EXPECT_EQ(first->fingerId, 0);
    // Fractions are scaled without the mouse's half pixel: x = 0.25 * 1280 = 320, y = (1 - 0.25) *
    // 720 = 540.
    EXPECT_EQ(first->position, Vector2(320.0f, 540.0f));
    EXPECT_EQ(second->fingerId, 1);
    // The bottom edge: a fraction of 1 from the top gives y = (1 - 1) * 720 = 0.
    EXPECT_EQ(second->position, Vector2(640.0f, 0.0f));

    const auto moved = translator.translate(finger(SDL_FINGERMOTION, 502, 0.75f, 0.5f));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->type, InputEventType::TouchMoved);
    EXPECT_EQ(moved->fingerId, 1);
    EXPECT_EQ(moved->position, Vector2(960.0f, 360.0f));

    const auto lifted = translator.translate(finger(SDL_FINGERUP, 501, 0.3f, 0.3f));
    ASSERT_TRUE(lifted);
    EXPECT_EQ(lifted->type, InputEventType::TouchEnded);
    EXPECT_EQ(lifted->fingerId, 0);
    // Finger 502 is still down and holds number 1, so the lowest free number is the 0 that 501
    // gave up.
    const auto third = translator.translate(finger(SDL_FINGERDOWN, 503, 0.1f, 0.1f));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->fingerId, 0) << "the number of a lifted finger is free again";

    EXPECT_FALSE(translator.translate(finger(SDL_FINGERMOTION, 777, 0.5f, 0.5f)))
        << "a finger never seen landing";
    // Number 0 now belongs to finger 503, so a second lift of 501 must be dropped by its SDL id
    // rather than end the other touch.
    EXPECT_FALSE(translator.translate(finger(SDL_FINGERUP, 501, 0.5f, 0.5f))) << "lifted twice";
    EXPECT_FALSE(translator.translate(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)))
        << "made up from the mouse";
}

TEST_F(SdlEventsTest, KeysAreMappedByName) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Takes the ends of the letter and function key ranges, and two digits, to catch a mapping
    // that is off by one. The back key shares Escape with the real one, and a key the engine has
    // no name for gives None.
    const Case cases[] = {
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_5, KeyCode::Alpha5},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F5, KeyCode::F5},
        {SDLK_F12, KeyCode::F12},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyCodeFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);

    const auto down = translator.translate(key(SDL_KEYDOWN, SDLK_ESCAPE));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, InputEventType::KeyDown);
    EXPECT_EQ(down->key, KeyCode::Escape);
    const auto up = translator.translate(key(SDL_KEYUP, SDLK_w));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, InputEventType::KeyUp);
    EXPECT_EQ(up->key, KeyCode::W);
    // A held key gives one KeyDown; the repeats that SDL adds are dropped.
    EXPECT_FALSE(translator.translate(key(SDL_KEYDOWN, SDLK_w, 1))) << "auto-repeat";
    EXPECT_FALSE(translator.translate(key(SDL_KEYDOWN, SDLK_CAPSLOCK))) << "no name for it";
}

}  // namespace
