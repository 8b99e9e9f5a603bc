// Hints: the once-ever hints, the three hints of a level's first play, and the same panel as a
// yes/no dialog.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UILabel.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "game/LevelConf.h"
#include "game/SettingKeys.h"

namespace {

constexpr float kNarrowScreen = 550.0f;  // pixels; narrower screens squeeze the panel
constexpr float kNarrowPanelScale = 0.7f;
constexpr float kHintTextScale = 28.0f;
constexpr float kSecondHintAt = 30.0f;
constexpr float kThirdHintAt = 60.0f;
constexpr float kFirstHintAt = 1.25f;

constexpr const char* kRandHint =
    "Obelisks boost nearby attack\npower or gold production\nShipyards let you launch ships\n by "
    "tapping ahead of them";

// The level file writes line breaks as a backslash and an n.
std::string withLineBreaks(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
        text.replace(at, 2, "\n");
    return text;
}

bool inBattle(const GameScript& game) {
    return game.conf->levelType != 0;
}

// A single character is a placeholder for "no hint", yet it still counts as shown.
void showLevelHint(GameScript& game, const std::string& hint) {
    if (hint.size() < 2) return;
    game.openHintPanel(withLineBreaks(hint));
}

void setConfirmButtonsShown(const GameScript& game, bool shown) {
    for (GameObject* button : {game.confirmButton1.get(), game.confirmButton2.get()})
        if (button) button->SetActive(shown);
}

void closeConfirmDialog(GameScript& game) {
    game.hintButton->SetActive(true);
    setConfirmButtonsShown(game, false);
    game.panelHint->SetActive(false);
    game.unpause();
}

}  // namespace

// The hint's own parts: its text and its close button. The yes/no pair of the dialog sits one
// level further down and stays hidden.
void GameScript::openHintPanel(const std::string& message) {
    panelHint->SetActive(true);
    Time::setTimeScale(0.0f);
    hintLabel->text = message;
    updateHintLabelSize();
    if (!playing(WhichGame::Saltreign)) return;
    Transform& frame = panelHint->transform();
    for (int i = 0; i < frame.childCount(); ++i)
        frame.GetChild(i).gameObject().SetActive(true);
}

// Over a clock that is already stopped (the pause panel, another hint) the speed to come back to
// is the one remembered before, never the stop itself.
void GameScript::showHint(Setting key, const std::string& message) {
    if (!inBattle(*this)) return;
    if (key != Setting::force && isStored(key)) return;
    storeInt(key, 1);
    if (Time::timeScale() > 0.0f) timeScaleBeforeHint = Time::timeScale();
    openHintPanel(message);
}

void GameScript::checkShowHint() {
    if (!inBattle(*this) || !firstTimePlayingLevel) return;
    hintLabel->transform().setLocalScale(Vector3(kHintTextScale, kHintTextScale, 1.0f));
    if (levelTime > kFirstHintAt && numHintsShownInLevel <= 0) {
        numHintsShownInLevel = 1;
        showLevelHint(*this, conf->hint1);
        // The random world's own hint replaces the first hint when both come.
        if (levelPrefix == "rand" && !isStored(Setting::randHint)) {
            storeInt(Setting::randHint, 1);
            openHintPanel(kRandHint);
        }
    } else if (levelTime > kSecondHintAt && numHintsShownInLevel <= 1) {
        numHintsShownInLevel = 2;
        showLevelHint(*this, conf->hint2);
    } else if (levelTime > kThirdHintAt && numHintsShownInLevel <= 2) {
        numHintsShownInLevel = 3;
        showLevelHint(*this, conf->hint3);
    }
}

void GameScript::updateHintLabelSize() {
    if (static_cast<float>(Screen::width()) >= kNarrowScreen) return;
    Transform& panel = panelHint->transform();
    Vector3 scale = panel.localScale();
    scale.x = kNarrowPanelScale;
    panel.setLocalScale(scale);
}

// The dialog stops the clock without remembering it: answering restores timeScaleBeforeHint.
void GameScript::showConfirmDialog(const std::string& message, const std::string& yesFunc) {
    confirmDialogYesFunc = yesFunc;
    panelHint->SetActive(true);
    hintLabel->text = message;
    hintButton->SetActive(false);
    setConfirmButtonsShown(*this, true);
    Time::setTimeScale(0.0f);
}

// The answer is used once: the operation runs on the next frame, and a second Yes before it
// finds nothing to run.
void GameScript::confirmDialogYes() {
    const std::string yesFunc = std::exchange(confirmDialogYesFunc, std::string());
    // The table names its messages as it is built, so it comes before the name is looked up.
    const MessageTable& table = messages();
    const std::optional<MessageId> id = findMessageId(yesFunc);
    if (id && table.find(*id))
        Invoke(yesFunc, 0.0f);
    else
        Debug::LogWarning("the dialog's yes has no operation \"" + yesFunc + "\" to run");
    closeConfirmDialog(*this);
}

void GameScript::confirmDialogNo() {
    confirmDialogYesFunc.clear();
    closeConfirmDialog(*this);
}
