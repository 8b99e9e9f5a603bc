/*
 * Supplies the names for the quality list and routes the list's OnSelectionChange message to this
 * component through a message table that extends the one of Component.
 */
#include "ui/QualityPopup.h"

#include "game/NotBuiltYet.h"

// Each name but "Auto" matches a row that QualityScript looks up by exact text.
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
    notBuiltYet("QualityPopup::Start");
}

void QualityPopup::Update() {}

void QualityPopup::OnSelectionChange(const std::string&) {
    notBuiltYet("QualityPopup::OnSelectionChange");
}
