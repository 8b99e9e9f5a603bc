// The player bot between Zephra waves: on the upgrade screen it spends the wave's currency, the
// defence and damage upgrades first, each bought as a player does, one tap to select and one to
// buy; then it presses done. The end panel's next and restart buttons it presses as in any level.
#include <algorithm>
#include <array>
#include <string_view>

#include "ai/PlayerBot.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIControl.h"
#include "game/GameScript.h"
#include "game/SettingKeys.h"
#include "waves/GameZephra.h"
#include "waves/UpgradeButton.h"

namespace {

constexpr float kUpgradePause = 0.3f;  // real seconds between presses: the clock is stopped

// What a wave is won with, the most needed first.
constexpr std::array<std::string_view, 7> kUpgradeOrder{
    "UpgradeShipDefense",      "UpgradeCannonDamage",    "UpgradeCannonFireRate",
    "UpgradeInitialGoldGen",   "UpgradeBigCannonDamage", "UpgradeBigCannonGenRate",
    "UpgradeBigCannonMaxAmmo",
};

// A wave opens on its upgrade screen, which holds the clock until done is pressed.
bool upgradeScreenUp() {
    const GameZephra* waves = GameZephra::s_GameZephra.get();
    return waves && waves->upgradePanel && waves->upgradePanel->activeInHierarchy();
}

UpgradeButton* upgradeButton(std::string_view name) {
    const UIControl* control = UIControl::findByName(name);
    return control ? control->GetComponent<UpgradeButton>() : nullptr;
}

bool forSale(const UpgradeButton& button) {
    const bool enabled = button.upgradeLevelLocal >= 0;
    return enabled && !button.soldOut() &&
           storedFloat(Setting::currency) >= button.getCostForUpgrade();
}

}  // namespace

bool PlayerBot::shopForUpgrades(const GameScript& game) {
    if (!upgradeScreenUp()) return false;
    if (Time::realtimeSinceStartup() < mLevel.nextUpgradePress) return true;
    mLevel.nextUpgradePress = Time::realtimeSinceStartup() + kUpgradePause;
    noteRefusedPress(game);
    for (std::string_view name : kUpgradeOrder) {
        UpgradeButton* button = upgradeButton(name);
        if (!button || !forSale(*button) || refusedUpgrade(name)) continue;
        const bool selected = game.selectedUpgradeButton.get() == button;
        mLevel.lastUpgradePress = UpgradePress{std::string(name), selected, button->upgradeLevel};
        click(UIControl::findByName(name)->hitRect().center());
        return true;
    }
    pressButton(UpgradeScreen::doneButton);
    return true;
}

// A press that did not select the button, or a purchase that did not raise its level (an upgrade
// that needs another first), was refused; the bot does not ask again this wave.
void PlayerBot::noteRefusedPress(const GameScript& game) {
    if (!mLevel.lastUpgradePress) return;
    const UpgradePress& press = *mLevel.lastUpgradePress;
    const UpgradeButton* button = upgradeButton(press.name);
    const bool taken = button && (press.selected ? button->upgradeLevel > press.levelBefore
                                                 : game.selectedUpgradeButton.get() == button);
    if (!taken) mLevel.refusedUpgrades.push_back(press.name);
    mLevel.lastUpgradePress.reset();
}

bool PlayerBot::refusedUpgrade(std::string_view name) const {
    return std::find(mLevel.refusedUpgrades.begin(), mLevel.refusedUpgrades.end(), name) !=
           mLevel.refusedUpgrades.end();
}
