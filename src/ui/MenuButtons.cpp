/*
 * Handles the main menu's buttons: moving the camera between menu places, starting levels and
 * skirmishes, and quitting. A button that loads a level first passes the shared tap check, then
 * writes its choices to the settings, and last puts the loading scene on top, which picks the
 * level up from there. The back key's action and the settings-panel flag live in GameScript and
 * are updated as the player moves through the menu.
 */
#include "ui/MenuButtons.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/UIButton.h"
#include "engine/UICheckbox.h"
#include "game/GameScript.h"
#include "game/SettingKeys.h"
#include "game/VariantTable.h"
#include "ui/LoadingTaps.h"
#include "ui/WorldPanel.h"

namespace {

constexpr float kMenuDebounce = 0.5f;  // real seconds
constexpr float kSkirmishDebounce = 0.1f;
constexpr int kNormalDifficulty = 4;
constexpr const char* kSkirmishPrefix = "dmkrand";

// The back key after a menu button: from a world's panel back to world selection, from the
// world selection or the settings back to the main screen.
void setBackFor(const std::string& key) {
    // A key other than these three leaves the back action as it was.
    if (key == "levelPrefix") GameScript::backButtonAction = BackButtonAction::goToWorldSelect;
    if (key == "playPressed" || key == "settingsPressed")
        GameScript::backButtonAction = BackButtonAction::goToMainMenu;
}

// The first world of the variant for a player who never played a level of it; none in Zephra.
std::optional<std::string_view> firstPlayWorld() {
    const char* world = thisVariant().firstWorld;
    if (!world || storedInt({Setting::levelsPlayed, world}) != 0) return std::nullopt;
    return world;
}

// A key of the settings table is written by its type: scene data naming a number key would
// otherwise leave a string there that every reader takes for a missing value.
void storeMenuValue(const std::string& key, const std::string& value) {
    const SettingInfo* row = findPlainSetting(key);
    // A key outside the settings table is written as plain text under its own name; one inside it
    // must be of string type or nothing is stored.
    if (!row) {
        PlayerPrefs::SetString(key, value);
        return;
    }
    if (row->type != SettingType::String) {
        Debug::LogWarning("a menu button stores text under \"" + key +
                          "\", which holds a number; ignored");
        return;
    }
    storeString(row->setting, value);
}

void startLevel(std::string_view prefix, int levelNum) {
    // The loading scene reads the stored level, so prefix and number must both be written before
    // it is added.
    storeString(Setting::levelPrefix, std::string(prefix));
    storeInt(Setting::levelNum, levelNum);
    loadSceneLoaderOnTop();
}

// The level a level button stands for: its name, 1 to 40 in plain decimal as the world panel
// names them, or "?" for the first level.
std::optional<int> levelOfButton(const std::string& name) {
    if (name == "?") return 1;
    int level = 0;
    // from_chars leaves 0 when the name has no leading number or one too large, and stops at the
    // first other character. Turning the result back into text rejects what was not read exactly:
    // "07" gives 7 and "12a" gives 12, and neither matches its name.
    std::from_chars(name.data(), name.data() + name.size(), level);
    if (level < 1 || level > kLevelButtonsPerWorld || std::to_string(level) != name)
        return std::nullopt;
    return level;
}

}  // namespace

// Menu places ----------------------------------------------------------------------------------

const MessageTable& ButtonCommon::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonCommon::OnClick>("OnClick");
    return table;
}

void ButtonCommon::OnClick() {
    if (!acceptLoadingTap(lastClickTime, kMenuDebounce)) return;
    // Set before the first-play shortcut, so the back action changes even when a level starts at
    // once.
    setBackFor(setKey);
    if (GameScript* game = GameScript::s_Game.get())
        game->inSettingsPanel = setKey == "settingsPressed";
    if (setKey == "playPressed") {
        if (const auto world = firstPlayWorld()) {
            // Returns before the key is stored or the camera moves: a first play goes straight to
            // level 1 of that world.
            startLevel(*world, 1);
            return;
        }
    }
    if (!setKey.empty()) storeMenuValue(setKey, setValue);
    GameScript::flyMenuCamera(camToNode.get());
}

