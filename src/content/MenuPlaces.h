// The places of the main menu: where the menu camera ("Main Camera") stands for each screen, and
// the buttons that fly it there. Each place is an object with a NodeData whose panel is the
// screen it belongs to; the camera starts at the title place with only the title screen shown.
#pragma once

#include <array>

#include "engine/MathTypes.h"
#include "game/GameTypes.h"

class GameObject;
class GameScript;

// A camera pose: where it stands and how it looks (Euler degrees: pitch down, then yaw right).
struct MenuView {
    Vector3 position;
    float pitch = 0.0f;
    float yaw = 0.0f;
};

// Where each screen of the menu is seen from, laid out around the variant's backdrop.
struct MenuLayout {
    MenuView title, settings, worldSelect;
    std::array<MenuView, 4> worlds;
    MenuView skirmish;
};

// Turns `camera` into the menu camera, makes the places of `layout` for the screens `variant`
// has (Zephra's play button skips world selection; Dunmarch adds the skirmish screen), points the
// manager's mainMenuNode and worldSelectNode at the title and world-selection places, and gives the
// menu's buttons their flights. Call after the UI is built.
void buildMenuPlaces(GameScript& game, WhichGame variant, GameObject& camera,
                     const MenuLayout& layout);
