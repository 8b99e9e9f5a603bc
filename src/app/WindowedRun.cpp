#include "app/WindowedRun.h"

#include <SDL2/SDL_timer.h>

#include <iostream>

#include "app/BotMatch.h"
#include "content/Sounds.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/AudioSdlDevice.h"
#include "engine/GlRenderer.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/ScreenCapture.h"
#include "engine/SdlWindow.h"
#include "game/GameScript.h"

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

  private:
    Uint64 mFrequency = SDL_GetPerformanceFrequency();
    Uint64 mLast = 0;
};

int loop(SdlWindow& window, const std::string& game, const Options& options) {
    // A screenshot run ends after its frames, one unless told otherwise.
    const std::optional<int> lastFrame =
        options.screenshot ? options.frames.value_or(1) : options.frames;
    FrameClock clock;
    MatchWatch watch;
    int frames = 0;
    while (!Application::quitRequested()) {
        Application::runFrame(clock.tick());
        ++frames;
        if (const GameScript* manager = GameScript::s_Game.get()) watch.observe(*manager);
        if (lastFrame && frames >= *lastFrame) break;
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
    SceneManager::loadSceneNow(scene);
    const int status = loop(*window, game, options);
    Application::clearHooks();
    Graphics::setRenderer(nullptr);
    Audio::closeDevice();
    return status;
}
