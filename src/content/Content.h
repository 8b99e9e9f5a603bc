// Everything a variant ships as code: its sounds, scenes and object templates, registered by name.
#pragma once

#include "game/GameTypes.h"

// Registers the sounds, the templates and the scenes of `variant`; call once at start-up, before
// any load.
void registerContent(WhichGame variant);

// The scene a plain headless start opens.
inline constexpr const char* kStartScene = "Empty";
// The engine's own showcase, which the render smoke test photographs.
inline constexpr const char* kShowcaseScene = "Showcase";
