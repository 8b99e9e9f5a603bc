/*
 * Loads a stored setting onto a check box and writes toggles back. OnActivate stores the new state
 * before it calls changed(), so the setting is already current when a subclass sends its message
 * to the manager.
 */
#include "ui/SettingsCheckboxes.h"

#include <string_view>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/UICheckbox.h"

namespace {

// The manager applies sound settings; a scene without one has no sound to change.
void tellManager(std::string_view operation) {
    if (GameObject* manager = GameObject::Find("_Game")) manager->SendMessage(operation);
}

}  // namespace

const MessageTable& SettingCheckbox::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&SettingCheckbox::OnActivate>("OnActivate");
    return table;
}

void SettingCheckbox::Start() {
    checkbox = Ref<UICheckbox>(GetComponent<UICheckbox>());
    UICheckbox* box = checkbox.get();
    if (!box) {
        Debug::LogWarning("\"" + name() + "\" has no check box to show \"" +
                          SettingKey(mKey).name() + "\" on");
        return;
    }
    // An OnActivate that arrives from within setChecked returns early while this is set, so
    // nothing is stored and the manager is not told.
    mShowing = true;
    box->setChecked(storedInt(mKey) == 1);
    mShowing = false;
}

void SettingCheckbox::OnActivate(bool checked) {
    if (mShowing) return;
    storeInt(mKey, checked ? 1 : 0);
    changed();
}

void MusicCheckbox::Start() {
    // The default has to be stored before the base class reads the key for the box.
    storeMissingDefault(Setting::music);
    SettingCheckbox::Start();
}

void MusicCheckbox::changed() {
    tellManager("musicMuteChanged");
}

void MuteCheckbox::changed() {
    tellManager("audioMuteChanged");
}
