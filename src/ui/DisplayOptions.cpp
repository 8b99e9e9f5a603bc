/*
 * Fits the UI root's virtual height to the screen once at start, and polls the keyboard each
 * update to switch between window and full screen.
 */
#include "ui/DisplayOptions.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/UIRoot.h"

void AdjustUIPerAspectRatio::Start() {
    UIRoot* root = GetComponent<UIRoot>();
    if (!root) {
        Debug::LogWarning("\"" + name() + "\" has no UI root to fit to the screen");
        return;
    }
    // Guards the division below against a height of zero.
    if (Screen::height() <= 0) return;
    // Integer division drops the fraction: 1920 by 1080 gives 1 and is adjusted, 2560 by 1080
    // gives 2 and is not.
    if (Screen::width() / Screen::height() <= 1) root->manualHeight = kNarrowScreenHeight;
}

namespace {

bool toggleKeyPressed() {
    if (Input::GetKeyDown(KeyCode::F11)) return true;
    const bool alt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
    return alt && Input::GetKeyDown(KeyCode::Return);
}

}  // namespace

void FullScreenOption::Update() {
    if (!toggleKeyPressed()) return;
    if (Screen::fullScreen()) {
        Screen::SetResolution(kWindowWidth, kWindowHeight, false);
        return;
    }
    Screen::SetResolution(Screen::desktopWidth(), Screen::desktopHeight(), true);
}
