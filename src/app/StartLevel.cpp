/*
 * Parses a level name and settles which level is in the stored settings before a scene reads them.
 * A level asked for replaces the stored one, except in Zephra, where nothing is stored.
 */
#include "app/StartLevel.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "game/SettingKeys.h"

namespace {

const LevelId kFirstLevel{"dmkA", 1};

bool isLetter(char c) {
    // isalpha is undefined for negative values, which a plain char can have.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// A stored prefix the battle can play: a campaign, not the menu nor nothing at all.
bool playable(const std::string& prefix) {
    return !prefix.empty() && prefix.find("MainMenu") == std::string::npos;
}

}  // namespace

std::optional<LevelId> parseLevelId(std::string_view text) {
    const auto digits = std::find_if(text.begin(), text.end(), [](char c) { return !isLetter(c); });
    const std::string_view prefix(text.begin(), digits);
    const std::string_view number(digits, text.end());
    if (prefix.empty() || number.empty() || number.front() == '0') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Rejects text after the digits, as in "dmkA12b", and numbers too large for an int.
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return LevelId{std::string(prefix), value};
}

void chooseStartLevel(WhichGame variant, const std::optional<LevelId>& asked) {
    if (variant == WhichGame::Zephra) return;
    if (variant == WhichGame::Saltreign && !asked) return;
    // Only the prefix is tested; the stored number is kept with it.
    if (!asked && playable(storedString(Setting::levelPrefix))) return;
    const LevelId& level = asked ? *asked : kFirstLevel;
    storeString(Setting::levelPrefix, level.prefix);
    storeInt(Setting::levelNum, level.number);
}
