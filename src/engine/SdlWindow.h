// The game's window: SDL2 with an OpenGL 3.3 core context, multisampled where the driver offers
// it. Only opens on a real display (X11 or Wayland), never on SDL's invisible fallbacks, so a
// machine without one gets a clear refusal instead of a window nobody can see.
#pragma once

#include <memory>
#include <string>

#include "engine/GlFunctions.h"
#include "engine/SdlEvents.h"

struct SDL_Window;

struct WindowSettings {
    std::string title;
    int width = 1280;  // window points
    int height = 720;
    bool fullscreen = false;  // the desktop's resolution, no mode switch
    bool vsync = true;
    bool hidden = false;  // for benchmarks and tests that only render offscreen
};

class SdlWindow {
  public:
    // Opens the window with its GL context current; null, with the reason in `error`, when
    // there is no display, the display refuses, or no 3.3 core context can be had.
    static std::unique_ptr<SdlWindow> open(const WindowSettings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // True when DISPLAY or WAYLAND_DISPLAY names a display to open a window on.
    static bool displayAvailable();
    // Loads GL functions of the current context (SDL_GL_GetProcAddress).
    static gl::ProcLoader procLoader();

    // The drawable's size in pixels (larger than the window's on dense screens).
    int pixelWidth() const;
    int pixelHeight() const;

    // Hands the events that arrived to Input, sizes Screen to the drawable when the window is
    // resized, and asks the application to quit when the window is closed.
    void pumpEvents();
    // Full screen at the desktop's resolution, or a window of `width` x `height` points. While
    // the window is open, Screen::SetResolution lands here.
    void setMode(int width, int height, bool fullScreen);
    // Shows what was drawn.
    void swap();
    // Shows a frame every `refreshes` refreshes of the display; false when it gives no vsync.
    bool setSwapInterval(int refreshes);

  private:
    SdlWindow(SDL_Window* window, void* context);
    void updateSizes();

    SDL_Window* mWindow;
    void* mContext;  // SDL_GLContext
    SdlEventTranslator mTranslator;
};
