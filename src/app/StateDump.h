// The harness's view of the running game as one JSON document: clocks, the scene, the game
// manager, the unit registry in its order, stored settings, watched objects, and the clips
// started and the log lines written since the previous dump.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class StateDump {
  public:
    // Watched objects are looked up by name at every dump: the first object of that name.
    void watch(std::string name);

    // A fresh document. With `consume`, the clip starts and log lines it shows are not shown
    // again by later dumps (a `dump` command consumes; the dump behind an `expect` does not).
    nlohmann::ordered_json build(bool consume);

  private:
    std::vector<std::string> mWatched;
    std::uint64_t mLogSeen = 0;
    std::uint64_t mAudioSeen = 0;
};

// A float as the shortest decimal that reads back as the same float (0.1f shows as 0.1).
double tidy(float value);
