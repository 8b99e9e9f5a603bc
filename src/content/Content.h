// Everything a variant ships as code: its scenes and object templates, registered by name.
#pragma once

#include "game/GameTypes.h"

// Registers the scenes and templates of `variant`; call once at start-up, before any load.
void registerContent(WhichGame variant);

// The scene a plain headless start opens.
inline constexpr const char* kStartScene = "Empty";
// The scene a windowed start opens: the showcase, until the menus exist.
inline constexpr const char* kWindowedStartScene = "Showcase";
