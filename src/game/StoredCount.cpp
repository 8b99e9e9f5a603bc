#include "game/StoredCount.h"

#include <limits>

#include "engine/PlayerPrefs.h"

int plusOneSaturated(int value) {
    return value < std::numeric_limits<int>::max() ? value + 1 : value;
}

int countStored(const std::string& key) {
    const int count = plusOneSaturated(PlayerPrefs::GetInt(key));
    PlayerPrefs::SetInt(key, count);
    return count;
}
