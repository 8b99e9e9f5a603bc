// What every button that changes the scene shares: a tap counts once, so a double tap or a tap
// while the loading scene is already on its way loads one scene, not two.
#pragma once

// True, with `lastClickTime` moved to now, when no scene change is under way and `debounce`
// real seconds have passed since the last accepted tap.
bool acceptLoadingTap(float& lastClickTime, float debounce);

// Puts the loading scene on top of the current one; it then loads the stored level.
void loadSceneLoaderOnTop();
