/*
 * Keeps the advertising state in one shared record that the methods read or change; initialize has
 * to come before preloadInterstitial, which otherwise does nothing.
 */
#include "services/Advertisement.h"

#include "engine/Debug.h"

namespace {

struct State {
    bool initialized = false;
    bool interstitialReady = false;
    bool testMode = false;
    std::string gameId;
};

// Created on first use, so it is ready even for a call made during static initialisation.
State& state() {
    static State current;
    return current;
}

}  // namespace

bool Advertisement::isInitialized() {
    return state().initialized;
}

void Advertisement::initialize(const std::string& gameId, bool testMode) {
    State& current = state();
    if (current.initialized) return;
    current.initialized = true;
    current.gameId = gameId;
    current.testMode = testMode;
    Debug::Log("ads initialised, game id \"" + gameId + "\"" + (testMode ? ", test mode" : ""));
}

void Advertisement::preloadInterstitial() {
    if (state().initialized) state().interstitialReady = true;
}

bool Advertisement::interstitialReady() {
    return state().interstitialReady;
}

const std::string& Advertisement::gameId() {
    return state().gameId;
}

bool Advertisement::testMode() {
    return state().testMode;
}

void Advertisement::reset() {
    // Replacing the whole record also clears initialized, so initialize takes effect again.
    state() = State{};
}
