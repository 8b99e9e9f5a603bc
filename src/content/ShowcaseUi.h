// The UI of the showcase scene: a HUD panel in the top right corner with a title, an energy bar,
// a "Launch" button, a "Sound" check box and a status line that reports what was pressed.
#pragma once

// Builds the showcase UI under a new root named "UI Root (2D)"; call from the scene's builder.
void buildShowcaseUi();
