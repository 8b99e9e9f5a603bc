/*
 * Supplies the frame rates offered as text and binds the list's "OnSelectionChange" message to
 * this component.
 */
#include "ui/FPSPopup.h"

#include "game/NotBuiltYet.h"

std::vector<std::string> FPSPopup::items() {
    return {"30", "60"};
}

int FPSPopup::storedTarget() {
    notBuiltYet("FPSPopup::storedTarget");
    return kDefaultFps;
}

void FPSPopup::apply(int) {
    notBuiltYet("FPSPopup::apply");
}

const MessageTable& FPSPopup::messageTable() {
    // Built once, on the first call, with Component's table as its parent; the name must match the
    // message the list sends.
    static const MessageTable table = MessageTable(&Component::messageTable())
                                          .on<&FPSPopup::OnSelectionChange>("OnSelectionChange");
    return table;
}

void FPSPopup::Start() {
    notBuiltYet("FPSPopup::Start");
}

void FPSPopup::Update() {}

void FPSPopup::OnSelectionChange(const std::string&) {
    notBuiltYet("FPSPopup::OnSelectionChange");
}
