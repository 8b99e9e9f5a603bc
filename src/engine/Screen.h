// The size and density of the screen (headless: what the options say), and the switch between
// a window and full screen on platforms that have windows.
#pragma once

#include <functional>
#include <utility>

class Screen {
  public:
    using ModeHook = std::function<void(int width, int height, bool fullScreen)>;

    static int width() { return s_width; }
    static int height() { return s_height; }
    static float dpi() { return s_dpi; }
    static int refreshRate() { return s_refreshRate; }
    static bool fullScreen() { return s_fullScreen; }
    // The desktop's size in pixels; without a desktop (headless), the screen's own.
    static int desktopWidth() { return s_desktopWidth > 0 ? s_desktopWidth : s_width; }
    static int desktopHeight() { return s_desktopHeight > 0 ? s_desktopHeight : s_height; }

    // Full screen at the desktop's resolution, or a window of `width` x `height`. The window's
    // new size reaches width() and height() as the platform reports it; without a window the
    // screen takes the size at once, so headless runs behave like a display that obeys.
    static void SetResolution(int width, int height, bool fullScreen) {
        if (s_modeHook) {
            s_modeHook(width, height, fullScreen);
            return;
        }
        s_fullScreen = fullScreen;
        if (fullScreen) return setSize(desktopWidth(), desktopHeight());
        setSize(width, height);
    }

    // Platform layer and harness only.
    static void setSize(int width, int height) {
        s_width = width;
        s_height = height;
    }
    static void setDpi(float dpi) { s_dpi = dpi; }
    static void setRefreshRate(int hertz) { s_refreshRate = hertz; }
    static void setFullScreen(bool fullScreen) { s_fullScreen = fullScreen; }
    static void setDesktopSize(int width, int height) {
        s_desktopWidth = width;
        s_desktopHeight = height;
    }
    // The window's way of carrying out SetResolution; empty when there is no window.
    static void setModeHook(ModeHook hook) { s_modeHook = std::move(hook); }
    // Back to a 1280x720 window at 96 dots per inch and 60 Hz, with no desktop behind it.
    static void reset() {
        setSize(1280, 720);
        s_dpi = 96.0f;
        s_refreshRate = 60;
        s_fullScreen = false;
        setDesktopSize(0, 0);
        s_modeHook = nullptr;
    }

  private:
    static inline int s_width = 1280;
    static inline int s_height = 720;
    static inline float s_dpi = 96.0f;
    static inline int s_refreshRate = 60;
    static inline bool s_fullScreen = false;
    static inline int s_desktopWidth = 0;  // 0: no desktop known
    static inline int s_desktopHeight = 0;
    static inline ModeHook s_modeHook;
};
