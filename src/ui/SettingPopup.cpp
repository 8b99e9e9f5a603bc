/*
 * Adds up unscaled frame time, so that selection changes during the first 0.5 s are not taken for
 * the player's.
 */
#include "ui/SettingPopup.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIPopupList.h"

void SettingPopup::Update() {
    timeAlive += Time::unscaledDeltaTime();
}

void SettingPopup::showOnPopup(const std::string& value) {
    popup = Ref<UIPopupList>(GetComponent<UIPopupList>());
    if (UIPopupList* list = popup.get()) list->setSelection(value);
}

// Exactly 0.5 s already counts; without a list no change does.
bool SettingPopup::isPlayersChoice() const {
    return popup && timeAlive >= kStartGuard;
}
