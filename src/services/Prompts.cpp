// When the feedback and share prompts are due between levels.
#include <string>

#include "game/GameScript.h"
#include "game/SettingKeys.h"
#include "game/StoredCount.h"

namespace {

// Uses of the loading scene that pass before a prompt may open: the sixth use after a fresh
// install, or after a prompt that got no answer, asks for feedback; the eighth asks to share.
constexpr int kUsesBeforeFeedback = 5;
constexpr int kUsesBeforeShare = 7;

// Counts this use under `key`; true once enough uses came before it.
bool countUse(Setting key, int usesBefore) {
    return countStored(key) > usesBefore;
}

// Only a player who has just won is asked, and never on the way out of the menu.
bool afterAWin(const GameScript& game) {
    return game.teamWon == 1 && game.levelPrefix != "MainMenu";
}

}  // namespace

bool GameScript::feedbackPromptDue() {
    if (isStored(Setting::feedback)) return false;
    return countUse(Setting::levelSinceFeedbackPrompt, kUsesBeforeFeedback) && afterAWin(*this);
}

bool GameScript::sharePromptDue() {
    if (!sharingEnabled || isStored(Setting::shared)) return false;
    return countUse(Setting::levelSinceSharedPrompt, kUsesBeforeShare) && afterAWin(*this);
}
