// The upgrade screen's buttons. Each sells the levels of one permanent upgrade, stored under its
// key; the first tap selects it and describes it in the screen's labels, the next ones buy.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/SettingKeys.h"

class GameObject;
class UILabel;

// Scene objects the upgrade screen is built from, found by these names.
namespace UpgradeScreen {
inline constexpr std::string_view panel = "upgradePanel";
inline constexpr std::string_view descriptionLabel = "LabelUpgradeDescription";
inline constexpr std::string_view infoLabel = "LabelUpgradeInfo";
inline constexpr std::string_view currencyLabel = "LabelCurrency";
inline constexpr std::string_view doneButton = "ButtonZephraUpgradesDone";
}  // namespace UpgradeScreen

class UpgradeButton : public Component {
  public:
    std::string upgradeKey;     // stored-settings key of the bought level; empty: none
    int upgradeLevel = 0;       // bought level, read from upgradeKey
    int startLevel = 0;         // the level this button's scale starts at
    int upgradeLevelLocal = 0;  // upgradeLevel - startLevel; below 0 the button is disabled
    std::vector<Ref<GameObject>> indOn;   // lit level indicators; their count is what it sells
    std::vector<Ref<GameObject>> indOff;  // unlit level indicators
    int maxLevel = 5;                     // divides 500 in the cost; 0 makes every level 100
    std::string description;
    Ref<UpgradeButton> dependentUpgrade;     // must be bought far enough first; may be null
    int dependentUpgradeLevelRequired = -1;  // -1: all of the dependent's levels (its indOff)
    Ref<UILabel> desc;                       // "LabelUpgradeDescription"
    Ref<UILabel> info;                       // "LabelUpgradeInfo"
    float lastClickTime = 0.0f;

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void Start() override;

    // Reads the bought level, lights its indicators and enables the button from it.
    void init();
    // Shows the description and the current value, the next one and its cost (or MAX).
    void updateLabels();
    float getCostForUpgrade() const;
    bool soldOut() const;  // every level it sells is bought
    // Message: another button sold a level.
    void upgradesUpdated();
    // The tap: the first selects and describes, the next ones buy a level each. A disabled
    // button ignores it, however it arrives. 0.1 s.
    void OnClick();

    // The value a player reads for an upgrade at a level; 0 for the upgrades without one.
    static int getPrettyStat(std::string_view stat, int level);

  private:
    // The stored int key upgradeKey names; nothing while it is empty or names no such key.
    std::optional<Setting> storedKey();
    bool dependencyMet();
    void buy();

    bool mKeyChecked = false;
    std::optional<Setting> mKey;
};
