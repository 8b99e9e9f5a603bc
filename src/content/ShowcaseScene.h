// The showcase: a stretch of coast seen from the usual strategy camera, with one of each kind
// of thing the three games draw (a sailing ship, a town, a soldier, a tank, a capture line,
// chimney smoke) and the showcase UI. The first thing a windowed start shows until the menus
// exist, and the scene the render smoke test photographs.
#pragma once

#include "engine/Color.h"

// The player's team colour: flags, the soldier's tunic, the capture line.
inline constexpr Color kShowcaseTeamBlue{0.2f, 0.4f, 1.0f, 1.0f};

// Builds the scene's objects; registered as the "Showcase" scene.
void buildShowcaseScene();
