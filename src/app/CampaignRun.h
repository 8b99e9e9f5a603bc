// The headless run of the player bot through the first levels of a world: it starts the world's
// first level through the loading scene as the menu does and plays on through the end panel's
// buttons as a player would, one line per match played.
#pragma once

#include <ostream>

#include "app/Options.h"
#include "game/GameTypes.h"

// Exit statuses of a run.
inline constexpr int kCampaignWon = 0;
inline constexpr int kCampaignFailed = 1;  // a level not won, not loaded, or undecided
inline constexpr int kCampaignBadWorld = 2;

// The content must be registered and the settings store open.
int runCampaign(WhichGame variant, const CampaignRequest& request, double frameSeconds,
                std::ostream& out, std::ostream& err);
