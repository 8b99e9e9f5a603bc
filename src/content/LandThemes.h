// The looks of Dunmarch's four grounds, by LevelTheme: the ground's colour, what grows beside the
// field and the colour of its boulders.
#pragma once

#include <array>

#include "engine/Color.h"

struct LandTheme {
    Color ground;
    Color plants;  // leaves, or the cacti of the desert
    Color stone;
    bool cacti;  // cacti rather than trees
};

inline constexpr std::array<LandTheme, 4> kLandThemes{{
    {{0.45f, 0.62f, 0.30f}, {0.25f, 0.45f, 0.22f}, {0.58f, 0.56f, 0.53f}, false},  // grass
    {{0.86f, 0.74f, 0.50f}, {0.34f, 0.55f, 0.30f}, {0.76f, 0.58f, 0.40f}, true},   // desert
    {{0.90f, 0.93f, 0.96f}, {0.18f, 0.34f, 0.28f}, {0.62f, 0.64f, 0.68f}, false},  // snow
    {{0.50f, 0.48f, 0.45f}, {0.44f, 0.44f, 0.30f}, {0.38f, 0.36f, 0.35f}, false},  // rock
}};
