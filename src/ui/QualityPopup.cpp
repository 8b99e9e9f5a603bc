#include "ui/QualityPopup.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/QualityScript.h"
#include "game/SettingKeys.h"

std::vector<std::string> QualityPopup::items() {
    return {"Auto", "Lowest", "Low", "Medium", "High", "Highest"};
}

const MessageTable& QualityPopup::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable())
            .on<&QualityPopup::OnSelectionChange>("OnSelectionChange");
    return table;
}

void QualityPopup::Start() {
    // The same first-run default as the quality component, whichever of the two starts first.
    QualityScript::storeFirstRunQuality();
    showOnPopup(storedString(Setting::quality1));
}

void QualityPopup::OnSelectionChange(const std::string& name) {
    if (!isPlayersChoice()) return;
    const std::vector<std::string> known = items();
    if (std::find(known.begin(), known.end(), name) == known.end()) {
        Debug::LogError("unknown quality \"" + name + "\" ignored");
        return;
    }
    storeString(Setting::quality1, name);
    storeString(Setting::quality2, name == "Auto" ? "Highest" : name);
    saveSettings();
    if (GameObject* quality = GameObject::Find("_Quality"))
        quality->SendMessage("updateQualitySettings");
}
