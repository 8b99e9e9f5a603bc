/*
 * Keeps the named difficulty and the AI scale factor in the stored settings. Start fills in
 * missing values before showing the current name; each later pick moves the factor by the distance
 * from the last adaptive name, then stores the new name and saves.
 */
#include "game/DifficultyPopup.h"

#include <array>
#include <utility>

#include "engine/GameObject.h"
#include "engine/UIPopupList.h"
#include "game/SettingKeys.h"

namespace {

constexpr const char* kFirstDifficulty = "Normal (Adaptive)";
constexpr float kFirstFactor = 0.98f;
constexpr float kFactorPerStep = 0.15f;

}  // namespace

int DifficultyPopup::getDifficultyNum(std::string_view name) {
    // Neighbouring adaptive names differ by one, which OnSelectionChange relies on to count steps.
    static constexpr std::array<std::pair<std::string_view, int>, 7> kNumbers{{
        {"Balanced(Easy)", 0},
        {"Balanced", 0},
        {"Easiest (Adaptive)", 1},
        {"Easy (Adaptive)", 2},
        {"Normal (Adaptive)", 3},
        {"Hard (Adaptive)", 4},
        {"Harder (Adaptive)", 5},
    }};
    for (const auto& [text, number] : kNumbers)
        if (text == name) return number;
    return 0;
}

const MessageTable& DifficultyPopup::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable())
            .on<&DifficultyPopup::OnSelectionChange>("OnSelectionChange");
    return table;
}

void DifficultyPopup::storeFirstRunDifficulty() {
    if (!isStored(Setting::difficulty)) {
        storeString(Setting::difficulty, kFirstDifficulty);
        storeString(Setting::prevDifficulty, kFirstDifficulty);
    }
    // Checked apart from the names, so a factor already stored survives when the difficulty is
    // missing.
    if (!isStored(Setting::AIScaleFactor)) storeFloat(Setting::AIScaleFactor, kFirstFactor);
}

void DifficultyPopup::Start() {
    storeFirstRunDifficulty();
    popup = Ref<UIPopupList>(GetComponent<UIPopupList>());
    if (UIPopupList* list = popup.get()) list->setSelection(storedString(Setting::difficulty));
}

void DifficultyPopup::OnSelectionChange(const std::string& name) {
    // Empty until Start has run, so an earlier selection message changes no setting.
    if (!popup) return;
    const int picked = getDifficultyNum(name);
    const int previous = getDifficultyNum(storedString(Setting::prevDifficulty));
    // Balanced does not adapt: leaving it and coming back to the same name keeps the factor.
    if (picked > 0 && previous > 0) {
        // From Normal (3) to Harder (5) at 0.98: 0.98 + 2 × 0.15 = 1.28.
        const float factor = storedFloat(Setting::AIScaleFactor) +
                             static_cast<float>(picked - previous) * kFactorPerStep;
        storeFloat(Setting::AIScaleFactor, factor);
    }
    storeString(Setting::difficulty, name);
    // Skipped for balanced names, so Hard, Balanced, Easy counts as 4 to 2 and lowers the factor
    // by 0.30.
    if (picked > 0) storeString(Setting::prevDifficulty, name);
    saveSettings();
}
