// Counts kept in the stored settings: visits of the menu, wins and losses, uses of the loading
// scene. They grow by one per event and stop at the largest int, so a long-lived or edited store
// never overflows into a negative count.
#pragma once

#include "game/SettingKeys.h"

// value + 1, or value when it is already the largest int.
int plusOneSaturated(int value);

// Adds one to the int stored under `key` and returns the new count.
int countStored(const SettingKey& key);