const MessageTable& ButtonMainMenuPlay::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonMainMenuPlay::OnClick>("OnClick");
    return table;
}

void ButtonMainMenuPlay::OnClick() {
    GameScript::flyMenuCamera(camToNode.get());
}

// Levels ---------------------------------------------------------------------------------------

const MessageTable& ButtonLoadLevel::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonLoadLevel::OnClick>("OnClick");
    return table;
}

void ButtonLoadLevel::Start() {
    if (levelOfButton(name())) return;
    Debug::LogWarning("level button \"" + name() + "\" names no level from 1 to 40; disabled");
    if (UIButton* button = GetComponent<UIButton>()) button->isEnabled = false;
}

void ButtonLoadLevel::OnClick() {
    const std::optional<int> level = levelOfButton(name());
    // The name is checked again because an object without a UIButton is not disabled at start.
    // This comes before the tap check, so a bad name leaves the tap time alone.
    if (!level || !acceptLoadingTap(mLastClickTime, kMenuDebounce)) return;
    storeInt(Setting::newDifficulty, kNormalDifficulty);
    // Both "?" and "1" load level 1, but "1" leaves the stored forceTutorial as it was. The world
    // prefix is not written here; the stored one applies.
    if (name() == "?") storeInt(Setting::forceTutorial, 1);
    storeInt(Setting::preCaptured, 0);
    storeInt(Setting::levelNum, *level);
    loadSceneLoaderOnTop();
}

const MessageTable& ButtonLoadLevelSpecific::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonLoadLevelSpecific::OnClick>("OnClick");
    return table;
}

void ButtonLoadLevelSpecific::OnClick() {
    if (!acceptLoadingTap(mLastClickTime, kMenuDebounce)) return;
    storeInt(Setting::preCaptured, capturedOption);
    startLevel(levelPrefix, levelNum);
}

// Skirmish -------------------------------------------------------------------------------------

const MessageTable& ButtonStartSkirmish::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonStartSkirmish::OnClick>("OnClick");
    return table;
}

void ButtonStartSkirmish::OnClick() {
    if (!acceptLoadingTap(lastClickTime, kSkirmishDebounce)) return;
    storeString(Setting::skirmishSizeString, mode);
    if (GameScript* game = GameScript::s_Game.get()) game->hideSkirmishModeFrontEndUi();
    // The end panel's buttons take a scene for a random skirmish only at number 0, so the number
    // is reset whatever was played before.
    startLevel(kSkirmishPrefix, 0);
}

const MessageTable& CheckboxSkirmishUnitsCaptured::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable())
            .on<&CheckboxSkirmishUnitsCaptured::OnActivate>("OnActivate");
    return table;
}

void CheckboxSkirmishUnitsCaptured::Start() {
    UICheckbox* box = GetComponent<UICheckbox>();
    if (!box) {
        Debug::LogWarning("\"" + name() + "\" has no check box to show \"preCaptured\" on");
        return;
    }
    // Only a stored 1 ticks the box; 0 and other numbers show it clear.
    box->setChecked(storedInt(Setting::preCaptured) == 1);
}

void CheckboxSkirmishUnitsCaptured::OnActivate(bool checked) {
    storeInt(Setting::preCaptured, checked ? 1 : 0);
}

void GameScript::showSkirmishModeFrontEndUi() {
    if (GameObject* screen = skirmishModeFrontEndUi.get()) screen->SetActive(true);
}

// An unset screen is skipped, so starting a skirmish still goes on to load the level.
void GameScript::hideSkirmishModeFrontEndUi() {
    if (GameObject* screen = skirmishModeFrontEndUi.get()) screen->SetActive(false);
}

// Leaving --------------------------------------------------------------------------------------

const MessageTable& ButtonExit::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonExit::OnClick>("OnClick");
    return table;
}

void ButtonExit::OnClick() {
    Application::Quit();
}
