/*
 * Turns the game's enum values into fixed text. Each function holds a constexpr table whose order
 * follows the enumerator values and hands it to one bounds-checked lookup, so a new enumerator
 * needs its text at the matching position. The returned views point at string literals and stay
 * valid for the whole run.
 */
#include "game/GameTypes.h"

#include <array>

namespace {

template <std::size_t N, class E>
std::string_view nameOf(const std::array<std::string_view, N>& names, E value) {
    // A negative value converts to a huge unsigned index, so the single comparison rejects both
    // ends: with four names, -1 and 4 both give "unknown".
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view("unknown");
}

}  // namespace

std::string_view toString(WhichGame value) {
    static constexpr std::array<std::string_view, 3> names{"Saltreign", "Zephra", "Dunmarch"};
    return nameOf(names, value);
}

std::string_view toString(Order value) {
    static constexpr std::array<std::string_view, 4> names{"none", "advance", "stop", "retreat"};
    return nameOf(names, value);
}

std::string_view toString(LevelTheme value) {
    static constexpr std::array<std::string_view, 4> names{"grass", "desert", "snow", "rock"};
    return nameOf(names, value);
}

std::string_view toString(CannonTypeAiming value) {
    static constexpr std::array<std::string_view, 5> names{
        "cannonball", "narrowCannonball", "photonTorpedo", "gooSmall", "veryNarrowCannonball"};
    return nameOf(names, value);
}

// The two cannon enums number their common names differently: photonTorpedo is 1 here but 2 for
// aiming, so the tables can't be merged.
std::string_view toString(CannonTypeVisual value) {
    static constexpr std::array<std::string_view, 6> names{
        "cannonball", "photonTorpedo", "gooSmall", "spikey", "fireCannonBall", "bombBall"};
    return nameOf(names, value);
}

std::string_view toString(BackButtonAction value) {
    static constexpr std::array<std::string_view, 8> names{
        "quit",         "pause",        "unpause", "exitToMainMenu", "goToWorldSelect",
        "goToMainMenu", "goToHelpMain", "hideHelp"};
    return nameOf(names, value);
}

std::string_view toString(BuildForStore value) {
    static constexpr std::array<std::string_view, 9> names{
        "google",       "amazon",     "plovan", "iOS",    "windowsStore",
        "windowsPhone", "winClassic", "mac",    "samsung"};
    return nameOf(names, value);
}

std::string_view executableName(WhichGame value) {
    static constexpr std::array<std::string_view, 3> names{"saltreign", "zephra", "dunmarch"};
    return nameOf(names, value);
}
