#include "engine/SdlWindow.h"

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#include <GL/glcorearb.h>

#include <cstdlib>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Screen.h"

namespace {

bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Undoes startVideo after a failure. The last part of SDL to go (audio may still be playing)
// shuts SDL down wholly.
void stopVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// The video drivers for the displays the environment names, in SDL's order of preference.
std::string displayDrivers() {
    std::string drivers;
    if (envSet("WAYLAND_DISPLAY")) drivers = "wayland";
    if (envSet("DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
    return drivers;
}

std::string displayNames() {
    std::string names;
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        if (!envSet(name)) continue;
        names += (names.empty() ? "" : ", ") + std::string(name) + "=" + std::getenv(name);
    }
    return names;
}

// SDL would fall back to an offscreen driver when no display answers; a game window must be seen,
// so only the real ones are allowed (unless the user picked a driver with SDL_VIDEODRIVER).
bool startVideo(std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, displayDrivers().c_str());
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetMainReady();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error = "cannot open the display (" + displayNames() + "): " + SDL_GetError();
    stopVideo();
    return false;
}

void requestContext(int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

Uint32 windowFlags(const WindowSettings& settings) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    return flags;
}

// A software rasterizer (Mesa's llvmpipe on a machine without a GPU) pays for every sample on
// the CPU: four samples a pixel cost it more than the whole scene does.
bool softwareRenderer() {
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
    if (!name) return false;
    const std::string renderer(name);
    for (const char* software : {"llvmpipe", "softpipe", "swrast"}) {
        if (renderer.find(software) != std::string::npos) return true;
    }
    return false;
}

// A window with a current 3.3 core context: multisampled on a GPU, plain on a software
// rasterizer or when the driver refuses multisampling.
SDL_Window* createWithContext(const WindowSettings& settings, SDL_GLContext& context,
                              std::string& error) {
    for (int samples : {4, 0}) {
        requestContext(samples);
        SDL_Window* window =
            SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width, settings.height, windowFlags(settings));
        if (!window) {
            error = std::string("cannot create the window: ") + SDL_GetError();
            continue;
        }
        context = SDL_GL_CreateContext(window);
        if (context && (samples == 0 || !softwareRenderer())) return window;
        if (!context)
            error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
    }
    return nullptr;
}

void describeDisplay(SDL_Window* window) {
    const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) Screen::setDpi(dpi);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        Screen::setRefreshRate(mode.refresh_rate);
    }
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0) Screen::setDesktopSize(mode.w, mode.h);
}

}  // namespace

bool SdlWindow::displayAvailable() {
    return !displayDrivers().empty();
}

// SDL keeps a D-Bus connection whose library never frees its globals (SDL leaves dbus_shutdown
// to the program, and nothing else here uses D-Bus); leak checks in sanitizer builds skip it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

gl::ProcLoader SdlWindow::procLoader() {
    return [](const char* name) { return SDL_GL_GetProcAddress(name); };
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& settings, std::string& error) {
    if (!displayAvailable()) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (!startVideo(error)) return nullptr;
    SDL_GLContext context = nullptr;
    SDL_Window* window = createWithContext(settings, context, error);
    if (!window) {
        stopVideo();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    std::unique_ptr<SdlWindow> opened(new SdlWindow(window, context));
    describeDisplay(window);
    opened->updateSizes();
    SdlWindow* self = opened.get();
    Screen::setModeHook([self](int width, int height, bool fullScreen) {
        self->setMode(width, height, fullScreen);
    });
    return opened;
}

SdlWindow::SdlWindow(SDL_Window* window, void* context) : mWindow(window), mContext(context) {}

// The video subsystem stays up once a window has been open: shutting it down unloads the X and
// GL client libraries SDL loaded, which keep a little memory to the end of the program anyway,
// and a window opened again later (tests, a renderer restart) starts faster.
SdlWindow::~SdlWindow() {
    Screen::setModeHook(nullptr);
    SDL_GL_DeleteContext(mContext);
    SDL_DestroyWindow(mWindow);
}

int SdlWindow::pixelWidth() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
    return width;
}

int SdlWindow::pixelHeight() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
    return height;
}

void SdlWindow::updateSizes() {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(mWindow, &windowWidth, &windowHeight);
    mTranslator.setSizes(windowWidth, windowHeight, pixelWidth(), pixelHeight());
    Screen::setSize(pixelWidth(), pixelHeight());
    Screen::setFullScreen((SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

// A failed switch leaves the window as it was; the game goes on in it.
void SdlWindow::setMode(int width, int height, bool fullScreen) {
    if (SDL_SetWindowFullscreen(mWindow, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    if (!fullScreen) {
        SDL_SetWindowSize(mWindow, width, height);
        SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    updateSizes();
}

void SdlWindow::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            Application::Quit();
        } else if (event.type == SDL_WINDOWEVENT &&
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            updateSizes();
        } else if (auto input = mTranslator.translate(event)) {
            Input::queueEvent(*input);
        }
    }
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(mWindow);
}

bool SdlWindow::setSwapInterval(int refreshes) {
    return SDL_GL_SetSwapInterval(refreshes) == 0;
}
