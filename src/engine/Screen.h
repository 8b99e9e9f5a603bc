// The size and density of the screen (headless: what the options say).
#pragma once

class Screen {
  public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static float dpi() { return s_dpi; }
    static int refreshRate() { return s_refreshRate; }

    // Platform layer and harness only.
    static void setSize(int width, int height) {
        s_width = width;
        s_height = height;
    }
    static void setDpi(float dpi) { s_dpi = dpi; }
    static void setRefreshRate(int hertz) { s_refreshRate = hertz; }
    // Back to 1280x720 at 96 dots per inch and 60 Hz.
    static void reset() {
        setSize(1280, 720);
        s_dpi = 96.0f;
        s_refreshRate = 60;
    }

  private:
    static inline int s_width = 1280;
    static inline int s_height = 720;
    static inline float s_dpi = 96.0f;
    static inline int s_refreshRate = 60;
};
