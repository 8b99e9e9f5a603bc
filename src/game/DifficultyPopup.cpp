/*
 * Keeps the older difficulty choice in PlayerPrefs and in a popup list in step. Start seeds
 * missing keys and selects the stored name; OnSelectionChange compares the new name's number with
 * that of the last adaptive one, shifts AIScaleFactor by the gap and saves.
 */
#include "game/DifficultyPopup.h"

#include <array>
#include <utility>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/UIPopupList.h"

namespace {

constexpr const char* kDefaultDifficulty = "Normal (Adaptive)";
constexpr float kDefaultFactor = 0.98f;
constexpr float kFactorPerStep = 0.15f;

}  // namespace

int DifficultyPopup::getDifficultyNum(std::string_view name) {
    // Matching is exact, so a list entry spelled differently counts as 0 and leaves the factor
    // alone.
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

void DifficultyPopup::Start() {
    if (!PlayerPrefs::HasKey("difficulty")) {
        PlayerPrefs::SetString("difficulty", kDefaultDifficulty);
        PlayerPrefs::SetString("prevDifficulty", kDefaultDifficulty);
    }
    // Tested apart from the name, so a stored difficulty without a factor still gets one.
    if (!PlayerPrefs::HasKey("AIScaleFactor"))
        PlayerPrefs::SetFloat("AIScaleFactor", kDefaultFactor);
    popup = Ref<UIPopupList>(GetComponent<UIPopupList>());
    if (UIPopupList* list = popup.get()) list->setSelection(PlayerPrefs::GetString("difficulty"));
}

void DifficultyPopup::OnSelectionChange(const std::string& name) {
    if (!popup) return;
    const int picked = getDifficultyNum(name);
    const int previous =
        getDifficultyNum(PlayerPrefs::GetString("prevDifficulty", kDefaultDifficulty));
    // Balanced does not adapt: leaving it and coming back to the same name keeps the factor.
    if (picked > 0 && previous > 0) {
        // From Normal (3) to Harder (5) at 0.98 this gives 0.98 + 2 * 0.15 = 1.28.
        const float factor = PlayerPrefs::GetFloat("AIScaleFactor") +
                             static_cast<float>(picked - previous) * kFactorPerStep;
        PlayerPrefs::SetFloat("AIScaleFactor", factor);
    }
    PlayerPrefs::SetString("difficulty", name);
    // A balanced pick leaves this at the last adaptive name, so Hard, Balanced, Harder moves one
    // step, from 4 to 5.
    if (picked > 0) PlayerPrefs::SetString("prevDifficulty", name);
    PlayerPrefs::Save();
}
