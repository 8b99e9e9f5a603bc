// Clips by name, for the whole run: content registers the game's sounds at start-up, and
// templates and the game manager look them up by name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"

class AudioLibrary {
  public:
    // Registers `clip` under its name; a second clip of the same name replaces the first.
    // A null clip is refused with an error.
    static void add(std::shared_ptr<const AudioClip> clip);
    // The clip named `name`; nullptr, with an error logged, when there is none.
    static std::shared_ptr<const AudioClip> get(std::string_view name);
    static bool contains(std::string_view name);
    static std::vector<std::string> names();  // sorted
    static void clear();

  private:
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& clips();
};
