/*
 * Reads a stored int, raises it by one up to the limit and writes it back, leaving saveSettings()
 * to the caller.
 */
#include "game/StoredCount.h"

#include <limits>

int plusOneSaturated(int value) {
    return value < std::numeric_limits<int>::max() ? value + 1 : value;
}

int countStored(const SettingKey& key) {
    const int count = plusOneSaturated(storedInt(key));
    storeInt(key, count);
    return count;
}
