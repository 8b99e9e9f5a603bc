/*
 * One click handler serves the three buttons, which differ in the optional text given at
 * construction.
 */
#include "ui/DifficultyModeButtons.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/SettingKeys.h"

const MessageTable& DifficultyModeButton::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&DifficultyModeButton::OnClick>("OnClick");
    return table;
}

void DifficultyModeButton::OnClick() {
    if (mMode) storeString(Setting::difficulty, *mMode);
    if (GameObject* dialog = uiRoot.get()) dialog->SetActive(false);
    // Runs even when no dialog is set, so the click still restarts game time.
    Time::setTimeScale(1.0f);
}
