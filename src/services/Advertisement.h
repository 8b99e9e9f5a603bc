// The advertising service: initialised once per run with the game's id, then full-screen
// advertisements are preloaded and shown. Without an advertising network (headless runs, tests)
// it keeps the state a network would report and logs what it was asked to do.
#pragma once

#include <string>

class Advertisement {
  public:
    static bool isInitialized();
    // Starts the service for `gameId`, in the network's test mode when `testMode` is set. A second
    // call changes nothing: the service runs with the id it started with.
    static void initialize(const std::string& gameId, bool testMode);
    // Fetches a full-screen advertisement ahead of its showing; nothing before initialize.
    static void preloadInterstitial();
    static bool interstitialReady();

    static const std::string& gameId();
    static bool testMode();

    // Back to a run that has not started the service (tests, a fresh run).
    static void reset();
};
