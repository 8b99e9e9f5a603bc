/*
 * Drives one frame of the game and the process-wide requests around it. runFrame calls the
 * engine's facilities in a fixed order and, between them, runs the hooks registered for each
 * phase, kept in one table indexed by FramePhase. reset empties that table along with the engine's
 * state, and OpenURL hands an address to the desktop's handler in a separate process.
 */
#include "engine/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <exception>
#include <vector>

#include "engine/Audio.h"
#include "engine/Debug.h"
#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Pool.h"
#include "engine/Prefab.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UICamera.h"
#include "engine/World.h"

extern char** environ;

namespace {

// Relies on render being the last phase; one added after it would index past the table.
constexpr std::size_t kPhaseCount = static_cast<std::size_t>(FramePhase::render) + 1;

std::array<std::vector<Application::Hook>, kPhaseCount>& hooks() {
    static std::array<std::vector<Application::Hook>, kPhaseCount> table;
    return table;
}

void runHooks(FramePhase phase) {
    // A hook must not add hooks to the phase being run, or clear them, as that would invalidate
    // this loop.
    for (const auto& hook : hooks()[static_cast<std::size_t>(phase)]) {
        try {
            hook();
        } catch (const std::exception& error) {
            Debug::LogError(std::string("exception in a frame hook: ") + error.what());
        }
    }
}

bool allowedScheme(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
    }
    return false;
}

}  // namespace

void Application::addHook(FramePhase phase, Hook hook) {
    hooks()[static_cast<std::size_t>(phase)].push_back(std::move(hook));
}

void Application::clearHooks() {
    for (auto& list : hooks())
        list.clear();
}

void Application::runFrame(double realDeltaSeconds) {
    Time::beginFrame(realDeltaSeconds);
    runHooks(FramePhase::platformEvents);
    Input::beginFrame();
    runHooks(FramePhase::input);
    UICamera::dispatch();
    runHooks(FramePhase::uiPointer);
    Gestures::update();
    runHooks(FramePhase::gestures);
    // Pending starts run here so that they come before the first fixed step of this frame.
    World::runStarts();
    for (int step = Time::fixedStepsDue(); step > 0; --step) {
        Time::beginFixedStep();
        World::runFixedUpdates();
        Physics::simulate(Time::fixedDeltaTime());
        runHooks(FramePhase::physics);
        Time::endFixedStep();
    }
    // Runs again for objects created during the fixed steps, so their Start comes before their
    // first Update.
    World::runStarts();
    World::runUpdates();
    World::runInvokes();
    Tweens::update();
    runHooks(FramePhase::tweens);
    World::runLateUpdates();
    World::flushDestroyed();
    SceneManager::processPendingLoads();
    runHooks(FramePhase::render);
}

void Application::reset() {
    // Objects go first, while the facilities their teardown may call still hold their state; an
    // AudioSource, for one, stops its voices when disabled.
    World::destroyAll();
    Time::reset();
    SceneManager::reset();
    PrefabLibrary::clear();
    clearHooks();
    Input::reset();
    Gestures::reset();
    Physics::reset();
    Tweens::reset();
    PoolManager::reset();
    Audio::reset();
    Screen::reset();
    UICamera::reset();
    s_quitRequested = false;
    s_targetFrameRate = 0;
}

bool Application::OpenURL(std::string_view url) {
    if (!allowedScheme(url)) {
        Debug::LogError("OpenURL refused \"" + std::string(url) +
                        "\": only http, https and mailto addresses are opened");
        return false;
    }
    if (s_headless) {
        Debug::Log("OpenURL " + std::string(url));
        return true;
    }
    // Reap handlers started earlier; they are never waited for otherwise.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    std::string program = "xdg-open";
    // A string_view need not end in a null and argv takes writable text, so the address is copied.
    std::string address(url);
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    // Zero means only that the handler was started, not that it managed to open the address.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Debug::LogError("OpenURL: cannot start " + program);
        return false;
    }
    return true;
}
