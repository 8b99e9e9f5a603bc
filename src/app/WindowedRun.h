// The game in a window: SDL events into Input, the real clock, the GL renderer in the frame
// loop's render slot, F5 for a super-sized screenshot, until the game quits or the window closes.
#pragma once

#include <optional>
#include <string>

#include "app/Options.h"

// Runs `scene` (already registered) in a window; the exit status. Nullopt, with the reason on
// standard error, when no window or GL 3.3 context could be had, so the caller runs headless.
std::optional<int> runWindowed(const std::string& game, const Options& options,
                               const std::string& scene);
