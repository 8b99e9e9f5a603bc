// The player bot in the main menu: it starts the next unlocked level of the current world through
// the menu's own buttons, as a player picks up a campaign where it stands.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "ai/PlayerBot.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIButton.h"
#include "engine/UICamera.h"
#include "engine/World.h"
#include "game/GameScript.h"
#include "game/SettingKeys.h"
#include "game/VariantTable.h"
#include "ui/MenuButtons.h"
#include "ui/WorldPanel.h"

namespace {

constexpr const char* kWaveWorld = "zephra";  // the prefix of Zephra's play button
constexpr float kMenuPause = 1.2f;  // real seconds: past a camera flight and the 0.5 s debounce

// The first component of type T on an active object for which `wanted` holds.
template <class T>
T* findActive(const std::function<bool(const T&)>& wanted) {
    for (GameObject* root : World::roots()) {
        for (T* component : root->GetComponentsInChildren<T>()) {
            if (wanted(*component)) return component;
        }
    }
    return nullptr;
}

// The world the stored "levelPrefix" names, when it is one of this variant's campaigns; else the
// variant's first.
std::string currentWorld() {
    const std::string stored = storedString(Setting::levelPrefix);
    if (campaignLevels(GameScript::whichGame, stored)) return stored;
    return thisVariant().firstWorld ? thisVariant().firstWorld : "";
}

// A world's highest unlocked level; a world without its key shows its first.
int nextUnlockedLevel(const std::string& world) {
    const int unlocked = storedIntIfAny({Setting::levelsUnlocked, world}).value_or(1);
    return std::clamp(unlocked, 1, campaignLevels(GameScript::whichGame, world).value_or(1));
}

GameObject* worldButton(const std::string& world) {
    const ButtonCommon* button = findActive<ButtonCommon>([&](const ButtonCommon& candidate) {
        return candidate.setKey == "levelPrefix" && candidate.setValue == world;
    });
    return button ? &button->gameObject() : nullptr;
}

// The button of level `level` on the world's panel, once the panel has opened its levels.
GameObject* levelButton(const std::string& world, int level) {
    const WorldPanel* panel = findActive<WorldPanel>([&](const WorldPanel& candidate) {
        return candidate.levelPrefix == world && candidate.initialized;
    });
    Transform* button = panel ? panel->transform().find(std::to_string(level)) : nullptr;
    return button ? &button->gameObject() : nullptr;
}

GameObject* playButton() {
    const ButtonCommon* button = findActive<ButtonCommon>(
        [](const ButtonCommon& candidate) { return candidate.setKey == "playPressed"; });
    return button ? &button->gameObject() : nullptr;
}

GameObject* wavePlayButton() {
    const ButtonLoadLevelSpecific* button =
        findActive<ButtonLoadLevelSpecific>([](const ButtonLoadLevelSpecific& candidate) {
            return candidate.levelPrefix == kWaveWorld;
        });
    return button ? &button->gameObject() : nullptr;
}

// A press the UI would take: the object is there, active, and not a disabled button. Pressing
// again while a level loads is harmless, as the buttons count a tap once then.
bool pressable(const GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    const UIButton* button = object->GetComponent<UIButton>();
    return !button || button->isEnabled;
}

}  // namespace

void PlayerBot::startFromMenu() {
    if (mMenuGaveUp || Time::realtimeSinceStartup() < mLevel.nextMenuPress) return;
    if (mMenuStarted && !mLevel.pressedLevelButton) {
        Debug::LogWarning("autoplay: " + *mMenuStarted +
                          " did not start; the player bot leaves the menu alone");
        mMenuGaveUp = true;
        return;
    }
    if (GameScript::whichGame == WhichGame::Zephra) {
        startLevel(wavePlayButton(), kWaveWorld);
        return;
    }
    const std::string world = currentWorld();
    if (world.empty()) return;
    // The level buttons read the world the world button stored, and show once the camera has
    // flown to its panel; the world buttons show at world selection, where play flies to.
    const int level = nextUnlockedLevel(world);
    if (storedString(Setting::levelPrefix) == world &&
        startLevel(levelButton(world, level), world + std::to_string(level)))
        return;
    if (!pressMenuButton(worldButton(world))) pressMenuButton(playButton());
}

bool PlayerBot::startLevel(GameObject* button, const std::string& level) {
    if (!pressMenuButton(button)) return false;
    mLevel.pressedLevelButton = true;
    mMenuStarted = level;
    return true;
}

// The engine's click, as a tap released over the button gives it; the next press waits for the
// menu camera's flight and the buttons' debounce.
bool PlayerBot::pressMenuButton(GameObject* button) {
    if (!pressable(button)) return false;
    mLevel.nextMenuPress = Time::realtimeSinceStartup() + kMenuPause;
    UICamera::click(*button);
    return true;
}
