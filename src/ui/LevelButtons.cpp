/*
 * Turns clicks on the preview and end panels into changes of the stored level settings and
 * requests to the game. A click arrives through the class's message table, passes a debounce where
 * the button has one, and then calls the current GameScript or sends a message by name to the
 * object "_Game". Settings are written before the scene change is requested, because the loading
 * scene works from what is stored.
 */
#include "ui/LevelButtons.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "game/ChildComponent.h"
#include "game/GameScript.h"
#include "game/SettingKeys.h"
#include "game/StoredCount.h"
#include "game/VariantTable.h"
#include "ui/LoadingTaps.h"

namespace {

constexpr float kStartDebounce = 0.5f;
constexpr float kEndDebounce = 0.1f;
constexpr float kNarrowField = 25.0f;
const Color kRecordReached(0.0f, 1.0f, 0.0f, 1.0f);

// Without an object of that name the request is dropped silently.
void tellManager(std::string_view operation) {
    if (GameObject* manager = GameObject::Find("_Game")) manager->SendMessage(operation);
}

// Past the last level of one of `variant`'s campaigns the next level is the main menu.
bool pastLastLevel(WhichGame variant, const std::string& prefix, int next) {
    const std::optional<int> levels = campaignLevels(variant, prefix);
    // A prefix with no level count is never past its end. With 20 levels, a next level of 20 is
    // still playable and 21 is past.
    return levels && next > *levels;
}

// Saltreign's names for the difficulties, one step above the other variants'.
std::string saltreignName(const std::string& name) {
    if (name == "Normal") return "Challenging";
    if (name == "Casual") return "Normal";
    return name;
}

bool randomSkirmishScene() {
    return SceneManager::activeSceneName().find("rand") != std::string::npos &&
           storedIntIfAny(Setting::levelNum) == 0;
}

}  // namespace

const MessageTable& ButtonStartLevel::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonStartLevel::OnClick>("OnClick");
    return table;
}

void ButtonStartLevel::OnClick() {
    GameScript* game = GameScript::s_Game.get();
    // The game is checked first, so a click without one leaves lastClickTime as it was.
    if (!game || !Time::realtimeDebounce(lastClickTime, kStartDebounce)) return;
    game->zoomIn();
    if (game->xMax < kNarrowField) game->zoomIn();
    game->unpause();
}

const MessageTable& ButtonDifficulty::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonDifficulty::OnClick>("OnClick");
    return table;
}

void ButtonDifficulty::Start() {
    // The record is kept per level: prefix "dmkrand" with level 0 reads the entry for "dmkrand0".
    const SettingKey record(Setting::difBeaten, storedString(Setting::levelPrefix) +
                                                    std::to_string(storedInt(Setting::levelNum)));
    UISprite* face = childComponent<UISprite>(*this, "Background");
    // With a record of 4, buttons with dif 3 and 4 turn green and one with 5 keeps its colour.
    if (face && storedInt(record) >= dif) face->color = kRecordReached;
}

void ButtonDifficulty::Update() {
    if (!firstUpdate) return;
    // Renaming must happen once: a second pass would turn a "Casual" already shown as "Normal"
    // into "Challenging".
    firstUpdate = false;
    if (!GameScript::playing(WhichGame::Saltreign)) return;
    if (UILabel* label = childComponent<UILabel>(*this, "Label"))
        label->text = saltreignName(label->text);
}

void ButtonDifficulty::OnClick() {
    if (GameScript* game = GameScript::s_Game.get()) game->setNewDifficulty(dif);
}

const MessageTable& ButtonNextLevel::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonNextLevel::OnClick>("OnClick");
    return table;
}

void ButtonNextLevel::OnClick() {
    if (!acceptLoadingTap(lastClickTime, kEndDebounce)) return;
    const std::string prefix = storedString(Setting::levelPrefix);
    const int next = plusOneSaturated(storedInt(Setting::levelNum));
    if (pastLastLevel(WhichGame::Saltreign, prefix, next)) {
        tellManager("loadMainMenu");
        return;
    }
    // Returns before a level number is stored, so a random skirmish reloads with its number still
    // 0, which randomSkirmishScene needs to recognise it again.
    if (randomSkirmishScene()) {
        tellManager("reloadLevel");
        return;
    }
    if (pastLastLevel(WhichGame::Dunmarch, prefix, next)) {
        tellManager("loadMainMenu");
        return;
    }
    // A "dmkrand" level goes back to number 0 instead of counting up; level 3 of another prefix
    // stores 4.
    storeInt(Setting::levelNum, prefix == "dmkrand" ? 0 : next);
    if (GameScript* game = GameScript::s_Game.get()) game->loadSceneLoader();
}

const MessageTable& ButtonRestart::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonRestart::OnClick>("OnClick");
    return table;
}

void ButtonRestart::OnClick() {
    if (!acceptLoadingTap(lastClickTime, kEndDebounce)) return;
    const int lastSeed = storedInt(Setting::lastRandSeed);
    // Only a generated Dunmarch level repeats its map: copying the seed after a level from the
    // level file would hand the next new skirmish an old map.
    const bool generatedDunmarch =
        GameScript::playing(WhichGame::Dunmarch) &&
        storedString(Setting::levelPrefix).find("dmkrand") != std::string::npos;
    // A generated Dunmarch level copies the last seed whatever its value, while Saltreign also
    // needs a nonzero one.
    const bool keepMap = generatedDunmarch || (GameScript::playing(WhichGame::Saltreign) &&
                                               randomSkirmishScene() && lastSeed != 0);
    // Stored ahead of the reload request so that the seed is in place when the level starts again.
    if (keepMap) storeInt(Setting::useRandSeed, lastSeed);
    tellManager("reloadLevel");
}

const MessageTable& ButtonMainMenu::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonMainMenu::OnClick>("OnClick");
    return table;
}

void ButtonMainMenu::OnClick() {
    if (!acceptLoadingTap(mLastClickTime, kEndDebounce)) return;
    tellManager("loadMainMenu");
}
