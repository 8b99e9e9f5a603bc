#include "app/WindowedRun.h"

#include <SDL2/SDL_timer.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "app/BotMatch.h"
#include "content/Sounds.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/AudioSdlDevice.h"
#include "engine/FrameLimiter.h"
#include "engine/GlRenderer.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/ScreenCapture.h"
#include "engine/SdlWindow.h"
#include "game/GameScript.h"
#include "ui/FPSPopup.h"

namespace {

// Seconds of real time since the previous call; the first call counts one 60 Hz frame.
class FrameClock {
  public:
    double tick() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = mLast ? double(now - mLast) / double(mFrequency) : 1.0 / 60.0;
        mLast = now;
        return seconds;
    }
    // Seconds of real time since the last tick.
    double sinceTick() const {
        return double(SDL_GetPerformanceCounter() - mLast) / double(mFrequency);
    }

  private:
    Uint64 mFrequency = SDL_GetPerformanceFrequency();
    Uint64 mLast = 0;
};

// Keeps the frame rate at the application's target: vsync where the display gives it, then a
// sleep for what is left of the target's frame time.
class TargetKeeper {
  public:
    void holdBeforeSwap(SdlWindow& window, const FrameClock& clock) {
        const int target = Application::targetFrameRate();
        const int interval = FrameLimiter::swapIntervalFor(target, Screen::refreshRate());
        if (interval != mInterval) {
            mVsync = window.setSwapInterval(interval);
            mInterval = interval;
        }
        const double pause = FrameLimiter::sleepBeforeSwap(clock.sinceTick(), target, mVsync);
        if (pause > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(pause));
    }

  private:
    int mInterval = 1;  // the window opens with vsync on every refresh
    bool mVsync = true;
};

int loop(SdlWindow& window, const std::string& game, const Options& options) {
    // A screenshot run ends after its frames, one unless told otherwise.
    const std::optional<int> lastFrame =
        options.screenshot ? options.frames.value_or(1) : options.frames;
    FrameClock clock;
    TargetKeeper keeper;
    MatchWatch watch;
    int frames = 0;
    while (!Application::quitRequested()) {
        Application::runFrame(clock.tick());
        ++frames;
        if (const GameScript* manager = GameScript::s_Game.get()) watch.observe(*manager);
        if (lastFrame && frames >= *lastFrame) break;
        keeper.holdBeforeSwap(window, clock);
        window.swap();
    }
    printPlayed(std::cout, game, frames, watch.result());
    if (!options.screenshot) return 0;
    return ScreenCapture::write(*options.screenshot) ? 0 : 1;
}

}  // namespace

std::optional<int> runWindowed(const std::string& game, const Options& options,
                               const std::string& scene) {
    std::string error;
    const WindowSettings settings{game, options.windowWidth, options.windowHeight,
                                  options.fullscreen};
    auto window = SdlWindow::open(settings, error);
    auto renderer = window ? GlRenderer::create(SdlWindow::procLoader(), error) : nullptr;
    if (!renderer) {
        std::cerr << game << ": " << error << "; running headless instead\n";
        return std::nullopt;
    }
    Application::setHeadless(false);
    Graphics::setRenderer(std::move(renderer));
    // Sounds are only heard in a window; headless runs record what would play by name, and
    // --audio-out has put its file in the sound card's place.
    registerSounds();
    if (!options.audioOut) Audio::installDevice(std::make_unique<SdlAudioDevice>());
    Application::addHook(FramePhase::platformEvents, [&window] { window->pumpEvents(); });
    Application::addHook(FramePhase::render, [&options] {
        if (Input::GetKeyDown(KeyCode::F5)) {
            ScreenCapture::CaptureScreenshot(ScreenCapture::freeName(".", "screenshot"),
                                             options.superSize);
        }
        Graphics::render();
    });
    // The stored target holds from the first frame, not only once the settings screen is open.
    FPSPopup::apply(FPSPopup::storedTarget());
    SceneManager::loadSceneNow(scene);
    const int status = loop(*window, game, options);
    Application::clearHooks();
    Graphics::setRenderer(nullptr);
    Audio::closeDevice();
    return status;
}
