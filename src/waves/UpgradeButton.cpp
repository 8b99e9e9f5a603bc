#include "waves/UpgradeButton.h"

#include "game/NotBuiltYet.h"

const MessageTable& UpgradeButton::messageTable() {
    static const MessageTable table = MessageTable(&Component::messageTable())
                                          .on<&UpgradeButton::OnClick>("OnClick")
                                          .on<&UpgradeButton::upgradesUpdated>("upgradesUpdated");
    return table;
}

void UpgradeButton::Start() {
    notBuiltYet("UpgradeButton::Start");
}
void UpgradeButton::init() {
    notBuiltYet("UpgradeButton::init");
}
void UpgradeButton::updateLabels() {
    notBuiltYet("UpgradeButton::updateLabels");
}
float UpgradeButton::getCostForUpgrade() const {
    return 100.0f;
}
void UpgradeButton::upgradesUpdated() {
    notBuiltYet("UpgradeButton::upgradesUpdated");
}
void UpgradeButton::OnClick() {
    notBuiltYet("UpgradeButton::OnClick");
}
int UpgradeButton::getPrettyStat(std::string_view, int) {
    return 0;
}
