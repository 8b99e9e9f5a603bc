#include "waves/UpgradeButton.h"

#include <algorithm>
#include <cstddef>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Strings.h"
#include "engine/Time.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "game/GameScript.h"
#include "waves/GameZephra.h"

namespace {

constexpr float kDebounce = 0.1f;
constexpr float kTestCurrency = 8000.0f;

Ref<UILabel> labelNamed(std::string_view name) {
    GameObject* object = GameObject::Find(name);
    return Ref<UILabel>(object ? object->GetComponent<UILabel>() : nullptr);
}

int indicatorCount(const std::vector<Ref<GameObject>>& indicators) {
    return static_cast<int>(indicators.size());
}

bool hasPrettyStat(std::string_view stat) {
    return stat == "cannonDamageLevel" || stat == "shipDefenseLevel" ||
           stat == "cannonFireRateLevel";
}

// The information line's number for a level: the upgrades without a value of their own show the
// level, where a value of 0 before and after would read as a purchase that does nothing.
std::string shownValue(std::string_view stat, int level) {
    return std::to_string(hasPrettyStat(stat) ? UpgradeButton::getPrettyStat(stat, level) : level);
}

}  // namespace

const MessageTable& UpgradeButton::messageTable() {
    static const MessageTable table = MessageTable(&Component::messageTable())
                                          .on<&UpgradeButton::OnClick>("OnClick")
                                          .on<&UpgradeButton::upgradesUpdated>("upgradesUpdated");
    return table;
}

void UpgradeButton::Start() {
    desc = labelNamed(UpgradeScreen::descriptionLabel);
    info = labelNamed(UpgradeScreen::infoLabel);
    init();
    // A development build tries the upgrades without earning them.
    if (!GameScript::releaseBuild) storeFloat(Setting::currency, kTestCurrency);
}

std::optional<Setting> UpgradeButton::storedKey() {
    if (mKeyChecked || upgradeKey.empty()) return mKey;
    mKeyChecked = true;
    const SettingInfo* row = findPlainSetting(upgradeKey);
    if (row && row->type == SettingType::Int) {
        mKey = row->setting;
    } else {
        Debug::LogWarning("UpgradeButton " + gameObject().name() + ": \"" + upgradeKey +
                          "\" is not an upgrade level key; the level is not stored");
    }
    return mKey;
}

void UpgradeButton::init() {
    if (const std::optional<Setting> key = storedKey())
        upgradeLevel = GameZephra::storedUpgradeLevel(*key);
    upgradeLevelLocal = upgradeLevel - startLevel;
    const int lit = std::min(upgradeLevelLocal, indicatorCount(indOn));
    for (int i = 0; i < lit; ++i)
        if (GameObject* indicator = indOn[static_cast<std::size_t>(i)].get())
            indicator->SetActive(true);
    if (UIButton* face = GetComponent<UIButton>()) face->isEnabled = upgradeLevelLocal >= 0;
}

// A maxLevel of 0 or less, or a level below 0 from a damaged store, must not make a level free
// or pay the player for buying it: every level then costs at least the first one's 100.
float UpgradeButton::getCostForUpgrade() const {
    const int step = maxLevel > 0 ? 500 / maxLevel : 0;
    return static_cast<float>(step * std::max(upgradeLevel, 0) + 100);
}

void UpgradeButton::updateLabels() {
    if (UILabel* text = desc.get()) text->text = description;
    UILabel* line = info.get();
    if (!line) return;
    const std::string current = "Current:" + shownValue(upgradeKey, upgradeLevel);
    if (soldOut()) {
        line->text = current + "   MAX";
        return;
    }
    line->text = current + "   Next:" + shownValue(upgradeKey, upgradeLevel + 1) +
                 "   Cost:" + wholeText(getCostForUpgrade());
}

bool UpgradeButton::soldOut() const {
    return upgradeLevelLocal >= indicatorCount(indOn);
}

void UpgradeButton::upgradesUpdated() {
    init();
}

void UpgradeButton::OnClick() {
    // The UI does not press a disabled button; a message naming it must not either.
    if (upgradeLevelLocal < 0) return;
    GameScript* game = GameScript::s_Game.get();
    if (!game || !Time::realtimeDebounce(lastClickTime, kDebounce)) return;
    if (game->selectedUpgradeButton != this) {
        game->selectedUpgradeButton = Ref<UpgradeButton>(this);
        init();
        updateLabels();
        return;
    }
    if (soldOut() || !dependencyMet()) return;
    if (storedFloat(Setting::currency) < getCostForUpgrade()) return;
    buy();
}

bool UpgradeButton::dependencyMet() {
    UpgradeButton* needed = dependentUpgrade.get();
    if (!needed) return true;
    if (dependentUpgradeLevelRequired == -1)
        dependentUpgradeLevelRequired = indicatorCount(needed->indOff);
    return needed->upgradeLevel >= dependentUpgradeLevelRequired;
}

// The money and the level are saved together, so no crash keeps one without the other.
void UpgradeButton::buy() {
    storeFloat(Setting::currency, storedFloat(Setting::currency) - getCostForUpgrade());
    ++upgradeLevel;
    ++upgradeLevelLocal;
    if (const std::optional<Setting> key = storedKey()) storeInt(*key, upgradeLevel);
    saveSettings();
    init();
    updateLabels();
    GameScript::BroadcastToAll("upgradesUpdated");
}

int UpgradeButton::getPrettyStat(std::string_view stat, int level) {
    if (!hasPrettyStat(stat)) return 0;
    const double step = 1.0 + static_cast<double>(level) / 2.0;
    return static_cast<int>(10.0 * 0.5 * step * step);
}
